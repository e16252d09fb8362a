#pragma once
// The login screen's own clip: its message pop-up.
#include "popups/clip_estados.hpp"

namespace curso {

// The login pop-up: 3 both fields empty, 4 connection error, 5 connection keeps failing or the
// session is not confirmed, 6 the platform's text in `mensajePopup`. No buttons: the next press
// of the login button hides it.
class PopMensajesLogin : public ClipEstados {
 public:
  PopMensajesLogin();

 private:
  void alEntrar(int frame) override;
};

}  // namespace curso
