/*
 * Stateless steps for speed, bounce, end checks and slider; callers keep the values and pass them
 * back each frame.
 */
#include "games/scroller/reglas_rebotes.hpp"

#include <algorithm>
#include <cmath>

namespace curso::rebotes {

double pasoVelocidad(double speed, bool izquierda, bool derecha, bool dirigen) {
  if (dirigen && derecha) return std::min(speed + 0.5, static_cast<double>(kVelocidadMax));
  if (dirigen && izquierda) return std::max(speed - 0.5, static_cast<double>(kVelocidadMin));
  speed *= 0.95;
  // Scaling alone never reaches 0, so 0.1 becomes 0.095 and is cut to 0.
  return std::abs(speed) < 0.1 ? 0 : speed;
}

Vertical pasoVertical(Vertical v) {
  if (!v.jump_now) return {v.gravity * 1.1, false};
  v.gravity *= 0.9;
  // The fall starts at 0.5, not 0, because growth by 1.1 would leave 0 unchanged.
  if (v.gravity > -0.5) return {0.5, false};
  return v;
}

bool sinVidas(int perdidas) { return perdidas >= kVidas; }

bool cayo(double heroeY, double fondo, double escala) { return heroeY > fondo + 50 * escala; }

double perillaDeslizador(double punteroX) { return std::clamp(punteroX - 32, 0.0, kPista); }
// Pointer x 188 gives knob 156, then value 55.
double valorDeslizador(double perillaX) { return perillaX / kPista * 90 + 10; }
double perillaDeValor(double valor) { return (valor - 10) / 90 * kPista; }

}  // namespace curso::rebotes
