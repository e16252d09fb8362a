#include "shell/clips.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

#include "art/art.hpp"
#include "platform/operaciones.hpp"
#include "popups/tarjeta.hpp"
#include "runtime/display.hpp"
#include "runtime/services.hpp"
#include "runtime/stage.hpp"
#include "shell/shell.hpp"

namespace curso {

namespace {

constexpr double kW = rt::Stage::kWidth, kH = rt::Stage::kHeight;

Shell& elShell(rt::DisplayObject& clip) {
  Shell* s = clip.shell<Shell>();
  if (!s) throw std::logic_error("'" + clip.name + "' is not inside the shell");
  return *s;
}

// A clip whose pointer input passes through to what lies under it.
template <class T>
std::shared_ptr<T> transparente(std::shared_ptr<T> o) {
  o->pointerEnabled = false;
  if constexpr (std::is_base_of_v<rt::Container, T>) o->pointerChildren = false;
  return o;
}

}  // namespace

// ---- the login pop-up ------------------------------------------------------------------------

PopMensajesLogin::PopMensajesLogin() : ClipEstados(6) {
  // A banner under the login form, so that the login button stays within reach.
  constexpr double w = 460, h = 120, y = 420;
  auto banner = [](std::string titulo, std::string texto) {
    return [=] {
      auto c = transparente(art::panel(w, h));
      c->x = art::centred(w);
      c->y = y;
      auto t = art::text(titulo, art::type::title, w - 40, 30, art::Align::Centre);
      t->x = 20;
      t->y = 14;
      c->addChild(t);
      auto m = art::text(texto, art::type::body, w - 40, h - 56, art::Align::Centre);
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
  if (frame == 6)
    get<rt::TextField>("mensaje.mensajePopup").setText(elShell(*this).respuestaPlataforma());
}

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

// ---- the avatar chooser ------------------------------------------------------------------------

namespace {
constexpr double kAvatarW = 760, kAvatarH = 470;
constexpr double kAvatarX = art::centred(kAvatarW), kAvatarY = art::centred(kAvatarH, kH);
}  // namespace

PopAvatar::PopAvatar() : ClipEstados(2) {
  place(2, 2, "ventana", [] {
    auto c = art::panel(kAvatarW, kAvatarH);
    c->x = kAvatarX;
    c->y = kAvatarY;
    auto t = art::text("Elige tu avatar", art::type::title, 400, 30);
    t->x = 24;
    t->y = 18;
    c->addChild(t);
    return c;
  });
  for (int n = 1; n <= art::kAvatars; ++n) {
    place(2, 2, "avatar" + std::to_string(n) + "_btn", [n] {
      constexpr double kLado = 50;
      auto arriba = art::avatar(n, kLado);
      auto encima = art::ringedAvatar(n, kLado);
      auto b = std::make_shared<rt::Button>(arriba, encima);
      const int fila = (n - 1) / 10, col = (n - 1) % 10;
      b->x = kAvatarX + 24 + col * 56;
      b->y = kAvatarY + 64 + fila * 64;
      return b;
    });
  }
  place(2, 2, "avatar_mc", [] {
    auto a = std::make_shared<ImagenAvatar>(150);
    a->x = kAvatarX + kAvatarW - 24 - 150;
    a->y = kAvatarY + 80;
    return a;
  });
  for (int s = 1; s <= 6; ++s)
    place(2, 2, "sonido" + std::to_string(s) + "_btn",
          [s] { return std::make_shared<SonidoClip>("avatar_sonido" + std::to_string(s)); });
  place(2, 2, "cerrar_btn", [] {
    auto b = art::button("Listo", 150, 44);
    b->x = kAvatarX + kAvatarW - 24 - 150;
    b->y = kAvatarY + kAvatarH - 44 - 24;
    return b;
  });
}

void PopAvatar::alEntrar(int frame) {
  if (frame != 2) return;
  listen(get("cerrar_btn"), rt::EventType::Click, &PopAvatar::closePopup);
  silencia();
  for (int n = 1; n <= art::kAvatars; ++n)
    listen(get("avatar" + std::to_string(n) + "_btn"), rt::EventType::Click, &PopAvatar::elegido);
  // Opening does not move the preview: it shows the avatar of the run.
  get<rt::Clip>("avatar_mc").gotoAndStop(elShell(*this).avatarElegido());
}

void PopAvatar::elegido(rt::Event& e) {
  const std::string& boton = e.currentTarget->name;  // "avatarN_btn"
  const int n = std::stoi(boton.substr(6, boton.size() - 10));
  elShell(*this).chooseAvatar(n);
  get<rt::Clip>("avatar_mc").gotoAndStop(n);
  get<rt::Clip>("sonido" + std::to_string((n - 1) % 6 + 1) + "_btn").gotoAndStop(2);
}

void PopAvatar::silencia() {
  for (int s = 1; s <= 6; ++s) get<rt::Clip>("sonido" + std::to_string(s) + "_btn").gotoAndStop(1);
}

void PopAvatar::closePopup() {
  silencia();
  gotoAndStop(1);
}

// ---- the main screen's links -------------------------------------------------------------------

UrlVoz::UrlVoz() : ClipEstados(2) {
  place(2, 2, "btn_url_voz", [] { return art::button("Mi voz", 150, 44, art::ButtonStyle::Secondary); });
}

AvisoSinNavegador::AvisoSinNavegador() : rt::Clip(kMarcos) {
  place(2, kMarcos - 1, "mensaje", [] {
    return art::caption("No se pudo abrir el navegador en este equipo.", 370, art::color::warning);
  });
  restOn(1);
  frameScript(kMarcos, [this] { gotoAndStop(1); });
}

PopMensajePlataforma::PopMensajePlataforma() : ClipEstados(2) {
  // The clip's origin is the centre of its card.
  place(2, 2, "ventana", [] {
    auto c = art::panel(380, 250);
    c->x = -190;
    c->y = -110;
    auto t = art::text("Mensaje de la plataforma", art::type::title, 340, 30);
    t->x = 20;
    t->y = 10;
    c->addChild(t);
    return c;
  });
  place(2, 2, "cerrar_btn", [] {
    auto b = art::button("Cerrar", 120, 40);
    b->x = -60;
    b->y = 78;
    return b;
  });
}

void PopMensajePlataforma::alEntrar(int frame) {
  if (frame != 2) return;
  auto caja = std::make_shared<rt::TextField>(300, 120);
  caja->name = "cajaTexto";
  caja->x = -150;
  caja->y = -60;
  caja->wordWrap = caja->multiline = true;
  caja->selectable = false;
  caja->format = art::type::body;
  caja->setHtmlText(elShell(*this).respuestaPlataforma());
  add(caja);
  listen(get("cerrar_btn"), rt::EventType::Click, &PopMensajePlataforma::closePopup);
}

void PopMensajePlataforma::closePopup() {
  if (auto* caja = tryGet("cajaTexto")) removeChild(*caja);
  gotoAndStop(1);
}

// ---- the unit menu -----------------------------------------------------------------------------

BotonModulo::BotonModulo(int tipo, int numero, std::string rotulo)
    : ClipEstados(6), tipo_(tipo), numero_(numero) {
  constexpr double kAncho = 96, kAlto = 84;
  for (int f = 1; f <= 6; ++f)
    place(f, f, "look", [f, rotulo] {
      return art::moduleTile(static_cast<art::ModuleState>(f), rotulo, kAncho, kAlto);
    });
  place(1, 6, "btn_press", [] { return art::hitArea(kAncho, kAlto); });
}

void BotonModulo::alEntrar(int frame) {
  auto& area = get("btn_press");
  area.buttonMode = tomaClic(static_cast<EstadoModulo>(frame), tipo_ == Shell::kLeccion);
  listen(area, rt::EventType::Click, &BotonModulo::presionado);
}

void BotonModulo::presionado() {
  // A button acts only while it stands on a frame where its kind takes clicks.
  if (tomaClic(static_cast<EstadoModulo>(currentFrame()), tipo_ == Shell::kLeccion))
    elShell(*this).pulsadoModulo(tipo_, numero_);
}

MarcaPagina::MarcaPagina(int pagina) : ClipEstados(4) {
  place(1, 3, "marca", [pagina] { return art::pageMark(pagina, 22); });
  place(4, 4, "marca", [pagina] {
    auto m = art::pageMark(pagina, 22);
    m->gotoAndStop(2);
    return m;
  });
}

FilaMarcas::FilaMarcas() : rt::Clip(1) {
  for (int m = 1; m <= 12; ++m)
    place(1, 1, "L" + std::to_string(m), [m] {
      // Two rows of four under the lesson's button; a lesson of this unit has eight pages.
      auto marca = std::make_shared<MarcaPagina>(m);
      marca->x = ((m - 1) % 4) * 24 + 1;
      marca->y = ((m - 1) / 4) * 24;
      marca->visible = m <= 8;
      return marca;
    });
}

Medallas::Medallas() : ClipEstados(4) {
  // Frames 2 to 4: bronze, silver and the highest medal.
  constexpr int kNivel[] = {0, 1, 2, 4};
  for (int f = 2; f <= 4; ++f) {
    const int nivel = kNivel[f - 1];
    place(f, f, "medalla", [nivel] { return art::medal(nivel, 90); });
  }
}

MensajeMedalla::MensajeMedalla() : ClipEstados(4) {
  static const char* const kTextos[] = {"", "¡Muy bien! Ganaste una medalla de bronce.",
                                        "¡Excelente! Ganaste una medalla de plata.",
                                        "¡Felicitaciones! Completaste toda la unidad."};
  for (int f = 2; f <= 4; ++f) {
    place(f, f, "audio" + std::to_string(f - 1) + "_mc",
          [f] { return std::make_shared<SonidoClip>("medalla_voz" + std::to_string(f - 1)); });
    place(f, f, "texto", [f] {
      auto t = art::text(kTextos[f - 1], art::type::body, 260, 44);
      return t;
    });
  }
}

void MensajeMedalla::alEntrar(int frame) {
  if (frame == 1) return;
  get<rt::Clip>("audio" + std::to_string(frame - 1) + "_mc").gotoAndStop(2);
  setGlobalVolume(1);
}

ManoAnimada::ManoAnimada() : rt::Clip(kFin) {
  addLabel("fin", kFin);
  // A pointing arrow that nudges towards the button while it plays.
  for (int f = 1; f <= kFin; ++f) {
    const double dx = (f == 1 || f == kFin) ? 0 : 6 * std::sin((f - 2) * 3.14159265 / 6);
    place(f, f, "mano", [dx] { return art::pointingArrow(dx); });
  }
  restOn(1);
  frameScript(kFin - 1, [this] { gotoAndPlay(2); });
  restOn(kFin);
}

}  // namespace curso
