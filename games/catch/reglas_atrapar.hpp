#pragma once
// The catch games' rules that need no display: what a catch scores, and the minute's clock that
// ends a game.

namespace curso::atrapar {

inline constexpr double kSegundos = 60;  // a game's minute
inline constexpr int kPuntosVaca = 1;    // a cow carried into the portal

// A pixie dropped into the jar: 5 points for a glittering one, 1 for any other.
int puntosDeDuende(bool brilla);

// The seconds the clock shows: the time left rounded up, never below 0.
int segundosMostrados(double restante);

// One frame of a game's clock, `delta` seconds long: the time left after it, and whether the game
// ends in that frame.
struct PasoReloj {
  double restante;
  bool fin;
};
// The cow catcher's clock runs down while time is left; the frame that finds none left ends the
// game, so that the clock shows 0 for one frame.
PasoReloj pasoRelojVacas(double restante, double delta);
// The pixie catcher's: the frame that runs the minute out ends the game.
PasoReloj pasoRelojDuendes(double restante, double delta);

}  // namespace curso::atrapar
