// The catch games' rules that a script cannot pin down on its own: the ground search of the cow
// catcher on a small ground, the pixies' target draws with queued random values, the render
// quality that the toggle leaves behind, a whole round of cows under a parked UFO, and the hand
// clip's loop.
#include <gtest/gtest.h>

#include "games/catch/duendes.hpp"
#include "games/catch/vacas.hpp"
#include "runtime/services.hpp"
#include "runtime/stage.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso::atrapar {
namespace {

class Atrapar : public rt::test::RuntimeTest {};

// A ground 1000 px wide from x 100: flat at y 300 on its left half, a gap (no ground at all) from
// x 640 to 700, and a step up to y 200 on the right.
std::shared_ptr<rt::Clip> sueloDePrueba() {
  auto s = std::make_shared<rt::Clip>();
  auto& g = s->graphics();
  g.beginFill(0x00AA00);
  g.moveTo(0, 200);
  g.lineTo(540, 200);
  g.lineTo(540, 300);
  g.lineTo(0, 300);
  g.closePath();
  g.moveTo(600, 100);
  g.lineTo(1000, 100);
  g.lineTo(1000, 300);
  g.lineTo(600, 300);
  g.closePath();
  g.endFill();
  s->x = 100;
  s->y = 100;  // the flat top at y 300, the step's at y 200, the bottom at y 400
  return s;
}

TEST_F(Atrapar, AnObjectIsSetOnTheGroundWhereverItStartsAndNeverSearchesPastTheGround) {
  auto juego = std::make_shared<AtrapaVacas>();
  auto suelo = sueloDePrueba();
  auto cosa = std::make_shared<rt::Clip>();
  juego->addChild(suelo);
  juego->addChild(cosa);
  struct Caso {
    double x, y, offset, esperada;
  };
  for (Caso c : {Caso{300, 50, 0, 299},    // from above: down onto the ground, then to its top edge
                 Caso{300, 380, 0, 299},   // from inside: up to the top edge
                 Caso{300, 50, 50, 349},   // and the offset below it
                 Caso{900, 50, 0, 199},    // on the step
                 Caso{670, 50, 0, 400},    // over the gap: down to the ground's bottom, no further
                 Caso{150, 50, 0, 50},     // over the left tenth: untouched
                 Caso{1050, 50, 0, 50}}) { // over the right tenth: untouched
    cosa->x = c.x;
    cosa->y = c.y;
    juego->alignToObject(*cosa, *suelo, c.offset);
    EXPECT_DOUBLE_EQ(cosa->y, c.esperada) << "from (" << c.x << ", " << c.y << ")";
  }
}

TEST_F(Atrapar, APixieTargetIsDrawnAgainTowardsTheMiddleAtMostEightTimes) {
  auto duende = std::make_shared<Duende>();
  struct Caso {
    const char* que;
    Duende::Modo modo;
    double x, y, ancho;
    std::vector<double> azar;
    double targetX, targetY, rotateTarget;
  };
  const std::vector<Caso> casos = {
      {"free, inside", Duende::Modo::Libre, 500, 200, 1000, {0.75, 0.25, 0.5}, 550, 150, 0},
      {"left, inside", Duende::Modo::Izquierda, 500, 200, 1000, {0.5, 0.5, 0.5}, 300, 200, -30},
      {"free past the left tenth, drawn again to the right", Duende::Modo::Libre, 100, 200, 1000,
       {0, 0.5, 0.5, 0.5, 0.5, 1 - 1e-9}, 300, 200, 40},
      {"right past the right tenth, drawn again to the left", Duende::Modo::Derecha, 800, 200, 1000,
       {0.5, 0.5, 0.5, 0, 0.5, 0}, 700, 200, -40},
      // 150 px wide: every dart lands outside 15 to 135, so the ninth draw, to the left, is
      // clamped.
      {"a narrow area", Duende::Modo::Libre, 75, 200, 150,
       {0, 0.5, 0.5, 0, 0.5, 0.5, 0, 0.5, 0.5, 0, 0.5, 0.5, 0, 0.5, 0.5, 0, 0.5, 0.5, 0, 0.5, 0.5, 0,
        0.5, 0.5, 0, 0.5, 0.5},
       15, 200, -30},
      {"the height held within 10 to 90 %", Duende::Modo::Izquierda, 500, 380, 1000, {0.5, 1 - 1e-9, 0.5},
       300, 360, -30},
  };
  for (const Caso& c : casos) {
    rt().random().queue(c.azar);
    duende->x = c.x;
    duende->y = c.y;
    duende->pixieTarget(c.modo, c.ancho, 400);
    EXPECT_NEAR(duende->_targetX, c.targetX, 1e-6) << c.que;
    EXPECT_NEAR(duende->_targetY, c.targetY, 1e-6) << c.que;
    EXPECT_NEAR(duende->_rotateTarget, c.rotateTarget, 1e-6) << c.que;
    rt().random().queue({0.125});
    EXPECT_EQ(rt().random().next(), 0.125) << c.que << ": not every queued value was drawn";
  }
}

class JuegoEnEscena : public Atrapar {
 protected:
  template <class Juego>
  std::shared_ptr<Juego> pon() {
    auto j = std::make_shared<Juego>();
    stage().addChild(j);
    tick();
    return j;
  }
  void pulsa(rt::DisplayObject& o) {
    const rt::Point c = o.stageBounds().centre();
    click(c.x, c.y);
  }
  std::vector<Vaca*> vacas(rt::Container& juego) {
    std::vector<Vaca*> v;
    for (auto& c : juego.children())
      if (auto* vaca = dynamic_cast<Vaca*>(c.get())) v.push_back(vaca);
    return v;
  }
};

TEST_F(JuegoEnEscena, TheQualityToggleCyclesTheStagesQualityAndEachGameStartsOnHigh) {
  auto juego = pon<AtrapaVacas>();
  auto& settings = juego->settings();
  EXPECT_EQ(settings.quality(), rt::RenderQuality::High);
  using Q = rt::RenderQuality;
  for (Q q : {Q::Low, Q::Medium, Q::High, Q::Low}) {
    pulsa(juego->get("quality_mc"));
    EXPECT_EQ(settings.quality(), q);
  }
  stage().removeChild(*juego);
  EXPECT_EQ(settings.quality(), Q::Low) << "the quality stays as chosen after the game";
  auto otro = pon<AtrapaDuendes>();
  EXPECT_EQ(settings.quality(), Q::High);
  EXPECT_EQ(otro->exposedValue("_gameQuality")->asNumber(), 3);
}

// The UFO parked low at the left, away from the portal: cows come out up to ten and no more,
// those that come near panic, one is picked up and carried, no second one while it is, and when
// the time is out the cow still carried is removed without a point. Wherever the pointer goes, the UFO stays in the play area
// and 150 px above the beam spot.
TEST_F(JuegoEnEscena, OneCowAtATimeIsCarriedANearCowPanicsAndTheUfoKeepsItsLimits) {
  auto juego = pon<AtrapaVacas>();
  pulsa(juego->get("MC_gameStartScreenL3P7"));
  tick(40);  // the ready-go animation
  auto& ufo = juego->get("player_mc");
  auto& spot = juego->get("beamTarget_mc");
  bool cargada = false, diez = false;
  int enPanico = 0;
  for (int f = 0; f < 60 * 24 && juego->exposedValue("_timeLeft")->asNumber() > 0; ++f) {
    // Now and then a reach past every edge; otherwise low over the left.
    const rt::Point p = f % 97 == 0 ? rt::Point{-300, -300} : f % 89 == 0 ? rt::Point{1400, 900} : rt::Point{150, 420};
    rt().pointerMove(p.x, p.y);
    const double suelo = spot.y;  // the limit is the spot as the frame before left it
    const rt::Point antes{ufo.x, ufo.y};
    tick();
    // While the UFO hovers, the ground hardly scrolls: a cow is seen where it was tested.
    const bool quieto = std::abs(ufo.x - antes.x) < 2 && std::abs(ufo.y - antes.y) < 2;
    ASSERT_GE(ufo.x, 1);
    ASSERT_LE(ufo.x, 979);
    ASSERT_GE(ufo.y, 0);
    ASSERT_LE(ufo.y, suelo - 150);
    int llevadas = 0;
    for (Vaca* v : vacas(*juego)) {
      if (v->_state == 4) ++llevadas;
      const bool cerca = std::abs(ufo.y - v->y) < 180 && std::abs(ufo.x - v->x) < 80;
      if (quieto && cerca && v->_state >= 1 && v->_state <= 3) {
        EXPECT_EQ(v->_state, 3) << "a cow near the UFO panics";
        ++enPanico;
      }
    }
    ASSERT_LE(llevadas, 1);
    ASSERT_LE(vacas(*juego).size(), 10u) << "no eleventh cow while none is delivered";
    cargada = cargada || llevadas == 1;
    diez = diez || vacas(*juego).size() == 10;
  }
  EXPECT_TRUE(cargada);
  EXPECT_TRUE(diez);
  EXPECT_GT(enPanico, 0);
  EXPECT_EQ(juego->exposedValue("_score")->asNumber(), 0);
  EXPECT_TRUE(ufo.exposedValue("_caught")->asBool());
  tick();
  for (Vaca* v : vacas(*juego)) EXPECT_NE(v->_state, 4) << "the end removes the cow carried";
  EXPECT_EQ(juego->exposedValue("_score")->asNumber(), 0);
}

// The hand clip plays by itself; at its frame 100 a draw above 0.9 sends it back to frame 40.
TEST_F(JuegoEnEscena, TheHandClipGoesBackToFrame40AtFrame100OnADrawAbove09) {
  auto juego = pon<AtrapaDuendes>();
  auto& mano = juego->get<rt::Clip>("player_mc.MC_hand_14");
  for (double azar : {0.95, 0.9}) {
    while (mano.currentFrame() != 99) tick();
    rt().random().queue({azar});  // nothing else draws while the start screen waits
    tick();
    EXPECT_EQ(mano.currentFrame(), azar > 0.9 ? 40 : 100) << azar;
    tick();
    EXPECT_EQ(mano.currentFrame(), azar > 0.9 ? 41 : 101) << azar;
  }
}

}  // namespace
}  // namespace curso::atrapar
