// The login screen's pop-up.
#include "shell/clips_login.hpp"

#include <string>

#include "art/art.hpp"
#include "runtime/display.hpp"
#include "shell/clips_comun.hpp"

namespace curso {

// ---- the login pop-up ------------------------------------------------------------------------

PopMensajesLogin::PopMensajesLogin() : ClipEstados(6) {
  // A banner under the login form, so that the login button stays within reach.
  constexpr double w = 460, h = 120, y = 420;
  // Gives back a maker holding its own copies of both texts, because the parameters end with this
  // call while the maker can run later.
  auto banner = [](std::string titulo, std::string texto) {
    return [=] {
      // Neither the panel nor its children take the pointer, so a press on the banner reaches what
      // lies under it.
      auto c = transparente(art::panel(w, h));
      c->x = art::centred(w);
      c->y = y;
      auto t = art::text(titulo, art::type::title, w - 40, 30, art::Align::Centre);
      t->x = 20;
      t->y = 14;
      c->addChild(t);
      // The message is 120 - 56 = 64 high; from y 48 it ends at 112, 8 above the panel's lower
      // edge.
      auto m = art::text(texto, art::type::body, w - 40, h - 56, art::Align::Centre);
      // alEntrar finds the field by this name, under the placed name "mensaje".
      m->name = "mensajePopup";
      m->x = 20;
      m->y = 48;
      c->addChild(m);
      return c;
    };
  };
  place(3, 3, "mensaje", banner("Atención", "Escribe tu usuario y tu contraseña."));
  place(4, 4, "mensaje", banner("Error de conexión", "No hay conexión con la plataforma. Inténtalo nuevamente."));
  place(5, 5, "mensaje", banner("No fue posible ingresar",
                                "La plataforma no confirmó tu sesión. Inténtalo más tarde."));
  place(6, 6, "mensaje", banner("Plataforma", ""));
}

void PopMensajesLogin::alEntrar(int frame) {
  // Only this frame's text comes from the shell; elShell throws if the clip stands outside one.
  if (frame == 6)
    get<rt::TextField>("mensaje.mensajePopup").setText(elShell(*this).respuestaPlataforma());
}

}  // namespace curso
