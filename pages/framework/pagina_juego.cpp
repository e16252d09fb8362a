#include "pages/framework/pagina_juego.hpp"

#include <stdexcept>

#include "runtime/clip.hpp"

namespace curso {

namespace {

using Extra = PaginaJuego::Descripcion::Extra;

// The labels "p1" to "p4" of L1P7 stand just before the award frame of their match, "final" of
// L2P7 on its game-end frame 13; "back7" on the EXIT frame is the framework's.
const PaginaJuego::Descripcion kJuegos[] = {
    {1, false, {11, 52, 93, 137, 181}, {"p1", "p2", "p3", "p4", "final"},
     {{"p1", 42}, {"p2", 83}, {"p3", 127}, {"p4", 171}, {"final", 182}}, "final", Extra::Estrella,
     182, {43, 84, 128, 172}},
    {2, false, {12}, {}, {{"final", 13}}, "final", Extra::Ninguno, 38},
    {3, true, {}, {}, {}, "", Extra::Ninguno},
    {4, true, {}, {}, {}, "", Extra::Ninguno},
    {5, true, {}, {}, {}, "", Extra::Silencio},
    {6, true, {}, {}, {}, "", Extra::Fin},
    {7, true, {}, {}, {}, "", Extra::Ninguno},
    {8, true, {}, {}, {}, "", Extra::Locucion},
};

}  // namespace

const PaginaJuego::Descripcion& PaginaJuego::descripcion(int leccion) {
  for (const auto& d : kJuegos)
    if (d.leccion == leccion) return d;
  throw std::out_of_range("no game page in lesson " + std::to_string(leccion));
}

PaginaJuego::PaginaJuego(int leccion) : PaginaLeccion(leccion, 7), d_(descripcion(leccion)) {
  expose("nextLabel", nextLabel_);
  for (const auto& [etiqueta, f] : d_.etiquetas) addLabel(etiqueta, f);
  marco(2, [this] {
    iniciaSesion();
    nextLabel_.clear();
    if (d_.paraEnMarco2) stop();
  });
  for (std::size_t i = 0; i < d_.esperas.size(); ++i) {
    const int f = d_.esperas[i];
    const std::string siguiente = i < d_.etiquetaAvance.size() ? d_.etiquetaAvance[i] : "";
    marco(f, [this, siguiente] {
      if (!siguiente.empty()) nextLabel_ = siguiente;
      stop();
    });
  }
  // L1P7: the star award after matches 1 to 4.
  for (std::size_t k = 0; k < d_.premios.size(); ++k)
    marco(d_.premios[k], [this, k] { get<rt::Clip>("premio_estrella_mc").gotoAndStop(static_cast<int>(k) + 2); });
  marco(marcoDeBarra(leccion, 7), [this] { barra(); });
}

void PaginaJuego::devuelve() {
  if (terminado_) return;
  terminado_ = true;
  play();
}

void PaginaJuego::saltaA(const std::string& etiqueta) {
  if (terminado_) return;
  // A won match of L1P7 moves on to the next match; only the label that ends the game ends it.
  if (etiqueta == d_.etiquetaFin || d_.etiquetaFin.empty()) terminado_ = true;
  gotoAndPlay(etiqueta);
}

void PaginaJuego::barra() {
  terminado_ = true;  // however the page got here, the game has handed back
  iniciaBarra();
  extra();
}

void PaginaJuego::extra() {
  switch (d_.extra) {
    case Extra::Ninguno: break;
    case Extra::Estrella: get<rt::Clip>("premio_estrella_mc").gotoAndStop(6); break;
    case Extra::Silencio:
      stopAllSounds();
      setGlobalVolume(0);
      stopAll(*this);
      play();
      break;
    case Extra::Fin: get<rt::Clip>("fin").gotoAndPlay(1); break;
    case Extra::Locucion:
      get<rt::Clip>("locucion").gotoAndPlay(1);
      play();
      break;
  }
}

}  // namespace curso
