#pragma once
#include <optional>
#include <string_view>

namespace rt {

// The easing curves of tweens: each maps the elapsed fraction of a tween to the fraction of the
// way its value has moved.
enum class Ease {
  Linear,
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  QuartIn, QuartOut, QuartInOut,
  QuintIn, QuintOut, QuintInOut,
  SineIn, SineOut, SineInOut,
  ExpoIn, ExpoOut, ExpoInOut,
  BackIn, BackOut, BackInOut
};

// t is clamped into [0,1] (NaN counts as 0); every curve gives exactly 0 at 0 and 1 at 1.
// `overshoot` is how far the Back curves swing past their ends (0: no swing).
double ease(Ease curve, double t, double overshoot = 1.70158);

// "linear", "quadIn", "quadOut", "quadInOut", ... "backInOut"; exact spelling only.
std::optional<Ease> easeFromName(std::string_view name);

}  // namespace rt
