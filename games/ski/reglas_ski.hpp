#pragma once
// The ski run's rules that need no display: which obstacle comes next, how the speed moves,
// what a touch scores and when the lives are out.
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

// The lives of a run.
inline constexpr int kVidas = 20;

// What an obstacle is, by its frame: 3 a ramp, 1 and 4 good (a present, a star), the rest bad.
enum class Clase { Buena, Mala, Rampa };
Clase claseDe(int marco);

// What touching an obstacle of that kind on the ground does to the score: a good one +50, a bad
// one -10 (and a life), a ramp nothing.
int puntosDe(Clase clase);

// Whether the run is over with `perdidas` lives lost: once the last of its kVidas is gone.
bool sinVidas(int perdidas);

}  // namespace curso::ski
