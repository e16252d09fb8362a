#pragma once
// The shell's small clip classes: pop-ups, indicators, buttons, pictures. Each state is a stop
// frame whose look lives on that frame's span; the logic they share with the screens goes
// through the shell (`shell<Shell>()`).
#include <memory>
#include <string>

#include "platform/cliente_soap.hpp"
#include "popups/clip_estados.hpp"
#include "popups/reintento.hpp"
#include "runtime/clip.hpp"
#include "runtime/sound.hpp"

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

// A module button of the unit menu: six state frames (closed, open but not free, available,
// approved and open, taken and not approved, taken and approved) over one `btn_press`. It acts
// only while it stands on a frame where its kind takes clicks.
class BotonModulo : public ClipEstados {
 public:
  BotonModulo(int tipo, int numero, std::string rotulo);

 private:
  void alEntrar(int frame) override;
  void presionado();
  int tipo_, numero_;
};

// A page mark of a lesson's row: frame 4 shows the page as done.
class MarcaPagina : public ClipEstados {
 public:
  explicit MarcaPagina(int pagina);
};

// A lesson's row of twelve marks `L1` to `L12`, of which the eight of a lesson are drawn.
class FilaMarcas : public rt::Clip {
 public:
  FilaMarcas();
};

// The medal: frame 1 none, 2 to 4 the three medals.
class Medallas : public ClipEstados {
 public:
  Medallas();
};

// The medal's message: frames 2 to 4 each start their voice clip and set the volume to full.
class MensajeMedalla : public ClipEstados {
 public:
  MensajeMedalla();

 private:
  void alEntrar(int frame) override;
};

// The pointing hand at the final-test button: still on frame 1 and on "fin", moving when
// played from frame 2.
class ManoAnimada : public rt::Clip {
 public:
  static constexpr int kFin = 26;
  ManoAnimada();
};

}  // namespace curso
