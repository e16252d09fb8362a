// The ski run's rules: the order of obstacles, the speed, what a touch scores, the lives and the
// countdown pie.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "games/ski/reglas_ski.hpp"
#include "art/game_ski.hpp"
#include "games/ski/ski_L2P7.hpp"
#include "runtime/shape.hpp"

namespace curso {
namespace {

TEST(ReglasSki, PlacementsFollowTheFixedFramesAndTheCycle) {
  int miFrame = 0;
  std::vector<int> marcos;
  for (int n = 1; n <= 30; ++n) marcos.push_back(ski::marcoDeColocacion(n, miFrame));
  EXPECT_EQ(marcos, (std::vector<int>{1, 5, 2, 6, 7, 2, 8, 1, 2, 3, 5, 2, 6, 7, 2, 8, 1, 2, 5, 3,
                                      2, 6, 7, 2, 4, 8, 2, 1, 5, 3}));
  // 25 before 10 before 3: 50 and 75 are frame 4, 30 and 60 ramps.
  for (const auto& [n, marco] : {std::pair{50, 4}, {75, 4}, {60, 3}, {15, 2}, {45, 2}}) {
    int m = 0;
    EXPECT_EQ(ski::marcoDeColocacion(n, m), marco) << n;
    EXPECT_EQ(m, 0) << "placement " << n << " moved the cycle";
  }
  // A second run counts from 1 again but goes on with the cycle where the first left it.
  miFrame = 0;
  for (int n = 1; n <= 8; ++n) ski::marcoDeColocacion(n, miFrame);
  EXPECT_EQ(ski::marcoDeColocacion(1, miFrame), 5);
}

TEST(ReglasSki, SpeedOnTheGroundInTheAirAndAfterTheRun) {
  double v = 8;
  for (int i = 0; i < 80; ++i) v = ski::pasoVelocidad(v, 12, false, true);
  EXPECT_NEAR(v, 12, 1e-9);
  for (int i = 0; i < 200; ++i) v = ski::pasoVelocidad(v, 12, true, true);
  EXPECT_DOUBLE_EQ(v, 24);
  v = ski::pasoVelocidad(v, 12, false, true);
  EXPECT_NEAR(v, 23.95, 1e-9);
  // A run that is over slows the slope: 0.05 a frame below the cruising speed, 0.15 above it;
  // in the air it holds.
  EXPECT_NEAR(ski::pasoVelocidad(10, 12, false, false), 9.95, 1e-9);
  EXPECT_NEAR(ski::pasoVelocidad(20, 12, false, false), 19.85, 1e-9);
  EXPECT_NEAR(ski::pasoVelocidad(20, 12, true, false), 20, 1e-9);
  EXPECT_DOUBLE_EQ(ski::pasoVelocidad(0.02, 12, false, false), 0);
}

// The obstacle frames as the start screen names them: presents and stars +50; rocks, trees,
// snowmen, ice and fences -10 and a life; the ramp throws the skier up and scores nothing.
TEST(ReglasSki, WhatATouchOfEachObstacleScores) {
  struct Case {
    int frame;
    ski::Clase kind;
    int points;
  };
  for (const Case c : {Case{1, ski::Clase::Buena, 50}, {4, ski::Clase::Buena, 50}, {2, ski::Clase::Mala, -10},
                       {5, ski::Clase::Mala, -10}, {6, ski::Clase::Mala, -10}, {7, ski::Clase::Mala, -10},
                       {8, ski::Clase::Mala, -10}, {3, ski::Clase::Rampa, 0}}) {
    EXPECT_EQ(ski::claseDe(c.frame), c.kind) << "frame " << c.frame;
    EXPECT_EQ(ski::puntosDe(ski::claseDe(c.frame)), c.points) << "frame " << c.frame;
  }
}

TEST(ReglasSki, TheRunEndsWithTheTwentiethLifeLost) {
  for (const auto& [lost, over] : {std::pair{0, false}, {1, false}, {19, false}, {20, true}})
    EXPECT_EQ(ski::sinVidas(lost), over) << lost << " lives lost";
}

// The pie's mask on screen: whole at 90 s left, the left half at 45 s, nothing at 0.
TEST(ReglasSki, ThePieShowsTheShareOfTimeLeftFromTwelveOClock) {
  auto reloj = std::make_shared<RelojSki>();
  const auto mascara = [&] { return reloj->get<rt::Shape>("mascara").stageBounds(); };
  reloj->show_time(90, 90);
  rt::Rect r = mascara();
  EXPECT_NEAR(r.x, -30, 0.5);
  EXPECT_NEAR(r.w, 60, 0.5);
  EXPECT_NEAR(r.h, 60, 0.5);
  reloj->show_time(45, 90);
  r = mascara();
  EXPECT_NEAR(r.x, -30, 0.5);
  EXPECT_NEAR(r.w, 30, 0.5);
  EXPECT_NEAR(r.y, -30, 0.5);
  EXPECT_NEAR(r.h, 60, 0.5);
  reloj->show_time(0, 90);
  EXPECT_TRUE(mascara().empty());
  EXPECT_EQ(reloj->get("time_img").mask.get(), &reloj->get("mascara"));
}

// The tiles run one above the other by their height: a drawing that reaches past a tile's own
// height would open a gap of bare stage between them.
TEST(ReglasSki, EachTileIsExactlyItsOwnHeight) {
  for (const int variante : {0, 1}) EXPECT_EQ(art::ski::tile(variante, 790)->height(), art::ski::kTileH);
}

}  // namespace
}  // namespace curso
