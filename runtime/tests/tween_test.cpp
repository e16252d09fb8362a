/*
 * Drives a Tweener by hand through a virtual clock and checks the values, ends and completions
 * that come out. Cases create tweens, move the clock with at(), which also runs one update, and
 * then compare object fields, the mixer's global volume or the log that noting() fills. A tween
 * reads its start values in the first update that reaches its start time, so many cases call at()
 * once at the creation time before moving on. Some cases build a clock or a Tweener of their own,
 * which keeps the rows of a table apart.
 */
#include "runtime/tween.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/display.hpp"
#include "runtime/sound.hpp"

namespace rt {
namespace {

using P = TweenProperty;

class TweenTest : public ::testing::Test {
 protected:
  // Moves the clock to `ms` and runs one frame's update.
  void at(double ms) {
    // The clock moves first because update() takes its time from it: what is seen after at(500) is
    // the state for 500 ms.
    clock.setNow(ms);
    tweener.update();
  }
  TweenOptions over(double ms, Ease e = Ease::Linear) {
    TweenOptions o;
    o.durationMs = ms;
    o.ease = e;
    return o;
  }
  TweenOptions noting(TweenOptions o, std::string what) {
    // `what` is copied because the completion runs long after this call. The order of the log
    // entries is the order in which completions ran.
    o.onComplete = [this, what] { log.push_back(what); };
    return o;
  }

