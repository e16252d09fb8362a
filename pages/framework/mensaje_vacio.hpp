#pragma once
// `mensajeVacio`: the empty-answer prompt beside typed questions, in the quizzes and on the
// typed-answer pages. It rests on frame 1; started on frame 2 it shows its card and its own
// presenter, who speaks from frame `habla` until frame `calla`; 20 frames later it comes back to
// rest. It never moves the timeline that holds it; started again, it starts over.
#include <string>

#include "runtime/clip.hpp"

namespace curso {

class MensajeVacio : public rt::Clip {
 public:
  // `presentador`: "boy" or "girl", the presenter's instance name too.
  MensajeVacio(std::string presentador, int habla, int calla);

 private:
  std::string presentador_;
};

}  // namespace curso
