#include "games/juegos.hpp"

#include "games/tictactoe/tres_en_raya.hpp"
#include "games/maze/pagina.hpp"

namespace curso {

// One line per game folder, in lesson order.
void registrarJuegos(rt::MovieLoader& movies) {
  tresenraya::registrarTresEnRaya(movies);
  registrarLaberinto(movies);
}

}  // namespace curso
