// The stop-page engine: its table's actions on their frames, and the pointer follower that
// belongs to the page.
#include <gtest/gtest.h>

#include "pages/framework/pagina_paradas.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso {
namespace {

using rt::test::RuntimeTest;

class Paradas : public RuntimeTest {
 protected:
  std::shared_ptr<PaginaParadas> pagina() {
    auto p = std::make_shared<PaginaParadas>(
        6, 3,
        std::vector<AccionPagina>{mueve(4, "boy", 2), sigueAlPuntero(6, "lapiz"), parada(6),
                                  sigue(7, "estrellas"), muestra(9, "boy", 3), dejaElPuntero(9), parada(10)});
    p->markMovieRoot();
    p->narradorEn("boy", 2, 20);
    p->place(2, 20, "lapiz", [] { return std::make_shared<rt::Clip>(); });
    p->place(2, 20, "estrellas", [] { return rt::test::restingClip(3); });
    p->x = 10;  // the follower is placed in the page's own coordinates
    stage().addChild(p);
    return p;
  }
};

TEST_F(Paradas, ActionsRunOnTheirFramesInTheTablesOrder) {
  auto p = pagina();
  EXPECT_EQ(p->marcosDeParada(), (std::vector<int>{6, 10}));
  tick(4);
  EXPECT_EQ(p->currentFrame(), 4);
  EXPECT_EQ(p->get<rt::Clip>("boy").currentFrame(), 2);  // moved and let play: it rests there
  tick(10);
  EXPECT_EQ(p->currentFrame(), 6);
  EXPECT_FALSE(p->isPlaying());
  p->play();
  tick();
  EXPECT_EQ(p->get<rt::Clip>("estrellas").currentFrame(), 1);
  tick();
  EXPECT_EQ(p->get<rt::Clip>("estrellas").currentFrame(), 2);  // one step, then rests
  tick(5);
  EXPECT_EQ(p->currentFrame(), 10);
  EXPECT_EQ(p->get<rt::Clip>("boy").currentFrame(), 3);
  EXPECT_EQ(p->get<rt::Clip>("estrellas").currentFrame(), 2);
}

TEST_F(Paradas, ThePointerIsFollowedOnlyBetweenItsFrames) {
  auto p = pagina();
  tick(5);
  rt().pointerMove(100, 100);
  EXPECT_EQ(p->get("lapiz").x, 0);  // before frame 6
  tick();
  rt().pointerMove(200, 150);
  EXPECT_EQ(p->get("lapiz").x, 190);  // while the page stands at its stop
  EXPECT_EQ(p->get("lapiz").y, 150);
  p->play();
  tick(3);
  rt().pointerMove(300, 50);
  EXPECT_EQ(p->get("lapiz").x, 190);  // from frame 9 on it stays where it was
  EXPECT_TRUE(reports.empty());
}

// A page that goes while the follower is on takes its handler with it (run under the
// sanitizer: a handler left behind would touch the freed page).
TEST_F(Paradas, AFollowerEndsWithItsPage) {
  {
    auto p = pagina();
    tick(6);
    stage().removeChild(*p);
  }
  tick();
  rt().pointerMove(120, 80);
  tick();
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace curso
