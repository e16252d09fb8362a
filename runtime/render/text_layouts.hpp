#pragma once
#include <cstdint>
#include <memory>

#include "runtime/geometry.hpp"
#include "runtime/text_field.hpp"

#include "runtime/stage.hpp"

namespace rt {

// Text fields laid out as a frame would draw them, without drawing, for a host that draws no
// frames, such as the test driver: `check` lays out every field the stage shows, so that one
// whose text does not fit its box is reported (`text-overflow`) as the window's drawing would
// report it; `caretIndexAt` is where a press in a field puts its caret.
class TextLayouts {
 public:
  TextLayouts();
  ~TextLayouts();
  TextLayouts(const TextLayouts&) = delete;
  TextLayouts& operator=(const TextLayouts&) = delete;

  void check(Stage& stage);
  std::size_t caretIndexAt(const TextField& field, Point local);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace rt
