#include <gtest/gtest.h>

#include "runtime/tests/fixture.hpp"

namespace rt::test {
namespace {

using Log = std::vector<std::string>;

class Timeline : public RuntimeTest {};

TEST_F(Timeline, TickAdvancesInPreOrderAndRunsParentScriptsFirst) {
  Log log;
  auto parent = loggingClip("p", 3, log);
  parent->place(2, 3, "kid", [&log] { return loggingClip("kid", 3, log); });
  stage().addChild(parent);
  tick();  // the new clip shows frame 1 and runs its script; it does not advance yet
  EXPECT_EQ(log, (Log{"p:1"}));
  tick();  // the parent enters frame 2, which creates the child on its frame 1
  EXPECT_EQ(log, (Log{"p:1", "p:2", "kid:1"}));
  tick();  // both advance: the child was created last tick, so it moves now
  EXPECT_EQ(log, (Log{"p:1", "p:2", "kid:1", "p:3", "kid:2"}));
}

// The tree standing, a start or stop between ticks or in a script counts at the next tick.
TEST_F(Timeline, StartsAndStopsCountAtTheNextTickWhileTheTreeStands) {
  Log log;
  auto a = loggingClip("a", 4, log);
  auto b = loggingClip("b", 4, log);
  a->replaceFrameScript(2, [&log, a = a.get()] {
    log.push_back("a:2");
    a->stop();
  });
  b->stop();
  stage().addChild(a);
  stage().addChild(b);
  tick();  // both show frame 1
  tick();  // a stops itself on 2
  tick();
  b->play();
  tick();
  a->play();
  tick();
  EXPECT_EQ(log, (Log{"a:1", "b:1", "a:2", "b:2", "a:3", "b:3"}));
}

// However a clip comes on stage, it plays from the tick after; however it leaves, it stops.
TEST_F(Timeline, ClipsPlayWhileOnStageWhereverTheyCameFrom) {
  struct Case {
    const char* how;
    std::function<void(Container& shown, Container& hidden, std::shared_ptr<Clip>& clip)> put;
    bool plays;
  };
  const std::vector<Case> cases = {
      {"added to the stage", [](Container&, Container&, auto& c) { runtime().stage().addChild(c); }, true},
      {"in a container that is added",
       [](Container&, Container&, auto& c) {
         auto box = std::make_shared<Container>();
         box->addChild(c);
         runtime().stage().addChild(box);
       },
       true},
      {"added to a container on stage", [](Container& shown, Container&, auto& c) { shown.addChild(c); }, true},
      {"moved from a container off stage to one on stage",
       [](Container& shown, Container& hidden, auto& c) {
         hidden.addChild(c);
         shown.addChild(c);
       },
       true},
      {"moved off stage",
       [](Container& shown, Container& hidden, auto& c) {
         shown.addChild(c);
         hidden.addChild(c);
       },
       false},
      {"removed with its container",
       [](Container& shown, Container&, auto& c) {
         shown.addChild(c);
         runtime().stage().removeChild(shown);
       },
       false},
  };
  for (const Case& c : cases) {
    stage().removeAllChildren();
    auto shown = std::make_shared<Container>(), hidden = std::make_shared<Container>();
    stage().addChild(shown);
    auto clip = std::make_shared<Clip>(5);
    tick(2);  // the tick's list of clips was made before
    c.put(*shown, *hidden, clip);
    tick(3);
    EXPECT_EQ(clip->currentFrame(), c.plays ? 3 : 1) << c.how;
  }
}

TEST_F(Timeline, LastFrameWrapsToFirstAndRerunsItsScript) {
  Log log;
  stage().addChild(loggingClip("c", 2, log));
  tick(4);
  EXPECT_EQ(log, (Log{"c:1", "c:2", "c:1", "c:2"}));
}

TEST_F(Timeline, GotoRunsTargetScriptThenNewChildrenBeforeReturning) {
  Log log;
  auto c = loggingClip("c", 5, log);
  c->place(4, 5, "kid", [&log] { return loggingClip("kid", 2, log); });
  stage().addChild(c);
  tick();
  log.clear();
  c->gotoAndStop(4);
  log.push_back("returned");
  EXPECT_EQ(log, (Log{"c:4", "kid:1", "returned"}));
  EXPECT_FALSE(c->isPlaying());
  tick();  // nothing queued: the goto ran the scripts already; a stopped parent's child plays
  EXPECT_EQ(log, (Log{"c:4", "kid:1", "returned", "kid:2"}));
}

TEST_F(Timeline, GotoToTheShownFrameRunsNothingButSetsPlaying) {
  Log log;
  auto c = loggingClip("c", 5, log);
  stage().addChild(c);
  tick();
  c->stop();
  log.clear();
  c->gotoAndPlay(1);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(c->isPlaying());
  c->gotoAndStop(1);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(c->isPlaying());
}

TEST_F(Timeline, PlayTakesEffectNextTickAndNeverRerunsTheCurrentScript) {
  Log log;
  auto c = loggingClip("c", 5, log);
  c->replaceFrameScript(3, [&] {
    log.push_back("c:3");
    c->stop();
  });
  stage().addChild(c);
  tick(3);
  EXPECT_EQ(c->currentFrame(), 3);
  log.clear();
  c->play();
  EXPECT_EQ(c->currentFrame(), 3);
  EXPECT_TRUE(log.empty());
  tick();
  EXPECT_EQ(log, (Log{"c:4"}));
}

TEST_F(Timeline, NextAndPrevFrameStopAndNeverPassTheEnds) {
  struct Case {
    int start;
    bool next;
    int expected;
  };
  for (Case k : {Case{1, false, 1}, Case{1, true, 2}, Case{3, true, 3}, Case{3, false, 2}}) {
    auto c = std::make_shared<Clip>(3);
    stage().addChild(c);
    c->gotoAndPlay(k.start);
    k.next ? c->nextFrame() : c->prevFrame();
    EXPECT_EQ(c->currentFrame(), k.expected) << k.start << (k.next ? " next" : " prev");
    EXPECT_FALSE(c->isPlaying());
    stage().removeChild(*c);
  }
}

TEST_F(Timeline, StoppedParentDoesNotStopItsChildren) {
  auto parent = std::make_shared<Clip>(5);
  parent->place(1, 5, "kid", [] { return std::make_shared<Clip>(5); });
  stage().addChild(parent);
  parent->stop();
  tick(3);
  EXPECT_EQ(parent->currentFrame(), 1);
  EXPECT_EQ(parent->get<Clip>("kid").currentFrame(), 3);
}

TEST_F(Timeline, FrameRateZeroStopsTicksButTimersStillFire) {
  auto c = std::make_shared<Clip>(10);
  stage().addChild(c);
  tick();
  stage().setFrameRate(0);
  int fired = 0;
  rt().timers().after(c->ownerId(), 100, [&] { ++fired; });
  tick(5);
  EXPECT_EQ(c->currentFrame(), 1);
  EXPECT_EQ(fired, 1);
  stage().setFrameRate(24);
  tick();
  EXPECT_EQ(c->currentFrame(), 2);
}

TEST_F(Timeline, SpanChildPersistsWithinItsSpanAndIsFreshOnReentry) {
  auto c = std::make_shared<Clip>(6);
  c->place(2, 3, "kid", [] { return std::make_shared<Clip>(10); });
  stage().addChild(c);
  tick(2);  // frame 2: kid created
  auto* first = c->find("kid");
  ASSERT_NE(first, nullptr);
  std::weak_ptr<DisplayObject> weakFirst = first->weak_from_this();
  int fired = 0;
  rt().timers().after(first->ownerId(), 1000, [&] { ++fired; });
  tick();  // frame 3: same instance, advanced
  EXPECT_EQ(c->find("kid"), first);
  EXPECT_EQ(c->get<Clip>("kid").currentFrame(), 2);
  tick();  // frame 4: gone, and its timer with it
  EXPECT_EQ(c->find("kid"), nullptr);
  EXPECT_TRUE(weakFirst.expired());
  tick(40);
  EXPECT_EQ(fired, 0);
  c->gotoAndStop(2);  // entering again makes a fresh one on its frame 1
  ASSERT_NE(c->find("kid"), nullptr);
  EXPECT_EQ(c->get<Clip>("kid").currentFrame(), 1);
}

TEST_F(Timeline, TimelineChildrenKeepDepthBelowChildrenAddedByCode) {
  auto c = std::make_shared<Clip>(3);
  c->place(2, 3, "low", [] { return std::make_shared<Clip>(); }, 0);
  c->place(1, 3, "high", [] { return std::make_shared<Clip>(); }, 5);
  // Declared later without a depth: below the explicit high layer.
  c->place(1, 3, "later", [] { return std::make_shared<Clip>(); });
  stage().addChild(c);
  auto code = std::make_shared<Clip>();
  code->name = "code";
  c->addChild(code);
  c->gotoAndStop(2);
  ASSERT_EQ(c->numChildren(), 4u);
  EXPECT_LT(c->childIndex(*c->find("low")), c->childIndex(*c->find("high")));
  EXPECT_LT(c->childIndex(*c->find("later")), c->childIndex(*c->find("high")));
  EXPECT_EQ(c->childAt(3)->name, "code");
}

TEST_F(Timeline, QueuedScriptIsDroppedWhenItsClipLeftThatFrameOrWasRemoved) {
  Log log;
  auto parent = loggingClip("p", 3, log);
  auto kid = loggingClip("kid", 3, log);
  auto gone = loggingClip("gone", 3, log);
  parent->addChild(kid);
  parent->addChild(gone);
  stage().addChild(parent);
  tick();
  log.clear();
  // In the next tick every clip enters frame 2; the parent's script moves one child away
  // from that frame and removes the other before their scripts would run.
  parent->replaceFrameScript(2, [&] {
    log.push_back("p:2");
    kid->gotoAndStop(3);
    parent->removeChild(*gone);
  });
  tick();
  EXPECT_EQ(log, (Log{"p:2", "kid:3"}));
}

TEST_F(Timeline, LabelsAndScenes) {
  auto c = std::make_shared<Clip>(1);
  c->addScene("intro", 1, 10);
  c->addScene("unidad1", 11, 20);
  c->addLabel("start", 1);
  c->addLabel("menu", 14);
  c->addLabel("menu_end", 20);
  stage().addChild(c);
  struct Case {
    std::function<void()> go;
    int frame;
    std::string scene, label;
  };
  const Case cases[] = {
      {[&] { c->gotoAndStop(3, "unidad1"); }, 13, "unidad1", ""},
      {[&] { c->gotoAndStop("menu"); }, 14, "unidad1", "menu"},
      {[&] { c->gotoAndStop(16); }, 16, "unidad1", "menu"},
      {[&] { c->gotoAndStop(5); }, 5, "intro", "start"},
      {[&] { c->gotoAndStop("menu", "intro"); }, 5, "intro", "start"},  // not in that scene
      {[&] { c->gotoAndStop("nowhere"); }, 5, "intro", "start"},
      {[&] { c->gotoAndStop(99); }, 30, "unidad1", "menu_end"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    cases[i].go();
    EXPECT_EQ(c->currentFrame(), cases[i].frame) << "case " << i;
    EXPECT_EQ(c->currentSceneName(), cases[i].scene) << "case " << i;
    EXPECT_EQ(c->currentLabel(), cases[i].label) << "case " << i;
  }
  EXPECT_EQ(c->totalFrames(), 30);
}

TEST_F(Timeline, MovieRootIsFoundFromAnyDepth) {
  auto root = std::make_shared<Clip>();
  root->markMovieRoot();
  auto a = std::make_shared<Clip>();
  auto b = std::make_shared<Clip>();
  a->addChild(b);
  root->addChild(a);
  stage().addChild(root);
  EXPECT_EQ(b->movieRoot(), root.get());
  EXPECT_EQ(stage().movieRoot(), nullptr);
}

TEST_F(Timeline, PerFrameHandlersRunInOrderAddedBetweenAdvanceAndScripts) {
  Log log;
  auto a = loggingClip("a", 3, log);
  auto b = loggingClip("b", 3, log);
  stage().addChild(a);
  stage().addChild(b);
  b->listen(*b, EventType::Frame, "h", [&](Event&) { log.push_back("frame b@" + std::to_string(b->currentFrame())); });
  a->listen(*a, EventType::Frame, "h", [&](Event&) { log.push_back("frame a"); });
  a->listen(*a, EventType::Frame, "h", [&](Event&) { log.push_back("frame a"); });  // same key: one call
  tick();
  log.clear();
  tick();
  EXPECT_EQ(log, (Log{"frame b@2", "frame a", "a:2", "b:2"}));
  // Removed and added again: it now runs last.
  b->unlisten(*b, EventType::Frame, "h");
  b->listen(*b, EventType::Frame, "h", [&](Event&) { log.push_back("frame b again"); });
  log.clear();
  tick();
  EXPECT_EQ(log, (Log{"frame a", "frame b again", "a:3", "b:3"}));
}


TEST_F(Timeline, TweensMoveWithTheFramesAndEndWithTheirObject) {
  auto c = box(0, 0, 10, 10);
  stage().addChild(c);
  TweenOptions o;
  o.durationMs = 1000;
  rt().tweens().to(*c, {{TweenProperty::X, {100}}}, o);
  tick(12);  // half a second
  EXPECT_NEAR(c->x, 50, 5);
  stage().setFrameRate(0);  // a paused stage holds its tweens
  const double held = c->x;
  tick(6);
  EXPECT_DOUBLE_EQ(c->x, held);
  stage().setFrameRate(24);
  std::weak_ptr<DisplayObject> weak = c;
  stage().removeChild(*c);
  c.reset();
  EXPECT_TRUE(weak.expired());
  tick(30);  // nothing left to move, nothing crashes
}


TEST_F(Timeline, ASpanChildTakenAwayByCodeStaysAwayUntilTheSpanIsEnteredAgain) {
  auto c = std::make_shared<Clip>(4);
  c->place(1, 2, "kid", [] { return std::make_shared<Clip>(); });
  stage().addChild(c);
  c->removeChild(*c->find("kid"));
  c->gotoAndStop(2);  // still within its span: not made again
  EXPECT_EQ(c->find("kid"), nullptr);
  c->gotoAndStop(3);
  c->gotoAndStop(1);  // entered again: a fresh one
  EXPECT_NE(c->find("kid"), nullptr);
}

TEST_F(Timeline, RestFramesStopAsTheyAreEnteredBeforeTheirScript) {
  Log log;
  auto c = loggingClip("c", 5, log);
  bool playingInScript = true;
  c->restOn(3);
  c->replaceFrameScript(3, [&] { playingInScript = c->isPlaying(); });
  stage().addChild(c);
  tick(5);  // it plays on to frame 3 and rests there
  EXPECT_EQ(c->currentFrame(), 3);
  EXPECT_FALSE(playingInScript);
  EXPECT_EQ(log, (Log{"c:1", "c:2"}));
  c->play();  // a rest frame holds only as it is entered: play goes on from it
  tick(3);
  EXPECT_EQ(c->currentFrame(), 1);
  c->gotoAndPlay(3);  // a goto enters it too
  EXPECT_FALSE(c->isPlaying());

  // Every frame, frames added later included.
  auto all = std::make_shared<Clip>(2);
  all->restOnEveryFrame();
  all->setTotalFrames(4);
  stage().addChild(all);
  tick(3);
  EXPECT_EQ(all->currentFrame(), 1);
  for (int f : {4, 2}) {
    all->gotoAndPlay(f);
    EXPECT_FALSE(all->isPlaying()) << f;
  }
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace rt::test
