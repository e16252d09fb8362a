/*
 * Stateless rules for the ski run; the caller keeps speed and cycle index between calls.
 */
#include "games/ski/reglas_ski.hpp"

#include <algorithm>

namespace curso::ski {

int marcoDeColocacion(int n, int& miFrame) {
  // Test order settles shared multiples: 50 gives 4, 30 gives 3.
  if (n % 25 == 0) return 4;
  if (n % 10 == 0) return 3;
  if (n % 3 == 0) return 2;
  // The index can rest at 5 between calls, so it wraps before the read.
  if (miFrame >= static_cast<int>(kNewObjectFrame.size())) miFrame = 0;
  return kNewObjectFrame[miFrame++];
}

double pasoVelocidad(double speed, int maxSpeed, bool enElAire, bool heroeHabilitado) {
  if (enElAire) speed = std::min(speed + 0.1, 2.0 * maxSpeed);
  else if (speed < maxSpeed) speed += 0.05;
  else if (speed > maxSpeed) speed -= 0.05;
  // Comes after the gain above, so below maxSpeed on the ground the net loss is 0.05.
  if (!heroeHabilitado) speed = std::max(speed - 0.1, 0.0);
  return speed;
}

Clase claseDe(int marco) {
  if (marco == 3) return Clase::Rampa;
  return marco == 1 || marco == 4 ? Clase::Buena : Clase::Mala;
}

int puntosDe(Clase clase) {
  switch (clase) {
    case Clase::Buena: return 50;
    case Clase::Mala: return -10;
    case Clase::Rampa: break;
  }
  return 0;
}

bool sinVidas(int perdidas) { return perdidas >= kVidas; }

}  // namespace curso::ski
