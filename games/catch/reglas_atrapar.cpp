/*
 * Pure functions: the caller keeps the time left and passes it in again each frame.
 */
#include "games/catch/reglas_atrapar.hpp"

#include <algorithm>
#include <cmath>

namespace curso::atrapar {

int puntosDeDuende(bool brilla) { return brilla ? 5 : 1; }

int segundosMostrados(double restante) { return std::max(0, static_cast<int>(std::ceil(restante))); }

PasoReloj pasoRelojVacas(double restante, double delta) {
  if (restante > 0) return {restante - delta, false};
  return {restante, true};
}

PasoReloj pasoRelojDuendes(double restante, double delta) {
  restante -= delta;
  // May go below 0: 0.2 less 0.5 leaves -0.3, which segundosMostrados shows as 0.
  return {restante, restante <= 0};
}

}  // namespace curso::atrapar
