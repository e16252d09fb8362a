// The answer areas' behaviour, whatever their class: on a page of their own that holds every
// clip the course's classes address (each page's own classes are tried on it in
// activities/choice/tests/).
#include <gtest/gtest.h>

#include "pages/framework/opcion_respuesta.hpp"
#include "pages/tests/opciones_fixture.hpp"

namespace curso {
namespace {

using test::Opciones;

// The right area leaves the page alone; the right-answer clip releases it at its end, once per
// run, however often the area is clicked during the run.
TEST_F(Opciones, OnlyTheRightAnswerClipReleasesThePageOncePerRun) {
  area(claseBien("true1_76"));
  pulsa();
  EXPECT_FALSE(p->isPlaying());
  tick(30);
  pulsa();  // restarts the run
  pulsa();  // twice within one frame: still one run
  tick(51);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(clip("respuestaBien_mc").currentFrame(), 53);
  tick();
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(p->currentFrame(), 5);
}

// The marking members hold frame 1 while on stage; each click steps on, never past the last
// frame, and starts the feedback again. Showing frame 1 again does not double the handler.
TEST_F(Opciones, MarkingAreasHoldTheirFramesAndStepOncePerClick) {
  auto& a = area({"marca", false, true, {juegaDesde("mal_mc", 2), avanza(kPropio)}});
  tick(10);
  EXPECT_EQ(a.currentFrame(), 1);
  pulsa();
  EXPECT_EQ(a.currentFrame(), 2);
  tick(10);
  pulsa();
  EXPECT_EQ(a.currentFrame(), 2);
  EXPECT_EQ(clip("mal_mc").currentFrame(), 2);

  auto& mala = area({"marcaYPelota", false, true,
                     {detenEn(kPropio, 2), juegaDesde("respuestaMal_mc", 2), detenEn("pelota_mc", 2)}});
  mala.gotoAndStop(1);  // as the try-again's end does
  mala.gotoAndStop(1);
  clip("pelota_mc").gotoAndStop(1);
  clip("respuestaMal_mc").gotoAndStop(1);
  tick();
  pulsa();
  EXPECT_EQ(mala.currentFrame(), 2);
  EXPECT_EQ(clip("pelota_mc").currentFrame(), 2);
  tick(3);
  EXPECT_EQ(clip("respuestaMal_mc").currentFrame(), 5);  // started once, not twice
}

TEST_F(Opciones, ClickSoundRestsUntilStartedAtInAndRestsAgain) {
  auto& s = clip("sonidoboton");
  tick(5);
  EXPECT_EQ(s.currentFrame(), 1);
  s.gotoAndPlay("in");
  tick(3);
  EXPECT_EQ(s.currentFrame(), 4);
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace curso