  // Later members refer to earlier ones (the mixer to the backend, the tweener to the clock and
  // the mixer), so the order of these lines matters.
  VirtualClock clock;
  RecordingSoundBackend backend{clock};
  Mixer mixer{backend};
  Tweener tweener{clock, mixer};
  // Held by shared_ptr because to() refuses a target that no shared_ptr owns.
  std::shared_ptr<DisplayObject> obj = std::make_shared<DisplayObject>();
  std::shared_ptr<DisplayObject> other = std::make_shared<DisplayObject>();
  std::vector<std::string> log;
};

// The fields are compared within 1e-9, since easing and blending can leave rounding errors in the
// last digits.
void expectTransform(const ColorTransform& actual, const ColorTransform& expected) {
  EXPECT_NEAR(actual.redMul, expected.redMul, 1e-9);
  EXPECT_NEAR(actual.greenMul, expected.greenMul, 1e-9);
  EXPECT_NEAR(actual.blueMul, expected.blueMul, 1e-9);
  EXPECT_NEAR(actual.alphaMul, expected.alphaMul, 1e-9);
  EXPECT_NEAR(actual.redOff, expected.redOff, 1e-9);
  EXPECT_NEAR(actual.greenOff, expected.greenOff, 1e-9);
  EXPECT_NEAR(actual.blueOff, expected.blueOff, 1e-9);
  EXPECT_NEAR(actual.alphaOff, expected.alphaOff, 1e-9);
}

TEST_F(TweenTest, ValuesFollowTheEasedClock) {
  struct Case {
    Ease ease;
    double ms, x;
  };
  // x goes from 20 to 100. Half-way in time QuadIn has covered a quarter, 20 + 80 * 0.25 = 40, and
  // QuadOut three quarters, 20 + 80 * 0.75 = 80.
  const Case cases[] = {
      {Ease::Linear, 0, 20},   {Ease::Linear, 250, 40},  {Ease::Linear, 500, 60},
      {Ease::Linear, 1000, 100}, {Ease::QuadIn, 500, 40}, {Ease::QuadOut, 500, 80},
      {Ease::QuadIn, 2000, 100},  // past the end: stays on the end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)) + " at " +
                 std::to_string(c.ms));
    auto o = std::make_shared<DisplayObject>();
    o->x = 20;
    VirtualClock caseClock;
    Tweener tw{caseClock, mixer};
    tw.to(*o, {{P::X, {100}}}, over(1000, c.ease));
    // This update starts the tween at 0 and reads x = 20; the next one lands on the row's time.
    tw.update();
    caseClock.setNow(c.ms);
    tw.update();
    EXPECT_DOUBLE_EQ(o->x, c.x);
  }
}

TEST_F(TweenTest, EveryPropertyMovesAndTheOvershootReachesTheCurve) {
  const P numbers[] = {P::X, P::Y, P::ScaleX, P::ScaleY, P::Rotation, P::SkewX, P::SkewY, P::Alpha};
  std::vector<TweenTarget> props;
  for (P p : numbers) props.push_back({p, {0.5}});
  // Alpha and the scales are cleared so that all eight numbers run from 0 to 0.5 and share one
  // expected value.
  obj->alpha = 0;
  obj->scaleX = obj->scaleY = 0;
  tweener.to(*obj, props, over(1000));
  at(0);
  at(500);
  for (double v : std::initializer_list<double>{obj->x, obj->y, obj->scaleX, obj->scaleY, obj->rotation, obj->skewX, obj->skewY,
                   obj->alpha})
    EXPECT_DOUBLE_EQ(v, 0.25);

  TweenOptions o = over(1000, Ease::BackOut);
  o.overshoot = 3;
  other->scaleX = 0;
  // Its time counts from its creation at 500 ms, so 1000 ms is half-way although that is also its
  // first update. Going from 0 to 1 makes the scale equal to the eased value itself.
  tweener.to(*other, {{P::ScaleX, {1}}}, o);  // from 500
  at(1000);
  EXPECT_DOUBLE_EQ(other->scaleX, ease(Ease::BackOut, 0.5, 3));
  EXPECT_GT(other->scaleX, 1);
}

TEST_F(TweenTest, PassesThroughIntermediateValuesOnASmoothCurve) {
  struct Case {
    std::vector<double> values;
    double ms, y;
  };
  // The start value 0 is the first key, so {30, -30, 60} makes three equal segments, and its keys
  // fall at a third, two thirds and the end of the duration.
  const Case cases[] = {
      {{10, 0}, 500, 10},     {{10, 0}, 1000, 0},     {{30, -30, 60}, 333.3333333333333, 30},
      {{30, -30, 60}, 666.6666666666666, -30}, {{30, -30, 60}, 1000, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ms);
    auto o = std::make_shared<DisplayObject>();
    VirtualClock caseClock;
    Tweener tw{caseClock, mixer};
    tw.to(*o, {{P::Y, c.values}}, over(1000));
    tw.update();
    caseClock.setNow(c.ms);
    tw.update();
    EXPECT_NEAR(o->y, c.y, 1e-9);
  }

  // A dip down and back: no corner at the bottom, and never past it.
  tweener.to(*obj, {{P::Y, {10, 0}}}, over(1000));
  std::vector<double> ys;
  for (double ms = 0; ms <= 1000; ms += 50) {
    at(ms);
    ys.push_back(obj->y);
  }
  // The slope at the middle key is (0 - 0) / 2 = 0, so the curve is flat at 10 and does not run
  // beyond it.
  for (double y : ys) EXPECT_LE(y, 10 + 1e-9);
  // One value is stored per 50 ms, so index 9 is 0.9 of the way through the first segment, where
  // the curve gives 9.72 + 0.09 = 9.81.
  EXPECT_GT(ys[9], 9.5);   // 450 ms: near the bottom already, where a straight line gives 9
  EXPECT_GT(ys[11], 9.5);  // 550 ms
}

TEST_F(TweenTest, DelayWaitsAndStartValuesAreReadWhenTheTweenStarts) {
  TweenOptions o = noting(over(1000), "done");
  o.delayMs = 200;
  // Starts at 200 ms and ends at 1200 ms: the delay is added to the duration, not taken from it.
  const TweenId id = tweener.to(*obj, {{P::X, {100}}}, o);
  at(0);
  at(100);
  EXPECT_EQ(obj->x, 0);
  EXPECT_TRUE(tweener.active(id));
  obj->x = 40;  // moved by code during the delay
  at(200);
  EXPECT_EQ(obj->x, 40);
  // Half-way from 40, not from the 0 that x held when the tween was made: 40 + 60 * 0.5 = 70.
  at(700);
  EXPECT_DOUBLE_EQ(obj->x, 70);
  at(1199);
  EXPECT_TRUE(log.empty());
  at(1200);
  EXPECT_EQ(obj->x, 100);
  EXPECT_EQ(log, std::vector<std::string>{"done"});
  EXPECT_FALSE(tweener.active(id));
}

TEST_F(TweenTest, NewTweenReplacesOnlyThatPropertyOfThatObject) {
  const TweenId both = tweener.to(*obj, {{P::X, {100}}, {P::Y, {100}}}, noting(over(1000), "both"));
  tweener.to(*other, {{P::X, {100}}}, over(1000));
  at(0);
  at(500);
  // Takes x from the running tween at once, without waiting for an update. x stands at 50 here.
  tweener.to(*obj, {{P::X, {0}}}, noting(over(1000), "x back"));
  at(600);
  EXPECT_DOUBLE_EQ(obj->x, 45);   // from 50 towards 0
  EXPECT_DOUBLE_EQ(obj->y, 60);   // the old tween goes on with y
  EXPECT_DOUBLE_EQ(other->x, 60);  // another object is left alone
  // The first tween kept y to the end, so it still completes. x is half-way from 50 to 0.
  at(1000);
  EXPECT_EQ(obj->y, 100);
  EXPECT_DOUBLE_EQ(obj->x, 25);
  EXPECT_EQ(log, std::vector<std::string>{"both"});
  EXPECT_FALSE(tweener.active(both));
  at(1500);
  EXPECT_EQ(obj->x, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"both", "x back"}));
}

