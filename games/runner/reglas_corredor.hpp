#pragma once
// The runner's rules that need no display: what a pick-up gives, how the speed moves, which
// recycled pick-up is a slow-down shell, and when the run ends.

#include <cstdint>

namespace curso::corredor {

inline constexpr int kPuntosMoneda = 10;
inline constexpr double kVelocidadInicial = 10, kVelocidadMax = 30;

// One frame's speed: 0.01 faster, up to kVelocidadMax.
double acelera(double speedX);

// The speed after a slow-down shell: 1 slower, never below the speed a run starts with.
double frena(double speedX);

// Whether a recycled pick-up is a slow-down shell rather than a coin, from one draw in [0, 1):
// the draws from 0.9 up, one in ten.
bool esConcha(double azar);

// Whether the hero has fallen into a gap, which ends the run: its y below the ground's 390.
bool cayo(double heroeY);

// The best as the whole number the game shows to others: its fraction dropped, and a stored best
// beyond what a whole number holds kept at the largest one, never wrapped round.
std::int64_t mejorEntero(double mejor);

}  // namespace curso::corredor
