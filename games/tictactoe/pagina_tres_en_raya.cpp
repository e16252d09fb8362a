// Page 7 of lesson 1: five matches of tic-tac-toe. The page waits on each match's stop frame; a
// won match moves the page to its award stretch and on to the next match, and the fifth, or the
// exit-game button, to the closing stretch from "final".
#include <string>
#include <vector>

#include "art/art.hpp"
#include "art/game_tictactoe.hpp"
#include "games/tictactoe/tres_en_raya.hpp"

namespace curso::tresenraya {

namespace {

constexpr int kPrimeraPartida = 3;  // the first match's game clip begins after the set-up frame
constexpr int kFinal = 182;         // "final": the closing stretch, from the bar frame
// The labels of the matches' game clips, in order.
const char* const kPartidas[] = {"g1", "g2", "g3", "g4", "g5"};
constexpr rt::Point kPremio{16, 60}, kSalir{16, 446}, kCierre{310, 150};
constexpr double kCierreW = 360, kCierreH = 200;

// Where match k's game clip begins: after the set-up frame, then after the award frame of the
// match before. It ends on the match's stop frame.
int marcoDePartida(std::size_t k) { return k == 0 ? kPrimeraPartida : marcosDePremio()[k - 1] + 1; }

class PaginaTresEnRaya : public PaginaJuego {
 public:
  PaginaTresEnRaya() : PaginaJuego(paginaTresEnRaya()) {
    const auto& d = descripcion();
    const int fin = marcos().exit;
    for (std::size_t k = 0; k < d.esperas.size(); ++k) {
      addLabel(kPartidas[k], marcoDePartida(k));
      place<JuegoTresEnRaya>(marcoDePartida(k), d.esperas[k], "juego");
    }
    place(1, fin, "premio_estrella_mc", [] {
      auto c = art::at(art::tictactoe::award(), kPremio.x, kPremio.y);
      c->setPointerInput(false);
      return c;
    });
    place(d.barra, fin, "cierre", [] {
      auto c = art::at(art::tictactoe::closing(kCierreW, kCierreH), kCierre.x, kCierre.y);
      c->setPointerInput(false);
      return c;
    });
    place(2, fin, "exitGame", [] {
      return art::at(art::button("Exit game", 170, 44, art::ButtonStyle::Secondary), kSalir.x, kSalir.y);
    });
    expose("etiquetaAvance", etiquetaAvance);

    guion(2, [this] {
      const auto& d = descripcion();
      etiquetaAvance.clear();
      for (std::size_t k = 0; k < d.esperas.size(); ++k) {
        etiquetaAvance.push_back(kPartidas[k]);
        etiquetaAvance.push_back(d.etiquetaAvance[k]);
      }
      auto& salir = get<rt::Button>("exitGame");
      listen(salir, rt::EventType::Click, &PaginaTresEnRaya::chaoGame);
      muestraSalida(salir, true);
    });
    // The star award after matches 1 to 4.
    const std::vector<int> premios = marcosDePremio();
    for (std::size_t k = 0; k < premios.size(); ++k)
      guion(premios[k], [this, k] { get<rt::Clip>("premio_estrella_mc").gotoAndStop(static_cast<int>(k) + 2); });
    // From the bar frame on the game has handed back: all five stars show, and the button goes
    // away with the game, in its disabled look.
    guion(d.barra, [this] {
      get<rt::Clip>("premio_estrella_mc").gotoAndStop(6);
      auto& salir = get<rt::Button>("exitGame");
      muestraSalida(salir, false);
      art::setEnabled(salir, false);
    });
  }

 private:
  void chaoGame() { saltaA(descripcion().etiquetaFin); }

  std::vector<std::string> etiquetaAvance;
};

}  // namespace

// The labels "p1" to "p4", where a won match leads, stand just before the award frame of their
// match, "final" on the bar frame; "back7" on the EXIT frame is the framework's.
const PaginaJuego::Descripcion& paginaTresEnRaya() {
  static const PaginaJuego::Descripcion d{
      .leccion = 1,
      .paraEnMarco2 = false,
      .esperas = {11, 52, 93, 137, 181},
      .etiquetaAvance = {"p1", "p2", "p3", "p4", "final"},
      .etiquetas = {{"p1", 42}, {"p2", 83}, {"p3", 127}, {"p4", 171}, {"final", kFinal}},
      .etiquetaFin = "final",
      .barra = kFinal};
  return d;
}

std::vector<int> marcosDePremio() {
  const auto& d = paginaTresEnRaya();
  std::vector<int> premios;
  for (const auto& [etiqueta, f] : d.etiquetas)
    if (etiqueta != d.etiquetaFin) premios.push_back(f + 1);
  return premios;
}

void registrarTresEnRaya(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L1P7", [] { return std::make_shared<PaginaTresEnRaya>(); });
}

}  // namespace curso::tresenraya
