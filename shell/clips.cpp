// The shell's clips that more than one screen shows: the exit confirmation, the menu's pop-up,
// the busy indicator, the avatar picture and the sound clips.
#include "shell/clips.hpp"

#include <string>

#include "art/art.hpp"
#include "platform/operaciones.hpp"
#include "popups/tarjeta.hpp"
#include "runtime/services.hpp"
#include "shell/clips_comun.hpp"

namespace curso {

// ---- the exit confirmations ------------------------------------------------------------------

PopupSalir::PopupSalir(bool conSesion) : ClipEstados(2), conSesion_(conSesion) {
  place(2, 2, "fondo", [] { return art::veil(0.35); });
  place(2, 2, "ventana", [conSesion] {
    return tarjeta("¿Quieres salir?", conSesion ? "Se cerrará tu sesión en la plataforma."
                                                : "La aplicación se cerrará.");
  });
  place(2, 2, "bt_yes", [] { return botonDeTarjeta("Sí, salir", 0, 2); });
  place(2, 2, "bt_not", [] {
    return botonDeTarjeta("No", 1, 2, kAnchoTarjeta, kAltoTarjeta, art::ButtonStyle::Secondary);
  });
}

void PopupSalir::alEntrar(int frame) {
  if (frame != 2) return;
  if (conSesion_) {
    Shell& s = elShell(*this);
    cierre_ = ClienteSoap(http()).preparar(s.urlUsuario(),
                                           operacion::cerrarSesion(s.sesion.idUsuarioApp));
  }
  listen(get("bt_yes"), rt::EventType::Click, &PopupSalir::exitApp);
  listen(get("bt_not"), rt::EventType::Click, &PopupSalir::closePopup);
}

void PopupSalir::exitApp() {
  if (!conSesion_) return app().exit();
  if (saliendo_) return;  // the session is being closed already
  // SalirConexionAPP: close the session, then end, whatever the outcome. A request that cannot
  // even be sent ends the application all the same.
  saliendo_ = true;
  if (!cierre_.enviar([this](const ResultadoSoap& r) { finCierre(r); })) app().exit();
}

void PopupSalir::finCierre(const ResultadoSoap& r) {
  if (r.tipo != TipoResultado::Respuesta) elShell(*this).salirConMensaje();
  app().exit();
}

void PopupSalir::closePopup() { gotoAndStop(1); }

// ---- the menu's pop-up -------------------------------------------------------------------------

PopMensajesMenu::PopMensajesMenu() : PopupConReintento(6) {
  place(4, 6, "fondo", veloDeMensaje);
  place(4, 4, "ventana", [] {
    return tarjeta("Error de conexión", "No fue posible comunicarse con la plataforma. Inténtalo nuevamente.");
  });
  ofrecerReintentoEn(4);
  place(5, 5, "ventana", [] {
    return tarjeta("No fue posible continuar",
                   "La plataforma no responde. La aplicación se cerrará; vuelve a intentarlo más tarde.");
  });
  place(5, 5, "cerrar_btn", [] { return botonDeTarjeta("Salir", 0, 1); });
  place(6, 6, "ventana", [] {
    return tarjeta("Unidad no disponible",
                   "No tienes un curso asignado o la unidad no está abierta. Consulta a tu docente.");
  });
  place(6, 6, "cerrar_btn", [] { return botonDeTarjeta("Cerrar sesión", 0, 1); });
}

void PopMensajesMenu::alEntrar(int frame) {
  if (frame == 5) listen(get("cerrar_btn"), rt::EventType::Click, &PopMensajesMenu::salirApp);
  if (frame == 6) listen(get("cerrar_btn"), rt::EventType::Click, &PopMensajesMenu::cierreSesionApp);
}

void PopMensajesMenu::reintentar() {
  // Hidden first, so that a request that cannot even be sent shows its frame again instead of
  // leaving the menu waiting with no way on.
  gotoAndStop(1);
  Shell& s = elShell(*this);
  if (s.targetMenu() == "unidad1") s.obtieneDatosModuloLecciones();
}

void PopMensajesMenu::salirApp() { app().exit(); }
void PopMensajesMenu::cierreSesionApp() { elShell(*this).CierreSessionAPP(); }

// ---- indicators and pictures -----------------------------------------------------------------

Indicador::Indicador(int ocupadoEn, std::string texto) : ClipEstados(2) {
  place(ocupadoEn, ocupadoEn, "ocupado", [texto] {
    auto c = transparente(std::make_shared<rt::Container>());
    c->addChild(art::busyIndicator(36));
    if (!texto.empty()) {
      auto t = art::text(texto, art::type::small, 200, 20);
      t->x = 46;
      t->y = 9;
      c->addChild(t);
    }
    return c;
  });
}

ImagenAvatar::ImagenAvatar(double tamano) : ClipEstados(art::kAvatars) {
  for (int n = 1; n <= art::kAvatars; ++n)
    place(n, n, "avatar", [n, tamano] { return art::avatar(n, tamano); });
}

SonidoClip::SonidoClip(std::string sonido) : ClipEstados(2), sonido_(std::move(sonido)) {}

void SonidoClip::alEntrar(int frame) {
  canal_.stop();
  canal_ = {};
  if (frame == 2) canal_ = sound(sonido_);
}

}  // namespace curso
