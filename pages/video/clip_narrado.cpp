#include "pages/video/clip_narrado.hpp"

#include "runtime/stage.hpp"

namespace curso {

ClipNarrado::ClipNarrado(const Definicion& d, std::string sonido)
    : ClipReanuda(d), sonido_(std::move(sonido)) {
  frameScript(1, [this] { escucha(); });
}

void ClipNarrado::escucha() {
  if (escuchando_) return;  // a clip that wraps comes back to frame 1
  escuchando_ = true;
  const double fps = stage() ? stage()->frameRate() : 0;
  msPorMarco_ = 1000.0 / (fps > 0 ? fps : rt::Stage::kDefaultFrameRate);
  // A timer, not a frame handler: the page's pause halts the frames, and the sound must stop
  // with them.
  every(msPorMarco_, [this] { sigueAlClip(); });
}

void ClipNarrado::sigueAlClip() {
  const int f = currentFrame();
  const bool suena = isPlaying() && f < totalFrames();
  const bool salto = f < visto_ || f > visto_ + 2;  // started over, or moved elsewhere
  visto_ = f;
  if (!suena) {
    if (canal_.playing()) canal_.stop();
    acabo_ = false;
    return;
  }
  if (salto) acabo_ = false;
  if (acabo_ || (canal_.playing() && !salto)) return;
  rt::SoundOptions o;
  o.startMs = (f - 1) * msPorMarco_;
  o.onComplete = [this] { acabo_ = true; };
  canal_ = sound(sonido_, o);
}

}  // namespace curso
