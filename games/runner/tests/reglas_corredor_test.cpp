// The runner's rules: the speed over a run, what a shell takes off it, which pick-ups are shells,
// and the fall that ends a run.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "games/runner/reglas_corredor.hpp"

namespace curso::corredor {
namespace {

TEST(ReglasCorredor, TheSpeedGrowsByAHundredthAFrameUpTo30) {
  struct Case {
    int frames;
    double speed;
  };
  // The cap is reached after (30 - 10) / 0.01 = 2000 frames, and the 5000 case shows that the
  // speed then stays there.
  for (const Case c : {Case{0, 10}, {1, 10.01}, {100, 11}, {1000, 20}, {2000, 30}, {5000, 30}}) {
    double v = kVelocidadInicial;
    for (int i = 0; i < c.frames; ++i) v = acelera(v);
    // Repeated additions of 0.01 gather rounding error, so the sum is compared within a tolerance.
    // At the cap std::min returns the constant itself, which is why the check after the loop can
    // be exact.
    EXPECT_NEAR(v, c.speed, 1e-9) << c.frames << " frames";
  }
  EXPECT_EQ(acelera(kVelocidadMax), kVelocidadMax);
}

TEST(ReglasCorredor, AShellTakesOneOffTheSpeedButNeverBelowTheStart) {
  struct Case {
    double before, after;
  };
  // From 10.6 a full step would give 9.6, so this case shows the lower limit cutting a step short.
  for (const Case c : {Case{15, 14}, {30, 29}, {11, 10}, {10.6, 10}, {10, 10}}) {
    EXPECT_DOUBLE_EQ(frena(c.before), c.after) << c.before;
  }
}

TEST(ReglasCorredor, OneRecycledPickUpInTenIsAShell) {
  struct Case {
    double draw;
    bool shell;
  };
  for (const Case c : {Case{0, false}, {0.4, false}, {0.5, false}, {0.89, false}, {0.9, true}, {0.999, true}})
    EXPECT_EQ(esConcha(c.draw), c.shell) << c.draw;
}

TEST(ReglasCorredor, TheRunEndsOnlyOnceTheHeroIsBelowTheGround) {
  struct Case {
    double y;
    bool fallen;
  };
  // The comparison is strict: a hero at exactly 390 is still in the run.
  for (const Case c : {Case{-200, false}, {350, false}, {390, false}, {390.5, true}, {600, true}})
    EXPECT_EQ(cayo(c.y), c.fallen) << c.y;
}

TEST(ReglasCorredor, TheBestShownIsItsWholePartAndNeverWrapsRound) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  struct Case {
    double mejor;
    std::int64_t entero;
  };
  // 2147483648 is one more than a signed 32-bit integer holds, and 9.3e18 lies just past 2^63,
  // about 9.22e18.
  for (const Case c : {Case{0, 0}, {120.7, 120}, {99999999999, 99999999999}, {2147483648, 2147483648},
                       {9.3e18, kMax}, {1e300, kMax}, {-5, -5}, {std::nan(""), 0}})
    EXPECT_EQ(mejorEntero(c.mejor), c.entero) << c.mejor;
}

}  // namespace
}  // namespace curso::corredor
