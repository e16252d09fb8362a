/*
 * Plain arithmetic that keeps no state: each function takes the current value and returns the next
 * one or a verdict, and the caller stores it.
 */
#include "games/runner/reglas_corredor.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace curso::corredor {

namespace {
constexpr double kAceleracion = 0.01, kFrenada = 1;
constexpr double kCaida = 390;
}  // namespace

double acelera(double speedX) { return std::min(speedX + kAceleracion, kVelocidadMax); }

double frena(double speedX) { return std::max(speedX - kFrenada, kVelocidadInicial); }

// Adding 0.5 before floor rounds to the nearest whole: 0.89 gives 4.95 and so 4, while 0.9 gives
// 5.
bool esConcha(double azar) { return std::floor(azar * 5 + 0.5) == 5; }

bool cayo(double heroeY) { return heroeY > kCaida; }

std::int64_t mejorEntero(double mejor) {
  using L = std::numeric_limits<std::int64_t>;
  // 2^63 itself is past the largest whole number; every double below it converts exactly.
  constexpr double kTope = 9223372036854775808.0;
  // NaN fails both comparisons below, so it would otherwise reach the cast, which is undefined for
  // it.
  if (std::isnan(mejor)) return 0;
  if (mejor >= kTope) return L::max();
  if (mejor < -kTope) return L::min();
  return static_cast<std::int64_t>(std::trunc(mejor));
}

}  // namespace curso::corredor
