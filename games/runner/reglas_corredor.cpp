#include "games/runner/reglas_corredor.hpp"

#include <algorithm>
#include <cmath>

namespace curso::corredor {

namespace {
constexpr double kAceleracion = 0.01, kFrenada = 1;
constexpr double kCaida = 390;
}  // namespace

double acelera(double speedX) { return std::min(speedX + kAceleracion, kVelocidadMax); }

double frena(double speedX) { return std::max(speedX - kFrenada, kVelocidadInicial); }

bool esConcha(double azar) { return std::floor(azar * 5 + 0.5) == 5; }

bool cayo(double heroeY) { return heroeY > kCaida; }

}  // namespace curso::corredor
