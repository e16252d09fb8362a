// The two catch games' pages: the game clip `juego` at the stage's origin from the page's frame
// 2 to its last frame, so that its ambience plays on after a hand-back until the page silences
// it.
#include "games/catch/atrapar.hpp"
#include "games/catch/duendes.hpp"
#include "games/catch/vacas.hpp"
#include "pages/framework/pagina_juego.hpp"

namespace curso::atrapar {

namespace {

template <class Juego>
class PaginaAtrapar : public PaginaJuego {
 public:
  explicit PaginaAtrapar(int leccion) : PaginaJuego(leccion) {
    place(2, marcos().exit, "juego", [] { return rt::make<Juego>(); });
  }
};

}  // namespace

void registrarAtrapar(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L3P7", [] { return rt::make<PaginaAtrapar<AtrapaVacas>>(3); });
  movies.registerMovie("U2/L4P7", [] { return rt::make<PaginaAtrapar<AtrapaDuendes>>(4); });
}

}  // namespace curso::atrapar
