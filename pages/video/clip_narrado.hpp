#pragma once
// A one-shot resume clip whose narration is one sound of the page's library tied to the clip's
// frames: it sounds while the clip plays, from the clip's own moment, falls silent when the clip
// stops (by a button or the page's pause) and starts over with it.
#include <string>

#include "pages/framework/clips_compartidos.hpp"
#include "runtime/sound.hpp"

namespace curso {

class ClipNarrado : public ClipReanuda {
 public:
  ClipNarrado(const Definicion& d, std::string sonido);

 private:
  // From its first frame on, once a frame at the stage's rate: the sound follows the clip.
  void escucha();
  void sigueAlClip();
  std::string sonido_;
  rt::SoundChannel canal_;
  int visto_ = 0;         // the clip's frame at the last look
  bool acabo_ = false;    // the sound ended by itself in this stretch of playing
  bool escuchando_ = false;
  double msPorMarco_ = 0;
};

}  // namespace curso
