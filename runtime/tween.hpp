#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/easing.hpp"
#include "runtime/owner.hpp"

namespace rt {

class Clock;
class DisplayObject;
class Mixer;

// Tint and Brightness both drive the object's colorTransform, so they count as one property
// when a new tween replaces a running one.
enum class TweenProperty { X, Y, ScaleX, ScaleY, Rotation, SkewX, SkewY, Alpha, Tint, Brightness };

// One value: where the property ends. Several: the property passes through each in order, on a
// smooth curve, evenly spaced in eased time, and ends on the last.
// Tint: amounts 0..1 of the tween's `tintColor` (0 removes any tint); Brightness: -1..1.
struct TweenTarget {
  TweenProperty property;
  std::vector<double> values;
};

struct TweenOptions {
  double durationMs = 500;
  Ease ease = Ease::Linear;
  double delayMs = 0;
  double overshoot = 1.70158;  // of the Back curves
  std::uint32_t tintColor = 0;
  std::function<void()> onComplete = {};
};

using TweenId = std::uint64_t;  // 0 is never a tween

// Property tweens of display objects and of the mixer's global volume, driven by the run's clock.
// Nothing moves by itself: update() runs once per frame.
//
// A tween takes its properties over from the running tweens of the same object when it starts:
// at once without a delay, else once the delay has passed (a running tween left with none ends
// without its completion). It reads its start values at the first update after that. An alpha tween that starts from 0 towards a visible
// value shows the object; one that ends at 0 hides it. Targets are held weakly: the tweens of a
// freed object end silently.
class Tweener {
 public:
  Tweener(const Clock& clock, Mixer& mixer);

  // `target` must be held by a shared_ptr; for any other object this returns 0 and does nothing.
  // The tween ends with its target and with `owner` (by default the target itself), whichever
  // goes first.
  TweenId to(DisplayObject& target, std::vector<TweenTarget> props, TweenOptions options);
  TweenId to(OwnerId owner, DisplayObject& target, std::vector<TweenTarget> props,
             TweenOptions options);
  TweenId volumeTo(OwnerId owner, std::vector<double> values, TweenOptions options);

  // These end tweens where they stand, without their completions.
  void cancel(TweenId id);
  void cancelAll(DisplayObject& target);  // waiting ones too
  void releaseOwner(OwnerId owner);       // its tweens, and those of the object of that ownerId()
  bool active(TweenId id) const;          // waiting or running, on a live target

  // Sets every due tween's values from the clock, in creation order; a tween that reaches its end
  // gets its final values and then its completion, which may start (for the next update), cancel
  // or release anything.
  void update();
  bool empty() const { return tweens_.empty(); }  // nothing waits or runs

 private:
  struct Track {
    std::optional<TweenProperty> property;  // empty: the global volume
    std::vector<double> values;
    // Keyframes, from the start value on, read when the tween starts: one curve for a number;
    // for a colour change that starts from a transform of another kind, one per transform field.
    std::vector<std::vector<double>> curves;
  };
  struct Tween {
    std::weak_ptr<DisplayObject> target;  // unused for the global volume
    bool volume = false;
    OwnerId owner = kNoOwner;
    OwnerId targetOwner = kNoOwner;  // the target's own id
    double startMs = 0;
    TweenOptions options;
    std::vector<Track> tracks;
    bool started = false;
  };
  using Tweens = std::map<TweenId, Tween>;  // ids grow: map order is creation order

  TweenId add(Tween tween);
  void step(TweenId id, double nowMs);
  void begin(TweenId id, DisplayObject* target);
  // Removes the properties of tween `id` from the running tweens of the same target; those left
  // with none end without their completions.
  void takeOver(TweenId id);
  void apply(const Tween& tween, DisplayObject* target, double eased);
  // Takes matching tweens out before they are destroyed, as destroying a completion may free
  // objects whose release comes back here.
  void removeWhere(const std::function<bool(TweenId, const Tween&)>& match);

  const Clock& clock_;
  Mixer& mixer_;
  TweenId nextId_ = 1;
  Tweens tweens_;
};

}  // namespace rt
