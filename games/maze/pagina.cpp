// Page 7 of lesson 6: the game clip on the page's game frame and the closing clip after it.
#include "games/maze/pagina.hpp"

#include "art/art.hpp"
#include "art/game_maze.hpp"
#include "games/maze/juego.hpp"
#include "pages/framework/pagina_juego.hpp"
#include "runtime/stage.hpp"

namespace curso {

namespace {

constexpr int kMarcosLocucion = 48, kMarcosChalla = 60;
// The confetti falls over the game area above its bottom row of controls.
constexpr double kAltoChalla = 440;

// The voice-over of the closing clip: its card comes in and stays.
class TarjetaLocucion : public rt::Clip {
 public:
  TarjetaLocucion() : rt::Clip(kMarcosLocucion) {
    place(1, kMarcosLocucion, "tarjeta", [] {
      return art::at(art::maze::voiceOverCard("Well done!\nThe maze game is over."),
                     rt::Stage::kWidth / 2, 250);
    });
    restOn(kMarcosLocucion);
  }
};

// The confetti, falling once.
class Challa : public rt::Clip {
 public:
  Challa() : rt::Clip(kMarcosChalla) {
    for (int k = 1; k <= kMarcosChalla; ++k)
      place(k, k, "piezas", [k] { return art::maze::confetti(double(k) / kMarcosChalla, rt::Stage::kWidth, kAltoChalla); });
    restOn(kMarcosChalla);
  }
};

// The page's closing clip: its first frame starts the voice-over and the confetti. It takes no
// pointer input, so the game's exit button below it stays in reach.
class Symbol4_69 : public rt::Clip {
 public:
  Symbol4_69() : rt::Clip(1) {
    setPointerInput(false);
    locucion_ = place<TarjetaLocucion>(1, 1, "locucion");
    challa_ = place<Challa>(1, 1, "challa");
    frameScript(1, [this] {
      locucion_->gotoAndPlay(1);
      challa_->gotoAndPlay(1);
    });
  }

 private:
  rt::Ref<TarjetaLocucion> locucion_;
  rt::Ref<Challa> challa_;
};

class PaginaL6P7 : public PaginaJuego {
 public:
  PaginaL6P7() : PaginaJuego(paginaLaberinto()) {
    const int ultimo = marcos().exit, barra = descripcion().barra;
    place<laberinto::MAIN_1>(2, ultimo, "Main");
    place<Symbol4_69>(barra, ultimo, "fin");
    // Once the game has handed back, the closing clip starts.
    guion(barra, [this] { get<rt::Clip>("fin").gotoAndPlay(1); });
  }
};

}  // namespace

// The page waits on frame 2 while the game runs; the game hands back to the bar frame, 3.
const PaginaJuego::Descripcion& paginaLaberinto() {
  static const PaginaJuego::Descripcion d{.leccion = 6, .paraEnMarco2 = true, .barra = 3};
  return d;
}

void registrarLaberinto(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L6P7", [] { return std::make_shared<PaginaL6P7>(); });
}

}  // namespace curso
