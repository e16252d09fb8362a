#pragma once
// The side-scroller's rules, without display: where a run starts, the scroll speed under the
// hold-to-move buttons, the hero's rise and fall, the lift of a bounce, a stomp told from a hit,
// what a run scores, its hearts and its ends, and the sensitivity slider's knob and value.

namespace curso::rebotes {

inline constexpr int kVelocidadMin = -3, kVelocidadMax = 40;

// Where the hero hangs at the start of a run, and where the mushroom chain begins: under the
// hero, so that a hero nobody steers lands and bounces in place until the student steers.
inline constexpr double kHeroeX = 305, kHeroeY = 228;
inline constexpr double kPrimeraSeta = kHeroeX;

// One frame of the scroll speed. The buttons steer only when `dirigen` (button mode, the hero
// alive); right wins over left; else the speed decays to 0.
double pasoVelocidad(double speed, bool izquierda, bool derecha, bool dirigen);

// One frame of the hero's vertical speed (positive downwards) while rising or falling.
struct Vertical {
  double gravity;
  bool jump_now;
};
Vertical pasoVertical(Vertical v);

// The vertical speed a bounce on a mushroom of that scale starts with; a stomp's.
inline double gravedadDeRebote(double escala) { return -20 - 10 * escala; }
inline constexpr double kGravedadPisoton = -10;

// A touch of a live bird is a stomp when the hero's middle is more than 20 px above the bird's;
// any other touch is a hit.
inline bool esPisoton(double heroeY, double pajaroY) { return heroeY < pajaroY - 20; }

// A run: 90 seconds and three hearts. A coin scores 10 points and a stomp 50; a bird's other
// touches take a heart.
inline constexpr double kSegundos = 90;
inline constexpr int kVidas = 3;
inline constexpr int kPuntosMoneda = 10, kPuntosPisoton = 50;

// Whether the hero is out of play with `perdidas` hearts taken: once the last is gone it no longer
// bounces, scores or loses hearts, and falls.
bool sinVidas(int perdidas);

// Whether the hero has fallen more than 50 px (at the game clip's scale `escala`) below the play
// field's bottom edge `fondo`, which ends the run.
bool cayo(double heroeY, double fondo, double escala);

// The slider: its knob for a pointer x in the slider's space (clamped to the track), and the
// value at a knob x (10 at the left end, 100 at the right end); the knob for a value.
inline constexpr double kPista = 312;
double perillaDeslizador(double punteroX);
double valorDeslizador(double perillaX);
double perillaDeValor(double valor);

}  // namespace curso::rebotes