TEST_F(TweenTest, ReplacedTweenWithNothingLeftEndsWithoutItsCompletion) {
  const TweenId first = tweener.to(*obj, {{P::Alpha, {0.5}}}, noting(over(1000), "first"));
  at(0);
  // A waiting tween takes nothing over until it starts.
  auto delayed = noting(over(100), "second");
  delayed.delayMs = 300;
  tweener.to(*obj, {{P::Alpha, {0.8}}}, delayed);
  // A fifth of the way from 1 to 0.5: 1 - 0.5 * 0.2 = 0.9.
  at(200);
  EXPECT_DOUBLE_EQ(obj->alpha, 0.9);
  EXPECT_TRUE(tweener.active(first));
  // The waiting tween starts here and takes alpha over. The first has no track left and is dropped
  // with its completion unrun.
  at(300);
  EXPECT_FALSE(tweener.active(first));
  at(400);
  at(2000);
  EXPECT_DOUBLE_EQ(obj->alpha, 0.8);
  EXPECT_EQ(log, std::vector<std::string>{"second"});
}

TEST_F(TweenTest, CancelAllStopsEveryTweenOfTheObjectWhereItStands) {
  tweener.to(*obj, {{P::X, {100}}}, noting(over(1000), "x"));
  tweener.to(*obj, {{P::Rotation, {360}}}, noting(over(1000), "spin"));
  auto waiting = noting(over(100), "waiting");
  waiting.delayMs = 800;
  tweener.to(*obj, {{P::Y, {100}}}, waiting);
  const TweenId kept = tweener.to(*other, {{P::X, {100}}}, noting(over(1000), "other"));
  at(0);
  at(250);
  // A quarter of the way in, x is 25 and rotation 90. The waiting tween goes too, so y is still 0
  // long after 800 ms.
  tweener.cancelAll(*obj);
  at(2000);
  EXPECT_DOUBLE_EQ(obj->x, 25);
  EXPECT_DOUBLE_EQ(obj->rotation, 90);
  EXPECT_EQ(obj->y, 0);
  EXPECT_EQ(other->x, 100);
  EXPECT_EQ(log, std::vector<std::string>{"other"});
  EXPECT_FALSE(tweener.active(kept));
}

