#include "activities/words/palabras.hpp"

#include <memory>

#include "activities/words/armado/palabras_L6P4.hpp"
#include "activities/words/sopa/sopa_L8P4.hpp"

namespace curso {

void registrarPalabras(rt::MovieLoader& movies) {
  movies.registerMovie("U2/L6P4", [] { return std::make_shared<ArmadoPalabras>(armadoL6P4()); });
  movies.registerMovie("U2/L8P4", [] { return std::make_shared<SopaLetras>(sopaL8P4()); });
}

}  // namespace curso
