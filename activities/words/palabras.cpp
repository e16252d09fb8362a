/*
 * Ties each word activity's movie name to a factory that joins a page class with its description.
 */
#include "activities/words/palabras.hpp"

#include <memory>

#include "activities/words/armado/palabras_L6P4.hpp"
#include "activities/words/escritas/paginas_escritas.hpp"
#include "activities/words/sopa/sopa_L8P4.hpp"

namespace curso {

void registrarPalabras(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L6P4", [] { return std::make_shared<ArmadoPalabras>(armadoL6P4()); });
  movies.registerMovie("U2/L8P4", [] { return std::make_shared<SopaLetras>(sopaL8P4()); });
  // Each call builds a new page, so typed text starts empty, while the description behind it is
  // one shared object.
  movies.registerMovie("U2/L4P4", [] { return std::make_shared<PaginaEscrita>(escritaL4P4()); });
  movies.registerMovie("U2/L5P4", [] { return std::make_shared<PaginaEscrita>(escritaL5P4()); });
  movies.registerMovie("U2/L7P6", [] { return std::make_shared<PaginaEscrita>(escritaL7P6()); });
}

}  // namespace curso
