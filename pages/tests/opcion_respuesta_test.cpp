// The answer areas on a page of their own, which holds every clip the family's steps address.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pages/framework/opcion_respuesta.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso {
namespace {

using rt::test::RuntimeTest;

// A page that halts on frame 5 of 400 and holds the named clips of every class's steps.
class Opciones : public RuntimeTest {
 protected:
  std::shared_ptr<rt::Clip> p = std::make_shared<rt::Clip>(400);

  Opciones() {
    p->markMovieRoot();
    p->frameScript(5, [q = p.get()] { q->stop(); });
    pon("respuestaBien_mc", feedbackBien("feedbackBien"));
    pon("audioBien_mc", feedbackBien("audioBien_mc_79"));
    pon("respuestaMal_mc", feedbackMal("respuestaMal_mc"));
    pon("mal_mc", feedbackMal("mal_mc"));
    pon("audioMal_mc", feedbackMal("audioMal_mc"));
    pon("sonidoboton", sonidoBoton());
    pon("pelota_mc", rt::test::restingClip(2));
    for (int k = 1; k <= 5; ++k) pon("destaca" + std::to_string(k), rt::test::restingClip(3));
    stage().addChild(p);
    tick(6);
  }
  void pon(const std::string& nombre, std::shared_ptr<rt::Clip> c) {
    c->name = nombre;
    p->addChild(c);
  }
  rt::Clip& clip(const std::string& nombre) { return p->get<rt::Clip>(nombre); }
  // An area of the class, 100 x 40 at (600, 300), as the page's child "area".
  OpcionRespuesta& area(const std::string& clase) {
    auto a = std::make_shared<OpcionRespuesta>(clase, [](int) {
      auto b = std::make_shared<rt::Container>();
      b->graphics().beginFill(0x808080);
      b->graphics().drawRect(0, 0, 100, 40);
      return b;
    });
    a->name = "area";
    a->x = 600;
    a->y = 300;
    p->addChild(a);
    tick();
    return *a;
  }
  void pulsa() { click(650, 320); }
};

// Which clip each class starts, and from where: a right area the right-answer clip, a wrong one
// the wrong-answer clip; the listening page's both from "in" (frame 3), after the click sound.
TEST_F(Opciones, EachClassStartsItsFeedbackFromItsStartFrame) {
  const struct {
    const char* clase;
    std::vector<std::pair<const char*, int>> despues;  // clip, frame right after the click
  } casos[] = {
      {"true1_76", {{"respuestaBien_mc", 2}, {"respuestaMal_mc", 1}}},
      {"false1_162", {{"respuestaMal_mc", 2}, {"respuestaBien_mc", 1}}},
      {"false1_72", {{"respuestaMal_mc", 2}}},
      {"S_107", {{"sonidoboton", 3}, {"audioBien_mc", 3}, {"audioMal_mc", 1}}},
      {"S_105", {{"sonidoboton", 3}, {"audioMal_mc", 3}, {"audioBien_mc", 1}}},
      {"medallagra01_bolivia1_124", {{"respuestaBien_mc", 2}}},
      {"medallagra01_112", {{"mal_mc", 2}, {"respuestaBien_mc", 1}}},
      {"true1_59", {{"respuestaBien_mc", 2}, {"pelota_mc", 2}}},
      {"false1_57", {{"respuestaMal_mc", 2}, {"pelota_mc", 2}}},
      {"true4v_87", {{"respuestaBien_mc", 2}}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clase);
    for (const char* n : {"respuestaBien_mc", "audioBien_mc", "respuestaMal_mc", "mal_mc", "audioMal_mc", "sonidoboton", "pelota_mc"})
      clip(n).gotoAndStop(1);
    auto& a = area(c.clase);
    pulsa();
    for (const auto& [nombre, marco] : c.despues) EXPECT_EQ(clip(nombre).currentFrame(), marco) << nombre;
    p->removeChild(a);
  }
  EXPECT_EQ(clasesOpcion().size(), 14u);
  EXPECT_THROW(claseOpcion("true9_99"), std::out_of_range);
}

// The right area leaves the page alone; the right-answer clip releases it at its end, once per
// run, however often the area is clicked during the run.
TEST_F(Opciones, OnlyTheRightAnswerClipReleasesThePageOncePerRun) {
  area("true1_76");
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
  auto& a = area("medallagra01_112");
  tick(10);
  EXPECT_EQ(a.currentFrame(), 1);
  pulsa();
  EXPECT_EQ(a.currentFrame(), 2);
  tick(10);
  pulsa();
  EXPECT_EQ(a.currentFrame(), 2);
  EXPECT_EQ(clip("mal_mc").currentFrame(), 2);

  auto& mala = area("false1_57");
  mala.gotoAndStop(1);  // as the try-again's end does
  mala.gotoAndStop(1);
  clip("pelota_mc").gotoAndStop(1);
  clip("respuestaMal_mc").gotoAndStop(1);
  tick();
  pulsa();
  EXPECT_EQ(mala.currentFrame(), 2);
  tick(3);
  EXPECT_EQ(clip("respuestaMal_mc").currentFrame(), 5);  // started once, not twice
}

// The pencil page's right areas let their own item's highlight play on, every click again.
TEST_F(Opciones, HighlightAreasPlayTheirOwnHighlight) {
  area("true3v_82");
  pulsa();
  tick();
  EXPECT_EQ(clip("destaca3").currentFrame(), 2);
  EXPECT_EQ(clip("destaca2").currentFrame(), 1);
  pulsa();
  tick();
  EXPECT_EQ(clip("destaca3").currentFrame(), 3);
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
