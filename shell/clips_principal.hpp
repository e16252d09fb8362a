#pragma once
// The main screen's own clips: the avatar chooser, the voice link and its notice, the
// platform's message.
#include "popups/clip_estados.hpp"
#include "runtime/clip.hpp"

namespace curso {

// The avatar chooser: 40 avatar buttons, a preview, six sound clips and a close button.
class PopAvatar : public ClipEstados {
 public:
  PopAvatar();

 private:
  void alEntrar(int frame) override;
  void elegido(rt::Event& e);
  void closePopup();
  void silencia();
};

// The voice link: frame 2 shows `btn_url_voz`.
class UrlVoz : public ClipEstados {
 public:
  UrlVoz();
};

// Rests unseen on frame 1; played from frame 2 it says for a few seconds that no browser could
// be opened for the voice page, then rests again.
class AvisoSinNavegador : public rt::Clip {
 public:
  static constexpr int kMarcos = 96;  // four seconds at the shell's rate
  AvisoSinNavegador();
};

// The platform's message: frame 2 makes the text box `cajaTexto` and shows the message in it.
class PopMensajePlataforma : public ClipEstados {
 public:
  PopMensajePlataforma();

 private:
  void alEntrar(int frame) override;
  void closePopup();
};

}  // namespace curso
