/*
 * Drives the timers with a clock that moves only when a test advances it, so due times can be
 * checked exactly. The usual path is to create timers, advance the clock and call runDue, which
 * fires one timer at a time until none is due. Callbacks leave their trace in a shared log or a
 * counter, and several of them start, cancel or release timers while the loop is still running.
 */
#include "runtime/timers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

class TimersTest : public ::testing::Test {
 protected:
  // Fires everything due, as the event loop does between frames.
  void runDue() {
    // Asking again after each firing lets a timer started by a callback join this same loop if it
    // is already due.
    while (timers.fireNext()) {
    }
  }
  std::function<void()> note(std::string what) {
    return [this, what] { log.push_back(what); };
  }

  // Must stay before `timers`, which is constructed from it.
  VirtualClock clock;
  Timers timers{clock};
  std::vector<std::string> log;
  static constexpr OwnerId kA = 1, kB = 2;
};

TEST_F(TimersTest, FiresInTimeOrderAndTiesInCreationOrder) {
  timers.after(kA, 300, note("c"));
  timers.after(kB, 100, note("a"));
  timers.after(kA, 100, note("b"));
  timers.after(kA, 301, note("late"));
  EXPECT_FALSE(timers.fireNext());
  EXPECT_EQ(timers.nextDueMs(), 100);
  // A due time is inclusive: at 300 the timer for 300 fires and the one for 301 waits.
  clock.advance(300);
  runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(timers.nextDueMs(), 301);
}

TEST_F(TimersTest, TimersStartedByACallbackFireInTheSameLoopInTimeOrder) {
  // The clock already stands at 300 when this runs, so new delays count from there and not from
  // this timer's own due time of 100.
  timers.after(kA, 100, [&] {
    log.push_back("first");
    timers.after(kA, 0, note("started now"));    // due at 300, after "third" (created earlier)
    timers.after(kA, 50, note("started later"));  // due at 350: not in this loop
  });
  timers.after(kA, 200, note("second"));
  timers.after(kA, 300, note("third"));
  clock.advance(300);
  runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second", "third", "started now"}));
  clock.advance(50);
  runDue();
  EXPECT_EQ(log.back(), "started later");
}

TEST_F(TimersTest, RepeatingTimerKeepsItsScheduleWhateverTheFrameSteps) {
  int fired = 0;
  const TimerId id = timers.every(kA, 100, [&] { ++fired; });
  // Frames of uneven length; a due time never shifts to the moment it was served.
  for (double step : {41.7, 41.7, 41.7, 90.0, 250.0, 35.2, 499.9}) {
    clock.advance(step);
    runDue();
  }
  // The steps add up to 1000.2 ms, so the due times 100 to 1000 have passed. One long step serves
  // several: the 250 ms step fires those for 300 and 400.
  EXPECT_EQ(fired, 10);
  EXPECT_TRUE(timers.active(id));
  EXPECT_EQ(timers.nextDueMs(), 1100);
}

TEST_F(TimersTest, RepeatingIntervalBelowOneMillisecondCountsAsOne) {
  int fired = 0;
  timers.every(kA, 0, [&] { ++fired; });
  timers.every(kA, -5, [&] { ++fired; });
  clock.advance(3);
  runDue();
  // Two timers, each firing at 1, 2 and 3 ms.
  EXPECT_EQ(fired, 6);
}

TEST_F(TimersTest, OneShotIsGoneWhenItsCallbackRunsAndRepeatingIsRescheduled) {
  TimerId once = 0, again = 0;
  bool onceActiveInside = true, againActiveInside = false;
  // The id is captured by reference because it is assigned only after the callback has been made.
  once = timers.after(kA, 10, [&] { onceActiveInside = timers.active(once); });
  again = timers.every(kA, 10, [&] { againActiveInside = timers.active(again); });
  clock.advance(10);
  runDue();
  EXPECT_FALSE(onceActiveInside);
  EXPECT_TRUE(againActiveInside);
  EXPECT_FALSE(timers.active(once));
}

TEST_F(TimersTest, CallbackMayCancelItselfAndOthers) {
  TimerId self = 0, victim = 0;
  int fired = 0;
  const std::string captured = "a capture that must outlive the cancel";
  // `captured` is held by value inside the callback, so destroying the callback on cancel would
  // take the string away before the last line uses it.
  self = timers.every(kA, 100, [&, captured] {
    ++fired;
    timers.cancel(self);
    timers.cancel(victim);
    log.push_back(captured);  // the running callback is still intact
  });
  victim = timers.after(kA, 100, note("victim"));
  // Long enough for ten firings had the cancel not held. The victim was due at the same moment,
  // just after this timer.
  clock.advance(1000);
  runDue();
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(log, (std::vector<std::string>{captured}));
  EXPECT_FALSE(timers.active(self));
  EXPECT_FALSE(timers.nextDueMs());
  timers.cancel(self);  // cancelling again is harmless
}

TEST_F(TimersTest, ReleaseOwnerCancelsOnlyThatOwnersTimers) {
  timers.after(kA, 10, note("a once"));
  timers.every(kA, 10, note("a every"));
  const TimerId b = timers.every(kB, 10, note("b"));
  timers.releaseOwner(kA);
  clock.advance(20);
  runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"b", "b"}));
  EXPECT_TRUE(timers.active(b));
}

TEST_F(TimersTest, CallbackMayReleaseItsOwnOwner) {
  timers.every(kA, 10, [&] {
    log.push_back("a");
    timers.releaseOwner(kA);
  });
  timers.after(kA, 10, note("a later"));
  timers.after(kB, 10, note("b"));
  // Both owners have timers due at 10. Releasing the first drops its repeats and its waiting
  // one-shot in mid-loop, while the other owner's still fires.
  clock.advance(100);
  runDue();
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace rt
