#pragma once
// The ski run's rules that need no display: which obstacle comes next, how the speed moves, and
// the arc that draws the countdown pie.
#include <array>

#include "runtime/geometry.hpp"

namespace rt {
class Graphics;
}

namespace curso::ski {

// The five-step cycle of obstacle frames between the fixed ones.
inline constexpr std::array<int, 5> kNewObjectFrame = {1, 5, 6, 7, 8};

// The frame of placement n (from 1) of a run: 4 on every 25th, else 3 (a ramp) on every 10th,
// else 2 on every 3rd, else the cycle's next entry, `miFrame` moving on (and starting over
// after its fifth).
int marcoDeColocacion(int n, int& miFrame);

// One frame's speed. On the ground it moves by 0.05 towards `maxSpeed`; in the air it rises by
// 0.1 up to twice `maxSpeed`. A hero no longer in the run then loses 0.1, down to 0.
double pasoVelocidad(double speed, int maxSpeed, bool enElAire, bool heroeHabilitado);

// Adds to `g` an arc of the circle through (x, y): `arc` degrees (at most 360) from `startDeg`,
// counter-clockwise on screen for a positive arc, in quadratic curves of at most 45 degrees.
// The centre lies `radius` from (x, y) at the start angle. Returns the end point; an arc of 0
// draws nothing and ends at (x, y).
rt::Point drawArc(rt::Graphics& g, double x, double y, double radius, double arc, double startDeg);

}  // namespace curso::ski
