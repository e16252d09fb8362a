#pragma once
#include "runtime/clip.hpp"

namespace curso {

// A clip of `frames` state frames, each a stop frame whose look lives on that frame's span;
// `alEntrar` acts on entering one.
class ClipEstados : public rt::Clip {
 public:
  explicit ClipEstados(int frames);

 protected:
  virtual void alEntrar(int /*frame*/) {}
};

}  // namespace curso
