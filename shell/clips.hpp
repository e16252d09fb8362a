#pragma once
// The shell's small clips that more than one screen uses: the exit confirmation, the menu's
// pop-up, busy indicators, avatar pictures and sound clips. Each state is a stop frame whose look
// lives on that frame's span; the logic they share with the screens goes through the shell
// (`shell<Shell>()`). Each screen's own clips are in clips_<screen>.hpp.
#include <string>

#include "platform/cliente_soap.hpp"
#include "popups/clip_estados.hpp"
#include "popups/reintento.hpp"
#include "runtime/sound.hpp"

namespace curso {

// The exit confirmation, frame 2 shown with `bt_yes` and `bt_not`. Without a session yes ends
// the application at once; with one it first closes the session on the platform.
class PopupSalir : public ClipEstados {
 public:
  explicit PopupSalir(bool conSesion);

 private:
  void alEntrar(int frame) override;
  void exitApp();
  void closePopup();
  void finCierre(const ResultadoSoap& r);
  bool conSesion_;
  PeticionSoap cierre_;
  bool saliendo_ = false;
};

// The menu's pop-up (also on the main screen): 4 connection error with a retry, 5 a final error
// whose button ends the application, 6 no course or the unit closed, whose button logs out.
class PopMensajesMenu : public PopupConReintento {
 public:
  PopMensajesMenu();
  void reintentar() override;  // the animation's frame 330

 private:
  void alEntrar(int frame) override;
  void salirApp();
  void cierreSesionApp();
};

// A busy indicator: `ocupadoEn` is the frame that shows it (the other one shows nothing).
class Indicador : public ClipEstados {
 public:
  Indicador(int ocupadoEn, std::string texto);
};

// A picture of 40 frames: frame N shows avatar N.
class ImagenAvatar : public ClipEstados {
 public:
  explicit ImagenAvatar(double tamano);
};

// A sound clip: silent at rest on frame 1, plays its sound from frame 2.
class SonidoClip : public ClipEstados {
 public:
  explicit SonidoClip(std::string sonido);

 private:
  void alEntrar(int frame) override;
  std::string sonido_;
  rt::SoundChannel canal_;
};

}  // namespace curso
