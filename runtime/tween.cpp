/*
 * Moves numbers, colour transforms and the global volume along curves as the clock advances. to()
 * and volumeTo() turn targets into tracks, and add() stores them. update() steps the stored
 * tweens: the first step at or after the start time calls begin(), which reads start values and
 * builds curves, and apply() then writes the eased values. takeOver() strips rival tracks from
 * running tweens. Destroying a tween may free objects held by its completion, and their release
 * can call back in here, so tweens leave the map by extraction and are looked up again by id.
 */
#include "runtime/tween.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <utility>

#include "runtime/clock.hpp"
#include "runtime/display.hpp"
#include "runtime/sound.hpp"

namespace rt {

namespace {

bool isColour(TweenProperty p) { return p == TweenProperty::Tint || p == TweenProperty::Brightness; }

// Two tracks fight over one value when they drive the same property, both the colour transform,
// or both the global volume (an empty property).
bool sameSlot(const std::optional<TweenProperty>& a, const std::optional<TweenProperty>& b) {
  // Two empty properties are both the volume and match; one empty property matches no object
  // property.
  if (!a || !b) return !a && !b;
  return *a == *b || (isColour(*a) && isColour(*b));
}

// The number a property drives; colours have none.
Watched<double> DisplayObject::*numberOf(TweenProperty p) {
  switch (p) {
    case TweenProperty::X: return &DisplayObject::x;
    case TweenProperty::Y: return &DisplayObject::y;
    case TweenProperty::ScaleX: return &DisplayObject::scaleX;
    case TweenProperty::ScaleY: return &DisplayObject::scaleY;
    case TweenProperty::Rotation: return &DisplayObject::rotation;
    case TweenProperty::SkewX: return &DisplayObject::skewX;
    case TweenProperty::SkewY: return &DisplayObject::skewY;
    case TweenProperty::Alpha: return &DisplayObject::alpha;
    case TweenProperty::Tint:
    case TweenProperty::Brightness: break;
  }
  // Callers test isColour() first, since this null member pointer must not be used.
  return nullptr;
}

ColorTransform colourAt(TweenProperty p, std::uint32_t tintColor, double amount) {
  return p == TweenProperty::Tint ? ColorTransform::tint(tintColor, amount)
                                  : ColorTransform::brightness(amount);
}

constexpr std::size_t kFields = 8;
using Fields = std::array<double, kFields>;

// The order of the eight fields is shared with transformOf(); change both together.
Fields fieldsOf(const ColorTransform& c) {
  return {c.redMul, c.greenMul, c.blueMul, c.alphaMul, c.redOff, c.greenOff, c.blueOff, c.alphaOff};
}

ColorTransform transformOf(const Fields& f) {
  ColorTransform c;
  c.redMul = f[0], c.greenMul = f[1], c.blueMul = f[2], c.alphaMul = f[3];
  c.redOff = f[4], c.greenOff = f[5], c.blueOff = f[6], c.alphaOff = f[7];
  return c;
}

// The amount of `p` that `c` is, when it is one (no colour change is amount 0 of either).
std::optional<double> amountIn(TweenProperty p, std::uint32_t tintColor, const ColorTransform& c) {
  // Guesses the amount from red alone, then checks all eight fields against it. For brightness, a
  // redMul of 0.5 means 0.5 when redOff is above 0 and -0.5 otherwise.
  const double amount = p == TweenProperty::Tint || c.redOff > 0 ? 1 - c.redMul : c.redMul - 1;
  const Fields expected = fieldsOf(colourAt(p, tintColor, amount)), actual = fieldsOf(c);
  for (std::size_t i = 0; i < kFields; ++i)
    if (std::abs(expected[i] - actual[i]) > 1e-6) return std::nullopt;
  return amount;
}

// The value at eased time `e` of a smooth curve through `keys`, evenly spaced in eased time.
// Beyond 0..1 (curves that overshoot) the end segments carry on.
double curveAt(const std::vector<double>& keys, double e) {
  // Returns the last key itself, so a finished tween lands exactly on its target with no rounding.
  // `keys` needs at least two entries: through() adds the start, and addTrack() refuses empty
  // values.
  if (e == 1) return keys.back();
  const std::size_t segments = keys.size() - 1;
  if (segments == 1) return keys[0] + (keys[1] - keys[0]) * e;
  const double pos = e * static_cast<double>(segments);
  // With four keys, e = 0.5 gives pos 1.5, so k is 1 and f 0.5. A negative pos stays in segment 0
  // with a negative f, and one past the end stays in the last segment with f above 1.
  const std::size_t k = pos > 0 ? std::min(segments - 1, static_cast<std::size_t>(pos)) : 0;
  const double f = pos - static_cast<double>(k);
  // Catmull-Rom slopes; at the ends, the slope of the end segment.
  const auto slope = [&](std::size_t i) {
    if (i == 0) return keys[1] - keys[0];
    if (i == segments) return keys[i] - keys[i - 1];
    return (keys[i + 1] - keys[i - 1]) / 2;
  };
  const double f2 = f * f, f3 = f2 * f;
  // At f = 0 this is keys[k] and at f = 1 keys[k + 1]. Neighbouring segments use the same slope at
  // their shared key, so there is no corner.
  return (2 * f3 - 3 * f2 + 1) * keys[k] + (f3 - 2 * f2 + f) * slope(k) +
         (-2 * f3 + 3 * f2) * keys[k + 1] + (f3 - f2) * slope(k + 1);
}

std::vector<double> through(double start, const std::vector<double>& values) {
  std::vector<double> keys{start};
  keys.insert(keys.end(), values.begin(), values.end());
  return keys;
}

// Later targets of one property win over earlier ones; targets without values drive nothing.
template <class Track>
void addTrack(std::vector<Track>& tracks, std::optional<TweenProperty> property,
              std::vector<double> values) {
  if (values.empty()) return;
  // Tint and brightness share a slot, so of the two in one call the later remains.
  std::erase_if(tracks, [&](const Track& t) { return sameSlot(t.property, property); });
  tracks.push_back(Track{property, std::move(values), {}});
}

}  // namespace

Tweener::Tweener(const Clock& clock, Mixer& mixer) : clock_(clock), mixer_(mixer) {}

TweenId Tweener::to(DisplayObject& target, std::vector<TweenTarget> props, TweenOptions options) {
  return to(target.ownerId(), target, std::move(props), std::move(options));
}

TweenId Tweener::to(OwnerId owner, DisplayObject& target, std::vector<TweenTarget> props,
                    TweenOptions options) {
  Tween t;
  t.target = target.weak_from_this();
  if (t.target.expired()) return 0;  // nothing would tell us when it is freed
  t.owner = owner;
  // Kept beside the weak pointer because that has already expired when the object's destructor
  // reports its release.
  t.targetOwner = target.ownerId();
  for (TweenTarget& p : props) addTrack(t.tracks, p.property, std::move(p.values));
  t.options = std::move(options);
  return add(std::move(t));
}

TweenId Tweener::volumeTo(OwnerId owner, std::vector<double> values, TweenOptions options) {
  Tween t;
  t.volume = true;
  t.owner = owner;
  addTrack(t.tracks, std::nullopt, std::move(values));
  t.options = std::move(options);
  return add(std::move(t));
}

TweenId Tweener::add(Tween tween) {
  const double delay = tween.options.delayMs > 0 ? tween.options.delayMs : 0;  // also NaN
  // Time counts from here, not from the first update: made at 500 with a duration of 1000 and
  // first stepped at 600, a tween begins at progress 0.1.
  tween.startMs = clock_.nowMs() + delay;
  const TweenId id = nextId_++;
  tweens_.emplace(id, std::move(tween));
  if (delay == 0) takeOver(id);  // so a tween replaced now never completes in the next update
  return id;
}

// Extraction unlinks the entry before its completion is destroyed, so a release coming back from
// there meets a whole map. An unknown id does nothing.
void Tweener::cancel(TweenId id) { tweens_.extract(id); }

void Tweener::cancelAll(DisplayObject& target) {
  const std::weak_ptr<DisplayObject> object = target.weak_from_this();
  if (object.expired()) return;
  removeWhere([&](TweenId, const Tween& t) {
    // Neither pointer ordering before the other means they share one owner. This also works for
    // targets that have expired.
    return !t.volume && !t.target.owner_before(object) && !object.owner_before(t.target);
  });
}

void Tweener::releaseOwner(OwnerId owner) {
  removeWhere([owner](TweenId, const Tween& t) {
    // Ends what the owner started and also what others started on the owner's object.
    return t.owner == owner || (!t.volume && t.targetOwner == owner);
  });
}

bool Tweener::active(TweenId id) const {
  const auto it = tweens_.find(id);
  // A freed target counts as ended although its entry stays until a later step drops it.
  return it != tweens_.end() && (it->second.volume || !it->second.target.expired());
}

void Tweener::update() {
  // Tweens started from completions wait for the next update.
  std::vector<TweenId> due;
  due.reserve(tweens_.size());
  // Ids are copied because a step may add or remove entries; step() looks each one up and skips
  // those that are gone.
  for (const auto& entry : tweens_) due.push_back(entry.first);
  const double now = clock_.nowMs();
  for (TweenId id : due) step(id, now);
}

void Tweener::step(TweenId id, double nowMs) {
  auto it = tweens_.find(id);
  if (it == tweens_.end() || nowMs < it->second.startMs) return;
  // Holds the object for the whole step, so that ending other tweens in begin() can't free it
  // midway.
  std::shared_ptr<DisplayObject> target = it->second.target.lock();
  if (!it->second.volume && !target) {
    tweens_.extract(it);
    return;
  }
  if (!it->second.started) {
    begin(id, target.get());
    it = tweens_.find(id);  // the tweens that starting ended may have released this one
    if (it == tweens_.end()) return;
  }
  Tween& t = it->second;
  const double duration = t.options.durationMs;
  // A zero or negative duration also gives 1, so such a tween starts and completes in one step.
  const double progress = duration > 0 ? (nowMs - t.startMs) / duration : 1;  // NaN: at once
  if (progress < 1) {
    apply(t, target.get(), ease(t.options.ease, progress, t.options.overshoot));
    return;
  }
  // The end is applied as exactly 1, whatever the easing function would return there.
  apply(t, target.get(), 1);
  for (const Track& track : t.tracks)
    if (track.property == TweenProperty::Alpha && track.values.back() <= 0) target->visible = false;
  // The completion is moved out before the entry goes, as `t` dangles after that. It runs last,
  // when the tween is inactive and this step's hold on the object is released, so it may start,
  // cancel or free things.
  auto done = std::exchange(t.options.onComplete, nullptr);
  tweens_.extract(it);
  target.reset();
  if (done) done();
}

// The step after this must find the tween again by id, because takeOver() at the end may remove
// it.
void Tweener::begin(TweenId id, DisplayObject* target) {
  Tween& t = tweens_.at(id);
  t.started = true;
  const std::uint32_t tintColor = t.options.tintColor;
  for (Track& track : t.tracks) {
    if (!track.property) {
      track.curves = {through(mixer_.globalVolume(), track.values)};
      continue;
    }
    const TweenProperty p = *track.property;
    if (!isColour(p)) {
      const double start = target->*numberOf(p);
      track.curves = {through(start, track.values)};
      // Shows the object only when it fades up from 0 or below to some value above 0; a fade that
      // starts higher leaves `visible` alone.
      if (p == TweenProperty::Alpha && start <= 0 &&
          std::any_of(track.values.begin(), track.values.end(), [](double v) { return v > 0; }))
        target->visible = true;
      continue;
    }
    if (const auto amount = amountIn(p, tintColor, target->colorTransform)) {
      track.curves = {through(*amount, track.values)};
      continue;
    }
    // A transform of another kind (another tint colour, a brightness under a tint) blends field
    // by field into the first keyframe.
    track.curves.assign(kFields, {});
    const auto addKey = [&](const ColorTransform& c) {
      const Fields f = fieldsOf(c);
      for (std::size_t i = 0; i < kFields; ++i) track.curves[i].push_back(f[i]);
    };
    // The current transform is the first key, followed by one per value: two values give eight
    // curves of three keys.
    addKey(target->colorTransform);
    for (double v : track.values) addKey(colourAt(p, tintColor, v));
  }
  takeOver(id);  // again: running tweens may have started since it was made
}

void Tweener::takeOver(TweenId id) {
  const Tween& t = tweens_.at(id);
  std::vector<TweenId> emptied;
  for (auto& [otherId, other] : tweens_) {
    // A tween that has not started keeps its tracks. So a zero-length tween made just before this
    // one still sets its values first.
    if (otherId == id || !other.started || other.volume != t.volume) continue;
    if (!t.volume && (t.target.owner_before(other.target) || other.target.owner_before(t.target)))
      continue;
    const std::size_t before = other.tracks.size();
    std::erase_if(other.tracks, [&](const Track& o) {
      return std::any_of(t.tracks.begin(), t.tracks.end(),
                         [&](const Track& n) { return sameSlot(o.property, n.property); });
    });
    // A tween made without any values has no tracks to lose, so it is not ended here and still
    // runs to its completion.
    if (other.tracks.empty() && before > 0) emptied.push_back(otherId);
  }
  // Removal waits until the loop is over, because destroying a completion may change the map.
  removeWhere([&](TweenId i, const Tween&) {
    return std::find(emptied.begin(), emptied.end(), i) != emptied.end();
  });
}

void Tweener::apply(const Tween& t, DisplayObject* target, double eased) {
  for (const Track& track : t.tracks) {
    if (!track.property) {
      mixer_.setGlobalVolume(curveAt(track.curves[0], eased));
    } else if (!isColour(*track.property)) {
      target->*numberOf(*track.property) = curveAt(track.curves[0], eased);
    } else if (track.curves.size() == 1) {
      // A single curve holds an amount, and the transform is rebuilt from it.
      target->colorTransform =
          colourAt(*track.property, t.options.tintColor, curveAt(track.curves[0], eased));
    } else {
      // Otherwise there are eight curves, one per field, as begin() laid them out.
      Fields f;
      for (std::size_t i = 0; i < kFields; ++i) f[i] = curveAt(track.curves[i], eased);
      target->colorTransform = transformOf(f);
    }
  }
}

void Tweener::removeWhere(const std::function<bool(TweenId, const Tween&)>& match) {
  std::vector<Tweens::node_type> taken;
  for (auto it = tweens_.begin(); it != tweens_.end();) {
    // Taken first, since extraction unlinks `it` from the map. `match` must not change the map.
    const auto next = std::next(it);
    if (match(it->first, it->second)) taken.push_back(tweens_.extract(it));
    it = next;
  }
}  // `taken` is destroyed only here, with the map whole again

}  // namespace rt
