// The shared one-shot clips, on a page of their own.
#include <gtest/gtest.h>

#include "pages/framework/clips_compartidos.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso {
namespace {

using rt::test::RuntimeTest;

// A page that halts on frame 5 of 20 and holds whatever clip a test puts on it.
class Clips : public RuntimeTest {
 protected:
  std::shared_ptr<rt::Clip> pagina(std::shared_ptr<rt::Clip> clip) {
    auto p = std::make_shared<rt::Clip>(20);
    p->markMovieRoot();
    p->frameScript(5, [q = p.get()] { q->stop(); });
    auto hablante = narrador(false, 50);
    hablante->name = "indio";
    p->addChild(hablante);
    clip->name = "clip";
    p->addChild(clip);
    stage().addChild(p);
    return p;
  }
};

TEST_F(Clips, PlainResumeClipReleasesTheStopFrameOnceAtR) {
  auto p = pagina(std::make_shared<ClipReanuda>(ClipReanuda::Definicion{.R = 12}));
  tick(8);
  EXPECT_EQ(p->currentFrame(), 5);  // halted, waiting
  tick(4);                          // the clip reaches R on its 12th frame
  EXPECT_TRUE(p->isPlaying());
  auto& clip = p->get<rt::Clip>("clip");
  EXPECT_EQ(clip.currentFrame(), 12);
  EXPECT_FALSE(clip.isPlaying());
}

TEST_F(Clips, ResumeBeforeThePageHaltsIsLost) {
  auto p = pagina(std::make_shared<ClipReanuda>(ClipReanuda::Definicion{.R = 3}));
  tick(30);
  EXPECT_EQ(p->currentFrame(), 5);
  EXPECT_FALSE(p->isPlaying());
}

TEST_F(Clips, SpeakerFormSpeaksFromFrameNineAndEndsSilent) {
  auto p = pagina(std::make_shared<ClipReanuda>(ClipReanuda::Definicion{
      .forma = ClipReanuda::Forma::Hablante, .R = 15, .hablante = "indio"}));
  auto& indio = p->get<rt::Clip>("indio");
  indio.gotoAndStop(3);
  tick(9);
  EXPECT_EQ(indio.currentFrame(), 2);
  tick(6);
  EXPECT_EQ(indio.currentFrame(), 1);
  EXPECT_TRUE(p->isPlaying());
}

TEST_F(Clips, SegmentFormPlaysOnPastRAndResumesAgainOnTheNextPass) {
  auto seg = std::make_shared<ClipReanuda>(ClipReanuda::segmento(10, "yo", {2, 3, 4, 5, 6, 7}));
  auto propio = narrador(true, 40);
  propio->name = "yo";
  seg->addChild(propio);
  auto p = pagina(seg);
  tick(10);
  EXPECT_TRUE(p->isPlaying());  // released at R
  p->stop();
  tick(20);  // runs 10 frames past R, wraps and passes R once more
  EXPECT_TRUE(p->isPlaying());
  EXPECT_TRUE(p->get<rt::Clip>("clip").isPlaying());
}

TEST_F(Clips, RightAnswerClipResumesOncePerStartAtItsEnd) {
  auto bien = feedbackBien("feedbackBien");
  auto p = pagina(bien);
  tick(6);
  EXPECT_EQ(p->currentFrame(), 5);
  auto& clip = p->get<FeedbackBien>("clip");
  EXPECT_EQ(clip.currentFrame(), 1);  // resting until started
  clip.empezar();
  tick(30);
  clip.empezar();  // a new start postpones the resume to the end of the new run
  tick(30);
  EXPECT_FALSE(p->isPlaying());
  tick(22);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(clip.currentFrame(), 54);
  // Started again after it ended, it resumes the page again wherever it stands.
  p->gotoAndStop(5);
  clip.empezar();
  tick(52);
  EXPECT_TRUE(p->isPlaying());
}

TEST_F(Clips, WrongAnswerClipNeverMovesThePageAndComesBackToRest) {
  auto p = pagina(feedbackMal("respuestaMal_mc"));
  tick(6);
  auto& clip = p->get<FeedbackMal>("clip");
  clip.empezar();
  tick(40);
  EXPECT_FALSE(p->isPlaying());
  EXPECT_EQ(p->currentFrame(), 5);
  EXPECT_EQ(clip.currentFrame(), 1);
}

// At R the jump form halts, lets the page act, then moves the page to its label; without a
// label what the page does is the whole jump.
TEST_F(Clips, JumpFormMovesThePageToItsLabelOrLeavesTheMoveToThePage) {
  for (const std::string etiqueta : {"vuelta", ""}) {
    SCOPED_TRACE(etiqueta);
    std::vector<int> vistos;
    auto p = pagina(std::make_shared<ClipReanuda>(ClipReanuda::Definicion{
        .forma = ClipReanuda::Forma::Salto, .R = 9, .etiqueta = etiqueta,
        .alSaltar = [&vistos](rt::Clip& pg) {
          vistos.push_back(pg.currentFrame());
          pg.gotoAndStop(15);
        }}));
    p->addLabel("vuelta", 12);
    tick(9);
    EXPECT_EQ(vistos, std::vector<int>{5});
    EXPECT_EQ(p->currentFrame(), etiqueta.empty() ? 15 : 12);
    EXPECT_EQ(p->isPlaying(), !etiqueta.empty());
    EXPECT_FALSE(p->get<rt::Clip>("clip").isPlaying());
    EXPECT_TRUE(reports.empty());
    stage().removeChild(*p);
  }
}

// A page's own right-answer clip starts at "in" and resumes the page on its own last frame, not
// the shared one's; a class the framework lacks is refused.
TEST_F(Clips, RightAnswerClipOfAPageEndsOnItsOwnLastFrame) {
  auto p = pagina(std::make_shared<FeedbackBien>(FeedbackBien::Definicion{.ultimo = 120, .conEtiquetaIn = true}));
  tick(6);
  auto& clip = p->get<FeedbackBien>("clip");
  clip.empezar();
  EXPECT_EQ(clip.currentFrame(), 3);
  tick(116);
  EXPECT_FALSE(p->isPlaying());
  tick();
  EXPECT_EQ(clip.currentFrame(), 120);
  EXPECT_TRUE(p->isPlaying());
  EXPECT_EQ(feedbackBien()->totalFrames(), 54);
  EXPECT_THROW(feedbackBien("gol_81"), std::out_of_range);
}

// A narrator moved to frame 1 or 2 stays there, also with a play request.
TEST_F(Clips, NarratorRestsOnEveryFrame) {
  auto n = narrador(true);
  stage().addChild(n);
  n->gotoAndPlay(2);
  tick(5);
  EXPECT_EQ(n->currentFrame(), 2);
  n->gotoAndStop(4);
  tick(3);
  EXPECT_EQ(n->currentFrame(), 4);
}

}  // namespace
}  // namespace curso
