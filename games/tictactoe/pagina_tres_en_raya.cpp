// Page 7 of lesson 1: five matches of tic-tac-toe. The framework waits on each match's stop
// frame; a won match moves the page to its award stretch and on to the next match, and the
// fifth, or the exit-game button, to the closing stretch from "final".
#include <string>
#include <vector>

#include "art/art.hpp"
#include "art/game_tictactoe.hpp"
#include "games/tictactoe/tres_en_raya.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "pages/framework/pagina_juego.hpp"

namespace curso::tresenraya {

namespace {

constexpr int kLeccion = 1;
// The label where each match's game clip begins; it ends on the match's stop frame.
const char* const kEtiquetasPartida[] = {"g1", "g2", "g3", "g4", "g5"};
constexpr int kInicioPartida[] = {3, 44, 85, 129, 173};
constexpr rt::Point kPremio{16, 60}, kSalir{16, 446}, kCierre{310, 150};
constexpr double kCierreW = 360, kCierreH = 200;

class PaginaTresEnRaya : public PaginaJuego {
 public:
  PaginaTresEnRaya() : PaginaJuego(kLeccion) {
    const auto& d = descripcion(kLeccion);
    const int fin = marcos().exit, barra = marcoDeBarra(kLeccion, 7);
    for (std::size_t k = 0; k < d.esperas.size(); ++k) {
      addLabel(kEtiquetasPartida[k], kInicioPartida[k]);
      place<JuegoTresEnRaya>(kInicioPartida[k], d.esperas[k], "juego");
    }
    place(1, fin, "premio_estrella_mc", [] {
      auto c = rt::make<rt::Clip>(6);
      for (int f = 1; f <= 6; ++f) c->place(f, f, "look", [f] { return art::tictactoe::award(f - 1); });
      c->setPointerInput(false);
      c->x = kPremio.x;
      c->y = kPremio.y;
      c->restOnEveryFrame();
      return c;
    });
    place(barra, fin, "cierre", [] {
      auto c = art::tictactoe::closing(kCierreW, kCierreH);
      c->setPointerInput(false);
      c->x = kCierre.x;
      c->y = kCierre.y;
      return c;
    });
    place(2, fin, "exitGame", [] {
      auto b = art::button("Exit game", 170, 44, art::ButtonStyle::Secondary);
      b->x = kSalir.x;
      b->y = kSalir.y;
      return b;
    });
    expose("etiquetaAvance", etiquetaAvance);

    guion(2, [this] {
      const auto& d = descripcion(kLeccion);
      etiquetaAvance.clear();
      for (std::size_t k = 0; k < d.esperas.size(); ++k) {
        etiquetaAvance.push_back(kEtiquetasPartida[k]);
        etiquetaAvance.push_back(d.etiquetaAvance[k]);
      }
      auto& salir = get<rt::Button>("exitGame");
      listen(salir, rt::EventType::Click, &PaginaTresEnRaya::chaoGame);
      art::setEnabled(salir, true);
      salir.visible = true;
      salir.alpha = 1;
    });
    // From the bar frame on the game has handed back: the button goes away with it.
    guion(barra, [this] {
      auto& salir = get<rt::Button>("exitGame");
      salir.visible = false;
      art::setEnabled(salir, false);
    });
  }

 private:
  void chaoGame() { saltaA(descripcion(kLeccion).etiquetaFin); }

  std::vector<std::string> etiquetaAvance;
};

}  // namespace

void registrarTresEnRaya(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L1P7", [] { return std::make_shared<PaginaTresEnRaya>(); });
}

}  // namespace curso::tresenraya
