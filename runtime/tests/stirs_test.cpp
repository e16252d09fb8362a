// The runtime's stirs: the window takes the scene's fingerprint only when they moved, so every
// way the picture can change must move them, and a still screen must leave them standing.
#include <functional>
#include <string>
#include <vector>

#include "runtime/tests/fixture.hpp"
#include "runtime/tests/loopback_server.hpp"

namespace rt::test {
namespace {

class Stirs : public RuntimeTest {
 protected:
  // A clip on stage whose colour the cases change: a property nothing watches.
  std::shared_ptr<Clip> tinted() {
    auto c = box(10, 10, 40, 40);
    stage().addChild(c);
    return c;
  }
  static void tint(DisplayObject& o) { o.colorTransform.redOff = 90; }
};

TEST_F(Stirs, AStillScreenLeavesThemStanding) {
  std::vector<std::string> log;
  auto stopped = loggingClip("stopped", 5, log);
  stopped->stop();
  auto oneFrame = std::make_shared<Clip>(1);  // plays, but has nowhere to go
  stage().addChild(stopped);
  stage().addChild(oneFrame);
  auto done = tinted();
  done->tween({{TweenProperty::X, {20}}}, {.durationMs = 100});
  const TimerId cancelled = done->after(50, [] {});
  done->cancel(cancelled);
  tick(10);  // the tween ends, the scripts have run

  const std::uint64_t before = rt().stirs();
  tick(50);
  rt().betweenFrames();
  EXPECT_EQ(rt().stirs(), before);
}

// Each way a change reaches the stage, made by content code on a property nothing watches.
TEST_F(Stirs, EveryWayAChangeComesMovesThem) {
  LoopbackServer server([](const std::string&) { return ServerAction{httpReply(200, "<ok/>")}; });
  struct Case {
    const char* way;
    std::function<void(std::shared_ptr<Clip>)> arm;  // sets it up, before the count
    std::function<void()> act;                               // then this runs
  };
  const std::vector<Case> cases = {
      {"a playing clip moves on",
       [this](std::shared_ptr<Clip>) {
         auto c = std::make_shared<Clip>(3);
         stage().addChild(c);
         tick();
       },
       [this] { tick(); }},
      {"a tween runs",
       [](std::shared_ptr<Clip> c) {
         c->tween({{TweenProperty::Tint, {1}}}, {.durationMs = 1000});
       },
       [this] { tick(); }},
      {"a per-frame handler runs",
       [](std::shared_ptr<Clip> c) {
         c->listen(*c, EventType::Frame, "tint", [o = c.get()] { tint(*o); });
       },
       [this] { tick(); }},
      {"a new clip's first script runs",
       [this](std::shared_ptr<Clip> c) {
         auto clip = std::make_shared<Clip>(2);
         clip->frameScript(1, [o = c.get(), clip = clip.get()] {
           clip->stop();
           tint(*o);
         });
         stage().addChild(clip);
       },
       [this] { tick(); }},
      {"a timer fires",
       [](std::shared_ptr<Clip> c) { c->after(10, [o = c.get()] { tint(*o); }); },
       [this] { tick(); }},
      {"a sound ends",
       [](std::shared_ptr<Clip> c) {
         c->sound("beep", {.onComplete = [o = c.get()] { tint(*o); }});
       },
       [this] { tick(100); }},
      {"a reply arrives",
       [this, &server](std::shared_ptr<Clip> c) {
         rt().http().post(c->ownerId(), server.url(), {}, "<q/>",
                            [o = c.get()](const HttpOutcome&) { tint(*o); });
       },
       [this] { host_->settleNetwork(5000); }},
      {"the pointer moves", [](std::shared_ptr<Clip>) {},
       [this] { rt().pointerMove(300, 300); }},
      {"a key is pressed", [](std::shared_ptr<Clip>) {},
       [this] { rt().keyDown('a'); }},
      {"text is typed", [](std::shared_ptr<Clip>) {},
       [this] { rt().textInput("a"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    stage().removeAllChildren();
    auto clip = tinted();
    tick();  // it has shown its first frame
    c.arm(clip);
    const std::uint64_t before = rt().stirs();
    c.act();
    EXPECT_NE(rt().stirs(), before);
  }
}

TEST_F(Stirs, TheStageTreeAndWatchedPropertiesMoveThem) {
  auto clip = tinted();
  std::uint64_t before = rt().stirs();
  clip->alpha = 0.5;
  EXPECT_NE(rt().stirs(), before);

  before = rt().stirs();
  stage().addChild(std::make_shared<Clip>());
  EXPECT_NE(rt().stirs(), before);

  before = rt().stirs();
  stage().removeChild(*clip);
  EXPECT_NE(rt().stirs(), before);

  // Off stage, a change shows only when the object comes on stage, which stirs.
  before = rt().stirs();
  clip->alpha = 1;
  EXPECT_EQ(rt().stirs(), before);
}

}  // namespace
}  // namespace rt::test
