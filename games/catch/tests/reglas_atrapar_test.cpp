// The catch games' rules: what a pixie in the jar scores, what the clock shows, and in which frame
// each game's minute ends.
#include <gtest/gtest.h>

#include <utility>

#include "games/catch/reglas_atrapar.hpp"

namespace curso::atrapar {
namespace {

TEST(ReglasAtrapar, AGlitteringPixieScoresFiveAndAnyOtherOne) {
  EXPECT_EQ(puntosDeDuende(true), 5);
  EXPECT_EQ(puntosDeDuende(false), 1);
}

TEST(ReglasAtrapar, TheClockShowsTheSecondsLeftRoundedUpAndNeverBelowZero) {
  for (const auto& [restante, segundos] : {std::pair{60.0, 60}, {59.99, 60}, {59.0, 59}, {0.2, 1},
                                           {1e-9, 1}, {0.0, 0}, {-0.04, 0}, {-3.0, 0}})
    EXPECT_EQ(segundosMostrados(restante), segundos) << restante;
}

// The frame, from 1, in which a minute of frames `delta` seconds long ends the game.
template <class Paso>
int ultimoMarco(Paso paso, double delta) {
  double restante = kSegundos;
  for (int marco = 1; marco <= 100000; ++marco) {
    const PasoReloj r = paso(restante, delta);
    restante = r.restante;
    if (r.fin) return marco;
  }
  return 0;
}

TEST(ReglasAtrapar, ThePixieGameEndsInTheFrameThatRunsTheMinuteOutTheCowGameInTheNext) {
  struct Caso {
    double delta;
    int duendes, vacas;
  };
  // Half seconds: the 120th frame runs the minute out. A frame longer than what is left ends it
  // too; one frame as long as the whole minute.
  for (const Caso c : {Caso{0.5, 120, 121}, {0.75, 80, 81}, {7.0, 9, 10}, {60.0, 1, 2}, {100.0, 1, 2}}) {
    EXPECT_EQ(ultimoMarco(pasoRelojDuendes, c.delta), c.duendes) << c.delta;
    EXPECT_EQ(ultimoMarco(pasoRelojVacas, c.delta), c.vacas) << c.delta;
  }
  // The cow clock has shown 0 in the frame before the end, and stands where that frame left it.
  const PasoReloj antes = pasoRelojVacas(0.5, 0.5);
  EXPECT_FALSE(antes.fin);
  EXPECT_EQ(segundosMostrados(antes.restante), 0);
  const PasoReloj fin = pasoRelojVacas(antes.restante, 0.5);
  EXPECT_TRUE(fin.fin);
  EXPECT_EQ(fin.restante, 0);
}

}  // namespace
}  // namespace curso::atrapar
