#include "games/juegos.hpp"

namespace curso {

// One line per game folder, in lesson order.
void registrarJuegos(rt::MovieLoader& movies) {
  (void)movies;
}

}  // namespace curso
