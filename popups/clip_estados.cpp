/*
 * Rests on every frame and hands each frame's entry to alEntrar.
 */
#include "popups/clip_estados.hpp"

namespace curso {

ClipEstados::ClipEstados(int frames) : rt::Clip(frames) {
  restOnEveryFrame();
  for (int f = 1; f <= frames; ++f) frameScript(f, [this, f] { alEntrar(f); });
}

}  // namespace curso
