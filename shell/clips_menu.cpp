// The unit menu's clips: module buttons, page marks, the medal and the pointing hand.
#include "shell/clips_menu.hpp"

#include <cmath>
#include <string>

#include "art/art.hpp"
#include "shell/clips.hpp"
#include "shell/clips_comun.hpp"

namespace curso {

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
  // One pointing arrow that nudges towards the button while it plays: each frame sets its
  // nudge, so nothing is made or drawn anew as it moves.
  auto mano = place(1, kFin, "mano", [] { return art::pointingArrow(0); });
  for (int f = 1; f <= kFin; ++f) {
    const double dx = (f == 1 || f == kFin) ? 0 : 6 * std::sin((f - 2) * 3.14159265 / 6);
    frameScript(f, [this, mano, dx, f] {
      mano->x = dx;
      if (f == kFin - 1) gotoAndPlay(2);
    });
  }
  restOn(1);
  restOn(kFin);
}

}  // namespace curso
