// Page 7 of lesson 1: five matches of tic-tac-toe. The framework waits on each match's stop
// frame; a won match moves the page to its award stretch and on to the next match, and the
// fifth, or the exit-game button, to the closing stretch from "final".
#include <string>
#include <vector>

#include "art/art.hpp"
#include "art/game_tictactoe.hpp"
#include "games/tictactoe/tres_en_raya.hpp"
#include "pages/framework/pagina_juego.hpp"

namespace curso::tresenraya {

namespace {

constexpr int kLeccion = 1;
// Where each match's game clip begins, after the award frame of the match before; it ends on
// the match's stop frame.
constexpr struct {
  const char* etiqueta;
  int marco;
} kPartidas[] = {{"g1", 3}, {"g2", 44}, {"g3", 85}, {"g4", 129}, {"g5", 173}};
constexpr rt::Point kPremio{16, 60}, kSalir{16, 446}, kCierre{310, 150};
constexpr double kCierreW = 360, kCierreH = 200;

class PaginaTresEnRaya : public PaginaJuego {
 public:
  PaginaTresEnRaya() : PaginaJuego(kLeccion) {
    const auto& d = descripcion(kLeccion);
    const int fin = marcos().exit, barra = marcoDeBarra(kLeccion, 7);
    for (std::size_t k = 0; k < d.esperas.size(); ++k) {
      addLabel(kPartidas[k].etiqueta, kPartidas[k].marco);
      place<JuegoTresEnRaya>(kPartidas[k].marco, d.esperas[k], "juego");
    }
    place(1, fin, "premio_estrella_mc", [] {
      auto c = art::at(art::tictactoe::award(), kPremio.x, kPremio.y);
      c->setPointerInput(false);
      return c;
    });
    place(barra, fin, "cierre", [] {
      auto c = art::at(art::tictactoe::closing(kCierreW, kCierreH), kCierre.x, kCierre.y);
      c->setPointerInput(false);
      return c;
    });
    place(2, fin, "exitGame", [] {
      return art::at(art::button("Exit game", 170, 44, art::ButtonStyle::Secondary), kSalir.x, kSalir.y);
    });
    expose("etiquetaAvance", etiquetaAvance);

    guion(2, [this] {
      const auto& d = descripcion(kLeccion);
      etiquetaAvance.clear();
      for (std::size_t k = 0; k < d.esperas.size(); ++k) {
        etiquetaAvance.push_back(kPartidas[k].etiqueta);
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
