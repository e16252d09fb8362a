// The catch games' rules that a script cannot pin down on its own: the ground search of the cow
// catcher on a small ground, the pixies' target draws with queued random values, and the render
// quality that the toggle leaves behind.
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

}  // namespace
}  // namespace curso::atrapar
