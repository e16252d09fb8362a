#pragma once
// The ski run's rules that need no display: which obstacle comes next and how the speed moves.
#include <array>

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

}  // namespace curso::ski
