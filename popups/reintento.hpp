#pragma once
// The retry of a message pop-up: its retry button `mc_btn_reintento` and its retry animation
// `animacionReintentos`, the same clips in the shell's menu pop-up and in every assessment's.
#include "popups/clip_estados.hpp"

namespace curso {

// A message pop-up that offers a retry. The retry button and the animation find it as their
// nearest ancestor of this kind.
class PopupConReintento : public ClipEstados {
 public:
  using ClipEstados::ClipEstados;

  // The retry button's click: the animation from its frame 2.
  void reIntentos();
  // The animation's frame 330: what this pop-up retries.
  virtual void reintentar() = 0;

 protected:
  // The retry button and the animation on `marco`: fresh, at rest, each time it is shown.
  void ofrecerReintentoEn(int marco);
};

// The retry button: frame 1 idle (its `cerrar_btn` asks the pop-up that holds it to retry),
// frame 2 busy, deaf to clicks.
class BotonReintento : public ClipEstados {
 public:
  BotonReintento();

 private:
  void alEntrar(int frame) override;
  void pulsado();
};

// The retry animation: at rest on frame 1; played from frame 2 it makes the retry button busy
// and, on its frame 330, retries.
class AnimaReintentos : public rt::Clip {
 public:
  static constexpr int kMarcoReintento = 330;
  AnimaReintentos();
};

}  // namespace curso
