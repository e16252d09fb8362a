// The main screen: greeting, school, the platform's message, the voice link and the avatar.
#include <cctype>
#include <cstdio>

#include "art/art.hpp"
#include "runtime/display.hpp"
#include "runtime/services.hpp"
#include "shell/marcos.hpp"
#include "shell/shell.hpp"
#include "runtime/stage.hpp"
#include "shell/clips.hpp"
#include "shell/clips_principal.hpp"
#include "shell/pantalla_carga.hpp"

namespace curso {

namespace {

constexpr double kW = rt::Stage::kWidth, kH = rt::Stage::kHeight;


// Every occurrence of `buscado`, left to right and without overlap, replaced.
std::string strReplace(std::string texto, const std::string& buscado, const std::string& nuevo) {
  // An empty search text is found at every position, so without this return the loop would never
  // end.
  if (buscado.empty()) return texto;
  // The search resumes after the inserted text, so a replacement that itself contains `buscado` is
  // not replaced again.
  for (std::size_t at = texto.find(buscado); at != std::string::npos;
       at = texto.find(buscado, at + nuevo.size()))
    texto.replace(at, buscado.size(), nuevo);
  return texto;
}

// A form value as a URL query carries it: unreserved characters as they are, the rest %XX.
std::string codificar(const std::string& valor) {
  std::string out;
  // Unsigned bytes stay within the arguments std::isalnum allows and print as two digits: a UTF-8
  // "ñ", two bytes, becomes %C3%B1.
  for (unsigned char c : valor) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else {
      // Room for the percent sign, two digits and the closing null.
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

}  // namespace

// Puts the clips back on frame 1 before applying the stored flags, so nothing of an earlier visit
// stays. A flag that is missing or no number is not 1 and leaves its clip there.
void Shell::entraPrincipal() {
  targetMenu_ = marco::kEscenaPrincipal;
  get<rt::Clip>("btn_unidad").gotoAndStop(1);
  auto& voz = get<rt::Clip>("url_voz_mc");
  auto& mensaje = get<rt::Clip>("popMensajePlataforma_mc");
  voz.gotoAndStop(1);
  mensaje.gotoAndStop(1);
  if (v_vozAPK.esUno()) {
    voz.gotoAndStop(2);
    // The button is looked up after the move to frame 2, among what that frame holds.
    listen(voz.get("btn_url_voz"), rt::EventType::Click, &Shell::goURLVOZ);
  }
  if (v_mensajeAPK.esUno()) {
    // "<![CDATA[Hola]]>" becomes "Hola". The result is written back, and on a later visit, with no
    // markers left, it comes through unchanged.
    v_contenido_mensajeAPK =
        Dato(strReplace(strReplace(v_contenido_mensajeAPK.texto(), "<![CDATA[", ""), "]]>", ""));
    // Set before the pop-up moves to frame 2, so that a clip reading respuestaPlataforma() there
    // finds this message.
    respuesta_plataforma = v_contenido_mensajeAPK.texto();
    mensaje.gotoAndStop(2);
  } else {
    respuesta_plataforma.clear();
  }
  listen(get("bt_exit"), rt::EventType::Click, &Shell::showPopup);
  listen(get("avatar_popup_btn"), rt::EventType::Click, &Shell::showAvatar);
  listen(get("btn_unidad.btn_press"), rt::EventType::Click, &Shell::pulsado4);
  get<rt::Clip>("avatar_mc").gotoAndStop(myAvatar);
  get<rt::TextField>("nombre_txt").setText("Hi " + nombreApellidoAPK.texto() + "!");
  get<rt::TextField>("colegio_txt").setText(colegioAPK.texto());
  // The scene is one frame long; playing on would leave it.
  stop();
}

// `n` is both the remembered choice and a frame of avatar_mc; entraPrincipal uses it again on the
// next visit.
void Shell::chooseAvatar(int n) {
  myAvatar = n;
  get<rt::Clip>("avatar_mc").gotoAndStop(n);
}

void Shell::showAvatar() { get<rt::Clip>("popAvatar_mc").gotoAndStop(2); }

// Frame 1 counts within the menu scene: it is kMenu, whose frame script runs entraMenu.
void Shell::pulsado4() { gotoAndStop(1, marco::kEscenaMenu); }

void Shell::goURLVOZ() {
  const std::string base = v_voz_urlAPK.texto();
  // A base that already has a query, such as "voz?x=1", goes on with "&id_usuario="; one without
  // gets "?id_usuario=". Only the user id is encoded; the base is taken as it stands.
  const std::string url = base + (base.find('?') == std::string::npos ? "?" : "&") +
                          "id_usuario=" + codificar(v_id_usuario);
  // Only an http or https address reaches the browser; anything else is refused.
  switch (app().openUrl(url)) {
    case rt::AppServices::Opened::Yes: break;
    case rt::AppServices::Opened::Refused: get<rt::Clip>("popMensajes").gotoAndStop(4); break;
    case rt::AppServices::Opened::NoBrowser: get<rt::Clip>("sin_navegador").gotoAndPlay(2); break;
  }
}

// The main screen on its frame.
void Shell::colocaPrincipal() {
  using marco::kPrincipal;
  // The names given here are the texts that get() looks up in entraPrincipal, chooseAvatar,
  // showAvatar, goURLVOZ and showPopup; renaming a piece means changing them there too.
  place(kPrincipal, kPrincipal, "tarjeta", [] { return art::at(art::panel(600, 360), art::centred(600), 110); });
  place(kPrincipal, kPrincipal, "avatar_mc", [] { return art::at(std::make_shared<ImagenAvatar>(130), 220, 140); });
  place(kPrincipal, kPrincipal, "nombre_txt", [] {
    auto t = art::at(art::text("", art::type::title, 390, 66), 380, 140);
    t->format.size = 24;
    return t;
  });
  place(kPrincipal, kPrincipal, "colegio_txt", [] { return art::at(art::text("", art::type::body, 390, 26), 380, 214); });
  place(kPrincipal, kPrincipal, "avatar_popup_btn", [] {
    return art::at(art::button("Cambiar avatar", 150, 40, art::ButtonStyle::Secondary), 210, 290);
  });
  place(kPrincipal, kPrincipal, "btn_unidad", [] {
    auto c = art::at(std::make_shared<rt::Clip>(), 380, 290);
    auto b = art::button("Unidad 2", 200, 56);
    // Completes the path "btn_unidad.btn_press" on which entraPrincipal listens.
    b->name = "btn_press";
    c->addChild(b);
    c->restOn(1);
    return c;
  });
  place(kPrincipal, kPrincipal, "url_voz_mc", [] { return art::at(std::make_shared<UrlVoz>(), 600, 296); });
  place(kPrincipal, kPrincipal, "sin_navegador", [] { return art::at(std::make_shared<AvisoSinNavegador>(), 380, 364); });
  place(kPrincipal, kPrincipal, "bt_exit", botonSalir);
  place(kPrincipal, kPrincipal, "popMensajePlataforma_mc", [] { return art::at(std::make_shared<PopMensajePlataforma>(), kW / 2, kH / 2); });
  place<PopAvatar>(kPrincipal, kPrincipal, "popAvatar_mc");
  place<PopMensajesMenu>(kPrincipal, kPrincipal, "popMensajes");
  place(kPrincipal, kPrincipal, "popupSalir", [] { return std::make_shared<PopupSalir>(true); });
}

}  // namespace curso
