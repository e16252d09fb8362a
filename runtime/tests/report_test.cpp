// Content faults reach the one report sink, and the run goes on past them.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "runtime/tests/fixture.hpp"

namespace rt::test {
namespace {

// The tests compare the fixture's `reports`, the list of faults in the order they arrived, with
// the exact list each action should cause. An extra report fails them as much as a missing one.
class Reports : public RuntimeTest {
 protected:
  // A movie root with a library that lists one sound (whose file is absent) and a child.
  std::shared_ptr<Clip> movie() {
    auto m = std::make_shared<Clip>(10);
    m->markMovieRoot();
    m->library = "U2/m";
    // Scenes are given as name, first frame and length: "uno" covers frames 1 to 5 and "dos" 6 to
    // 10. The label "final" on frame 8 therefore belongs to "dos", which is why asking for it in
    // "uno" is a fault.
    m->addScene("uno", 1, 5);
    m->addScene("dos", 6, 5);
    m->addLabel("inicio", 1);
    m->addLabel("final", 8);
    m->place(1, 10, "btn", [] { return std::make_shared<Clip>(); });
    // The name is listed with an empty path. Playing it is no fault, unlike playing a name the
    // library does not have.
    rt().mixer().registerSound("U2/m", "listed", "");
    stage().addChild(m);
    return m;
  }
};

TEST_F(Reports, ContentFaultsAreReportedAndTheRunGoesOn) {
  struct Case {
    const char* what;
    std::function<void(Clip&)> act;
    std::vector<Fault> faults;
    int frameAfter;
  };
  // Frame numbers given with a scene count from that scene's start: frame 2 of "dos" is 6 + 2 - 1
  // = 7. A goto that faults leaves the clip on frame 1, where the first tick put it.
  const Case cases[] = {
      {"a label that exists", [](Clip& m) { m.gotoAndStop("final"); }, {}, 8},
      {"a mistyped label", [](Clip& m) { m.gotoAndStop("finall"); }, {Fault::MissingLabel}, 1},
      {"a label of another scene", [](Clip& m) { m.gotoAndStop("final", "uno"); },
       {Fault::MissingLabel}, 1},
      {"a label in a missing scene", [](Clip& m) { m.gotoAndPlay("final", "tres"); },
       {Fault::MissingScene}, 1},
      {"a frame in a missing scene", [](Clip& m) { m.gotoAndStop(2, "tres"); },
       {Fault::MissingScene}, 1},
      {"a frame in a scene", [](Clip& m) { m.gotoAndStop(2, "dos"); }, {}, 7},
      {"a missing child",
       [](Clip& m) {
         // get() ends the handler at the fault, so neither this write nor the goto below takes
         // effect.
         m.get<Clip>("btm").x = 1;
         m.gotoAndStop(3);  // not reached: the handler ended at the fault
       },
       {Fault::MissingChild}, 1},
      {"a child of another kind", [](Clip& m) { m.get<TextField>("btn"); },
       {Fault::MissingChild}, 1},
      {"a sound the library does not list", [](Clip& m) { m.sound("lsited"); },
       {Fault::UnknownName}, 1},
      {"a listed sound whose file is absent", [](Clip& m) { m.sound("listed"); }, {}, 1},
      {"an optional child that is missing",
       [](Clip& m) {
         // tryGet() gives an empty result both for a missing name and for a child of another type,
         // without a report. Both must be empty for the clip to reach frame 3.
         if (!m.tryGet<Clip>("btm") && !m.tryGet<TextField>("btn")) m.gotoAndStop(3);
       },
       {}, 3},
      {"a second script for one frame",
       [](Clip& m) {
         m.frameScript(2, [] {});
         // Ending on frame 4 shows that the later script ran when frame 2 was entered; the empty
         // first one would have left the clip on 2.
         m.frameScript(2, [&m] { m.gotoAndStop(4); });  // reported, and it replaces the first
         m.gotoAndStop(2);
       },
       {Fault::RepeatedKey}, 4},
      {"a frame script replaced on purpose",
       [](Clip& m) {
         m.frameScript(2, [&m] { m.gotoAndStop(5); });
         // Had the first script survived, the clip would end on 5. The stop() also holds it on 2
         // after gotoAndPlay.
         m.replaceFrameScript(2, [&m] { m.stop(); });
         m.gotoAndPlay(2);
       },
       {}, 2},
      {"a handler that throws", [](Clip&) { throw std::runtime_error("boom"); },
       {Fault::HandlerThrew}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a fresh movie and an empty report list, so a frame change or fault from one
    // row cannot leak into the next.
    stage().removeAllChildren();
    reports.clear();
    auto m = movie();
    tick();
    // Running the action through dispatch() gives it the same handling as an event handler: an
    // exception becomes a report and does not reach the test.
    rt().dispatch([&] { c.act(*m); });
    EXPECT_EQ(reports, c.faults);
    EXPECT_EQ(m->currentFrame(), c.frameAfter);
  }
}

TEST_F(Reports, OneFaultyHandlerOrScriptDoesNotStopTheOthers) {
  auto a = box(0, 0, 50, 50);
  stage().addChild(a);
  int ran = 0;
  // The two listeners differ in their key. With the same key the second could not be told apart
  // from a replacement of the first.
  a->listen(*a, EventType::Click, "throws", [] { throw std::logic_error("first"); });
  a->listen(*a, EventType::Click, "counts", [&] { ++ran; });
  click(10, 10);
  EXPECT_EQ(ran, 1);
  // Two clips enter frame 2 in one tick; the first one's script throws.
  std::vector<std::string> log;
  auto first = loggingClip("first", 2, log), second = loggingClip("second", 2, log);
  // This takes the place of the logging script on frame 2, so "first:2" is absent from the log
  // while "second:2" still follows.
  first->replaceFrameScript(2, [] { throw std::runtime_error("script"); });
  stage().addChild(first);
  stage().addChild(second);
  tick(2);
  EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second:1", "second:2"}));
  // The list was not cleared in between: one entry comes from the click handler and one from the
  // frame script.
  EXPECT_EQ(reports, (std::vector<Fault>{Fault::HandlerThrew, Fault::HandlerThrew}));
}

}  // namespace
}  // namespace rt::test
