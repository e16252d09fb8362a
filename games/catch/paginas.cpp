// The two catch games' pages: the game clip `juego` at the stage's origin from the page's frame
// 2 to its last frame, so that its ambience plays on after a hand-back until the page silences
// it.
#include "games/catch/atrapar.hpp"
#include "games/catch/duendes.hpp"
#include "games/catch/vacas.hpp"

namespace curso::atrapar {

namespace {

template <class Juego>
class PaginaAtrapar : public PaginaJuego {
 public:
  explicit PaginaAtrapar(const Descripcion& d) : PaginaJuego(d) {
    place(2, marcos().exit, "juego", [] { return rt::make<Juego>(); });
  }
};

}  // namespace

// Each page waits on frame 2 while its game runs; the game hands back to the bar frame, 3.
const PaginaJuego::Descripcion& paginaVacas() {
  static const PaginaJuego::Descripcion d{.leccion = 3, .paraEnMarco2 = true, .barra = 3};
  return d;
}

const PaginaJuego::Descripcion& paginaDuendes() {
  static const PaginaJuego::Descripcion d{.leccion = 4, .paraEnMarco2 = true, .barra = 3};
  return d;
}

void registrarAtrapar(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L3P7", [] { return rt::make<PaginaAtrapar<AtrapaVacas>>(paginaVacas()); });
  movies.registerMovie("U2/L4P7", [] { return rt::make<PaginaAtrapar<AtrapaDuendes>>(paginaDuendes()); });
}

}  // namespace curso::atrapar