TEST_F(TweenTest, CancelAndReleaseOwnerEndTweensSilently) {
  const TweenId a = tweener.to(*obj, {{P::X, {100}}}, noting(over(1000), "a"));
  const TweenId b = tweener.to(*other, {{P::X, {100}}}, noting(over(1000), "b"));
  // A volume tween has no target, so the owner id is its one tie to obj.
  const TweenId v = tweener.volumeTo(obj->ownerId(), {0}, noting(over(1000), "volume"));
  at(0);
  at(500);
  tweener.cancel(b);
  // One call ends both: the move took its target's owner, and the volume tween was given the same
  // id.
  tweener.releaseOwner(obj->ownerId());
  EXPECT_FALSE(tweener.active(a));
  EXPECT_FALSE(tweener.active(b));
  EXPECT_FALSE(tweener.active(v));
  at(2000);
  EXPECT_DOUBLE_EQ(obj->x, 50);
  EXPECT_DOUBLE_EQ(other->x, 50);
  EXPECT_DOUBLE_EQ(mixer.globalVolume(), 0.5);
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, FadeToZeroHidesAtTheEndAndFadeFromZeroShowsAtTheStart) {
  tweener.to(*obj, {{P::Alpha, {0}}}, over(1000));
  at(0);
  // Hiding belongs to the completing step, so the object is still shown when it is almost
  // transparent.
  at(999);
  EXPECT_TRUE(obj->visible);
  at(1000);
  EXPECT_EQ(obj->alpha, 0);
  EXPECT_FALSE(obj->visible);

  tweener.to(*obj, {{P::Alpha, {1}}}, over(1000));
  // The first update of a fade from 0 to a higher alpha shows the object, here at an alpha of
  // about 0.001.
  at(1001);
  EXPECT_TRUE(obj->visible);

  // A fade cut short never reaches 0, so it leaves the object shown.
  tweener.to(*other, {{P::Alpha, {0}}}, over(1000));
  at(1500);
  // Alpha is 1 - 0.499 = 0.501 at this point.
  tweener.to(*other, {{P::Alpha, {1}}}, over(100));
  at(3000);
  EXPECT_TRUE(other->visible);
  EXPECT_EQ(other->alpha, 1);
}

TEST_F(TweenTest, TintAndBrightnessWriteTheColourTransform) {
  TweenOptions red = over(1000);
  red.tintColor = 0xFF0000;
  tweener.to(*obj, {{P::Tint, {1}}}, red);
  at(0);
  at(500);
  expectTransform(obj->colorTransform, ColorTransform::tint(0xFF0000, 0.5));
  at(1000);
  expectTransform(obj->colorTransform, ColorTransform::tint(0xFF0000, 1));

  // Removal: amount 0 of the default colour undoes the red tint smoothly.
  tweener.to(*obj, {{P::Tint, {0}}}, over(1000));
  // Half-way from the full tint to no change, each field stands where a half tint puts it, so the
  // removal shows no other hue on its way.
  at(1500);
  expectTransform(obj->colorTransform, ColorTransform::tint(0xFF0000, 0.5));
  at(2000);
  EXPECT_TRUE(obj->colorTransform.identity());

  other->colorTransform = ColorTransform::brightness(-0.5);
  // The start is recognised as brightness -0.5, so a single amount runs to 0.5: it is 0 at half
  // time and 0.25 at three quarters.
  tweener.to(*other, {{P::Brightness, {0.5}}}, over(1000));
  at(2000);
  at(2500);
  EXPECT_TRUE(other->colorTransform.identity());  // through brightness 0, not a blend
  at(2750);
  expectTransform(other->colorTransform, ColorTransform::brightness(0.25));
}

TEST_F(TweenTest, BrightnessTakesTheColourTransformOverFromATint) {
  TweenOptions red = over(1000);
  red.tintColor = 0xFF0000;
  const TweenId tint = tweener.to(*obj, {{P::Tint, {1}}}, noting(red, "tint"));
  at(0);
  at(500);
  // Both properties write the same transform, so the tint ends at once, half done, and the next
  // update starts from the transform it left.
  tweener.to(*obj, {{P::Brightness, {1}}}, over(1000));
  at(500);
  EXPECT_FALSE(tweener.active(tint));
  at(1500);
  expectTransform(obj->colorTransform, ColorTransform::brightness(1));
  EXPECT_TRUE(log.empty());
}

