/*
 * Picks obstacles, steps the speed and draws arcs without keeping state: the caller owns the cycle
 * position in `miFrame`, and the arc continues its open path, whose pen must already be at (x, y).
 */
#include "games/ski/reglas_ski.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/graphics.hpp"

namespace curso::ski {

int marcoDeColocacion(int n, int& miFrame) {
  if (n % 25 == 0) return 4;
  if (n % 10 == 0) return 3;
  if (n % 3 == 0) return 2;
  // `miFrame` may rest at 5 between calls, so it wraps before the read.
  if (miFrame >= static_cast<int>(kNewObjectFrame.size())) miFrame = 0;
  return kNewObjectFrame[miFrame++];
}

double pasoVelocidad(double speed, int maxSpeed, bool enElAire, bool heroeHabilitado) {
  if (enElAire) speed = std::min(speed + 0.1, 2.0 * maxSpeed);
  else if (speed < maxSpeed) speed += 0.05;
  else if (speed > maxSpeed) speed -= 0.05;
  // This comes on top of the step above: at 10 with a maximum of 12, +0.05 - 0.1 gives 9.95.
  if (!heroeHabilitado) speed = std::max(speed - 0.1, 0.0);
  return speed;
}

rt::Point drawArc(rt::Graphics& g, double x, double y, double radius, double arc, double startDeg) {
  if (std::abs(arc) > 360) arc = 360;
  const int segments = static_cast<int>(std::ceil(std::abs(arc) / 45));
  if (segments == 0) return {x, y};
  constexpr double kRad = std::numbers::pi / 180;
  const double s = arc / segments;
  const double step = -s * kRad;
  double angle = -startDeg * kRad;
  const double cx = x - radius * std::cos(angle), cy = y - radius * std::sin(angle);
  // The end tangents meet at this distance from the centre: 30 / cos(22.5°), about 32.5, for
  // radius 30 and a 45 degree step.
  const double control = radius / std::cos(step / 2);
  rt::Point end{x, y};
  for (int i = 0; i < segments; ++i) {
    angle += step;
    const double middle = angle - step / 2;
    end = {cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
    g.curveTo(cx + control * std::cos(middle), cy + control * std::sin(middle), end.x, end.y);
  }
  return end;
}

}  // namespace curso::ski
