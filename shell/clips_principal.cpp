// The main screen's clips: the avatar chooser, the voice link and the platform's message.
#include "shell/clips_principal.hpp"

#include <string>

#include "art/art.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"
#include "shell/clips.hpp"
#include "shell/clips_comun.hpp"

namespace curso {

namespace {

constexpr double kH = rt::Stage::kHeight;

}  // namespace

// ---- the avatar chooser ------------------------------------------------------------------------

namespace {
constexpr double kAvatarW = 760, kAvatarH = 470;
// The two-argument form centres against the stage height, so both values are the card's top left
// corner and every child below is offset from them.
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
      // Ten buttons to a row, 56 apart across and 64 down. Avatar 23 gives row 2 and column 2, so
      // it stands 136 right of the card's left edge and 192 below its top.
      const int fila = (n - 1) / 10, col = (n - 1) % 10;
      b->x = kAvatarX + 24 + col * 56;
      b->y = kAvatarY + 64 + fila * 64;
      return b;
    });
  }
  place(2, 2, "avatar_mc", [] {
    auto a = std::make_shared<ImagenAvatar>(150);
    // The preview starts 586 from the card's left edge; the tenth button column ends at 24 + 9 *
    // 56 + 50 = 578, so the two do not overlap.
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

// The children exist on frame 2 only, so nothing is looked up on frame 1.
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
  // "avatar" takes 6 characters and "_btn" 4, so the digits are what is left of the length less
  // 10: "avatar12_btn" has 12 characters and yields "12". The names given in the constructor must
  // keep this form, or std::stoi throws.
  const int n = std::stoi(boton.substr(6, boton.size() - 10));
  elShell(*this).chooseAvatar(n);
  // The preview is moved here because alEntrar sets it only when the chooser opens.
  get<rt::Clip>("avatar_mc").gotoAndStop(n);
  // The avatars share six sounds in turn: avatar 6 uses sound 6, avatar 7 sound 1 again, avatar 40
  // sound 4.
  get<rt::Clip>("sonido" + std::to_string((n - 1) % 6 + 1) + "_btn").gotoAndStop(2);
}

void PopAvatar::silencia() {
  for (int s = 1; s <= 6; ++s) get<rt::Clip>("sonido" + std::to_string(s) + "_btn").gotoAndStop(1);
}

// The sounds are reset while the clip is still on frame 2, the only frame that holds them.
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
  // The message covers frames 2 to 95; the last frame is empty and leads back to the resting
  // frame.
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

// The text box is made by hand on each opening, so it takes the message the shell holds at that
// moment.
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
  // The box is not placed by frame, so it is taken out here by the name alEntrar gave it;
  // otherwise the next opening would add a second one.
  if (auto* caja = tryGet("cajaTexto")) removeChild(*caja);
  gotoAndStop(1);
}

}  // namespace curso