TEST_F(TweenTest, VolumeTweenMovesTheGlobalVolumeAndIsReplacedByTheNext) {
  const OwnerId owner = 7;
  const TweenId down = tweener.volumeTo(owner, {0}, noting(over(500), "down"));
  at(0);
  at(250);
  EXPECT_DOUBLE_EQ(mixer.globalVolume(), 0.5);
  ASSERT_FALSE(backend.log().empty());
  // The mixer's own value is not enough: the change must also have reached the backend, as its
  // latest call.
  EXPECT_EQ(backend.log().back().op, "global");
  EXPECT_DOUBLE_EQ(backend.log().back().volume, 0.5);

  // Another owner makes no difference, as there is one global volume. The fade stops at 0.5 and
  // this one rises from there, giving 0.75 at its half-way point.
  tweener.volumeTo(owner + 1, {1}, noting(over(500), "up"));
  at(250);
  EXPECT_FALSE(tweener.active(down));
  at(500);
  EXPECT_DOUBLE_EQ(mixer.globalVolume(), 0.75);
  at(750);
  EXPECT_EQ(mixer.globalVolume(), 1);
  EXPECT_EQ(log, std::vector<std::string>{"up"});
}

TEST_F(TweenTest, CompletionRunsOnceAfterTheFinalValuesAndMayChain) {
  int completions = 0;
  double xSeen = -1;
  TweenOptions o = over(1000);
  o.onComplete = [&] {
    ++completions;
    xSeen = obj->x;
    tweener.to(*obj, {{P::X, {0}}}, noting(over(1000), "back"));
  };
  tweener.to(*obj, {{P::X, {100}}}, o);
  at(0);
  at(1000);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(xSeen, 100);
  EXPECT_EQ(obj->x, 100);  // the chained tween starts at the next update
  // The clock has not moved, but this second update starts the chained tween, which reads x = 100.
  // It was made at 1000, so 1500 is its middle.
  at(1000);
  at(1500);
  EXPECT_DOUBLE_EQ(obj->x, 50);
  at(2000);
  at(5000);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(log, std::vector<std::string>{"back"});
}

TEST_F(TweenTest, CompletionMayCancelATweenDueInTheSameUpdate) {
  // Captured by reference, because the id exists only after the tween whose completion cancels it
  // has been made.
  TweenId second = 0;
  TweenOptions o = over(1000);
  o.onComplete = [&] {
    log.push_back("first");
    tweener.cancel(second);
  };
  tweener.to(*obj, {{P::X, {100}}}, o);
  second = tweener.to(*other, {{P::X, {100}}}, noting(over(1000), "second"));
  at(0);
  // Both are due. The first completes and cancels the second before its turn comes, so that one
  // neither steps nor logs.
  at(1000);
  EXPECT_EQ(log, std::vector<std::string>{"first"});
  EXPECT_FALSE(tweener.active(second));
}

TEST_F(TweenTest, FreedTargetsEndSilently) {
  const TweenId id = tweener.to(*obj, {{P::X, {100}}}, noting(over(1000), "freed"));
  at(0);
  obj.reset();
  // active() turns false as soon as the object is gone, before any update has dropped the entry.
  EXPECT_FALSE(tweener.active(id));
  at(1000);
  EXPECT_TRUE(log.empty());

  // A completion that frees another tweened object.
  auto third = std::make_shared<DisplayObject>();
  tweener.to(*third, {{P::X, {100}}}, noting(over(1000), "third"));
  TweenOptions o = over(500);
  // The tween on `other` is due in the same update, just after this one, and has to find its
  // target gone.
  o.onComplete = [&] { other.reset(); };
  tweener.to(*third, {{P::Y, {1}}}, o);
  tweener.to(*other, {{P::X, {100}}}, noting(over(500), "other"));
  at(1000);
  at(1500);
  at(2000);
  EXPECT_EQ(log, std::vector<std::string>{"third"});

  DisplayObject unowned;  // not held by a shared_ptr: nothing could tell when it is freed
  // The returned id 0 means that no tween was made.
  EXPECT_EQ(tweener.to(unowned, {{P::X, {1}}}, over(0)), 0u);
}

