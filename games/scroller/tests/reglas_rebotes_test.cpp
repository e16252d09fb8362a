#include "games/scroller/reglas_rebotes.hpp"

#include <gtest/gtest.h>

#include <utility>

namespace curso::rebotes {
namespace {

// Frames until the speed first reaches `hasta` under the same buttons.
int frames(double& speed, bool izquierda, bool derecha, double hasta, int limite = 1000) {
  for (int n = 1; n <= limite; ++n) {
    speed = pasoVelocidad(speed, izquierda, derecha, true);
    if (speed == hasta) return n;
  }
  return -1;
}

TEST(ReglasRebotes, HoldingTheButtonsSteersAndLettingGoDecaysToZero) {
  double s = 0;
  EXPECT_EQ(frames(s, false, true, 40), 80);
  EXPECT_EQ(pasoVelocidad(40, false, true, true), 40);
  EXPECT_EQ(frames(s, false, false, 0), 117);
  EXPECT_EQ(frames(s, true, false, -3), 6);
  EXPECT_EQ(frames(s, false, false, 0), 67);
  // Both held steer right; a hero that cannot steer only decays.
  EXPECT_EQ(pasoVelocidad(0, true, true, true), 0.5);
  EXPECT_EQ(pasoVelocidad(10, false, true, false), 9.5);
}

// The height a rise starting at `gravity` climbs before the hero falls again.
double altura(double gravity) {
  Vertical v{gravity, true};
  double y = 0, arriba = 0;
  for (int n = 0; n < 200 && (v.jump_now || n == 0); ++n) {
    v = pasoVertical(v);
    y += v.gravity;
    arriba = std::min(arriba, y);
  }
  return -arriba;
}

// In tilt mode (or with the hero out of lives) no button steers: whatever is held, the speed
// only decays, in either direction, and stops once it is below 0.1.
TEST(ReglasRebotes, ButtonsThatDoNotSteerOnlyLetTheSpeedDecay) {
  const struct {
    bool izquierda, derecha;
    double antes, despues;
  } casos[] = {{true, false, 10, 9.5}, {false, true, 10, 9.5}, {true, true, 10, 9.5},
               {false, true, -2, -1.9}, {true, false, 0.1, 0}, {false, true, 0, 0}};
  for (const auto& c : casos)
    EXPECT_DOUBLE_EQ(pasoVelocidad(c.antes, c.izquierda, c.derecha, false), c.despues)
        << c.izquierda << c.derecha << " from " << c.antes;
}

TEST(ReglasRebotes, BouncesAndStompsLiftByTheirSpeed) {
  EXPECT_NEAR(altura(gravedadDeRebote(0.5)), 220, 8);
  EXPECT_NEAR(altura(gravedadDeRebote(0.999)), 265, 8);
  EXPECT_NEAR(altura(kGravedadPisoton), 85, 8);
  // The start of a run: the first frame ends the rise and the hero falls at 0.5 px.
  const Vertical inicio = pasoVertical({10, true});
  EXPECT_FALSE(inicio.jump_now);
  EXPECT_EQ(inicio.gravity, 0.5);
  EXPECT_DOUBLE_EQ(pasoVertical(inicio).gravity, 0.55);
}

// A touch of a live bird: a stomp only while the hero's middle is more than 20 px above the
// bird's (a threshold of 19 or 21 fails a case here).
TEST(ReglasRebotes, AStompNeedsTheHeroMoreThan20PxAboveTheBird) {
  const struct {
    double heroe;
    bool pisoton;
  } casos[] = {{250, true}, {279.5, true}, {280, false}, {280.5, false}, {300, false}, {320, false}};
  for (const auto& c : casos) EXPECT_EQ(esPisoton(c.heroe, 300), c.pisoton) << "hero at y " << c.heroe;
}

TEST(ReglasRebotes, TheThirdHeartTakenPutsTheHeroOutOfPlay) {
  for (const auto& [tomados, fuera] : {std::pair{0, false}, {1, false}, {2, false}, {3, true}})
    EXPECT_EQ(sinVidas(tomados), fuera) << tomados << " hearts taken";
}

// The field's bottom edge at 450: the run ends once the hero is more than 50 px below it, which
// on a game clip shown at half size is 25 px.
TEST(ReglasRebotes, TheRunEndsWhenTheHeroFallsPastTheFieldsBottom) {
  const struct {
    double heroe, escala;
    bool fin;
  } casos[] = {{228, 1, false}, {450, 1, false}, {500, 1, false}, {500.5, 1, true}, {900, 1, true},
               {475, 0.5, false}, {475.5, 0.5, true}};
  for (const auto& c : casos)
    EXPECT_EQ(cayo(c.heroe, 450, c.escala), c.fin) << "hero at y " << c.heroe << ", scale " << c.escala;
}

TEST(ReglasRebotes, TheSliderStopsAtTheEndsOfItsTrack) {
  EXPECT_EQ(perillaDeslizador(-50), 0);
  EXPECT_EQ(perillaDeslizador(500), kPista);
  EXPECT_EQ(valorDeslizador(0), 10);
  EXPECT_EQ(valorDeslizador(kPista), 100);
  EXPECT_DOUBLE_EQ(perillaDeValor(valorDeslizador(100)), 100);
}

}  // namespace
}  // namespace curso::rebotes
