/*
 * Gathers the game folders behind two functions: one passes the movie loader to each folder's
 * registration, the other lists the page descriptions. Seven registrations give eight pages,
 * because the catch folder holds two.
 */
#include "games/juegos.hpp"

#include "games/blocks/bloques.hpp"
#include "games/catch/atrapar.hpp"
#include "games/maze/pagina.hpp"
#include "games/runner/corredor.hpp"
#include "games/scroller/rebotes.hpp"
#include "games/ski/ski_L2P7.hpp"
#include "games/tictactoe/tres_en_raya.hpp"

namespace curso {

// One line per game folder, in lesson order.
void registrarJuegos(rt::MovieLoader& movies) {
  tresenraya::registrarTresEnRaya(movies);
  registrarSki(movies);
  atrapar::registrarAtrapar(movies);
  registrarCorredor(movies);
  registrarLaberinto(movies);
  registrarRebotes(movies);
  registrarBloques(movies);
}

std::vector<const PaginaJuego::Descripcion*> paginasDeJuego() {
  // The vector holds addresses, so each function must return a reference to an object that
  // outlives it.
  return {&tresenraya::paginaTresEnRaya(), &paginaSki(),           &atrapar::paginaVacas(),
          &atrapar::paginaDuendes(),       &paginaCorredor(),      &paginaLaberinto(),
          &paginaRebotes(),                &paginaBloques()};
}

}  // namespace curso