// Freeing an object releases its owner, as the runtime does; that release may arrive while the
// tweener is itself ending a tween whose completion held the object's last reference.
struct ReleasingObject : DisplayObject {
  explicit ReleasingObject(Tweener& t) : tweener(t) {}
  // The DisplayObject part is still alive in this body, so ownerId() can be read. Weak pointers to
  // the object have expired by now, which leaves the owner id as the way to find its tweens.
  ~ReleasingObject() override { tweener.releaseOwner(ownerId()); }
  Tweener& tweener;
};

TEST_F(TweenTest, EndingATweenMayFreeObjectsWhoseReleaseComesBack) {
  enum class End { Cancel, CancelAll, ReleaseOwner, Replaced, TargetFreed, Completed };
  for (End end : {End::Cancel, End::CancelAll, End::ReleaseOwner, End::Replaced, End::TargetFreed,
                  End::Completed}) {
    SCOPED_TRACE(static_cast<int>(end));
    // Declared before `held` so that it outlives that object, whose destructor calls into it.
    Tweener tw{clock, mixer};
    auto held = std::make_shared<ReleasingObject>(tw);
    auto carrier = std::make_shared<DisplayObject>();
    TweenOptions o = over(1000);
    // This completion does nothing but hold a reference. After held.reset() it is the last one, so
    // destroying the completion frees the object.
    o.onComplete = [keep = held] {};
    const TweenId carried = tw.to(*carrier, {{P::Alpha, {0}}}, std::move(o));
    // Made after the carrier's tween, so that their release lands on what follows it.
    const TweenId heldMove = tw.to(*held, {{P::X, {100}}}, over(5000));
    // It moves no object, so the release must find it by its owner alone.
    const TweenId heldVolume = tw.volumeTo(held->ownerId(), {0.5}, over(5000));
    held.reset();
    tw.update();
    switch (end) {
      case End::Cancel: tw.cancel(carried); break;
      case End::CancelAll: tw.cancelAll(*carrier); break;
      case End::ReleaseOwner: tw.releaseOwner(carrier->ownerId()); break;
      case End::Replaced: tw.to(*carrier, {{P::Alpha, {1}}}, over(1000)); break;
      // Nothing ends on this line; the update after the switch finds the target gone and drops the
      // tween.
      case End::TargetFreed: carrier.reset(); break;
      // The update below completes the tween, and the completion is destroyed after it has run.
      case End::Completed: clock.advance(1000); break;
    }
    tw.update();
    EXPECT_FALSE(tw.active(carried));
    EXPECT_FALSE(tw.active(heldMove));
    EXPECT_FALSE(tw.active(heldVolume));
  }
}

TEST_F(TweenTest, ZeroDurationSetsTheEndAtTheNextUpdateAndCompletes) {
  obj->x = 5;
  TweenOptions o = noting(over(0), "done");
  tweener.to(*obj, {{P::X, {100}}, {P::Alpha, {0}}, {P::ScaleX, {0}}}, o);
  // to() writes no values itself, not even for a zero duration.
  EXPECT_EQ(obj->x, 5);
  at(0);
  EXPECT_EQ(obj->x, 100);
  EXPECT_EQ(obj->scaleX, 0);
  EXPECT_FALSE(obj->visible);
  EXPECT_EQ(log, std::vector<std::string>{"done"});

  // The pop-in right after: the zero-length tween has set its values before this one starts.
  at(1000);
  tweener.to(*other, {{P::Alpha, {0}}, {P::ScaleX, {0}}}, over(0));
  // Both tweens start in the same update. One that has not started loses no track to a newer one,
  // so the first still sets alpha and scale to 0 and hides the object; this one then starts from 0
  // and shows it.
  tweener.to(*other, {{P::Alpha, {1}}, {P::ScaleX, {1}}}, over(1000));
  at(1000);
  EXPECT_TRUE(other->visible);
  at(1500);
  EXPECT_DOUBLE_EQ(other->alpha, 0.5);
  EXPECT_DOUBLE_EQ(other->scaleX, 0.5);
}

}  // namespace
}  // namespace rt
