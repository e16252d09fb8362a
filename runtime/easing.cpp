#include "runtime/easing.hpp"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace rt {

namespace {

enum class Shape { In, Out, InOut };

// The out and in-out forms are built from the in form: out mirrors it through the centre,
// in-out runs the in form over the first half and the out form over the second.
template <typename In>
double shaped(Shape shape, double t, In in) {
  switch (shape) {
    case Shape::In: return in(t);
    case Shape::Out: return 1 - in(1 - t);
    case Shape::InOut: return t < 0.5 ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
  }
  return t;
}

double power(Shape shape, double t, int n) {
  return shaped(shape, t, [n](double x) { return std::pow(x, n); });
}

double sine(Shape shape, double t) {
  return shaped(shape, t, [](double x) { return 1 - std::cos(x * std::numbers::pi / 2); });
}

// Exactly 0 at 0 comes from the clamp in ease(); the curve itself starts at 2^-10.
double expo(Shape shape, double t) {
  return shaped(shape, t, [](double x) { return std::exp2(10 * x - 10); });
}

double back(Shape shape, double t, double s) {
  // The in-out form swings further on each half so that its overshoot matches the others'.
  if (shape == Shape::InOut) s *= 1.525;
  return shaped(shape, t, [s](double x) { return x * x * ((s + 1) * x - s); });
}

constexpr std::array<std::pair<std::string_view, Ease>, 22> kNames{{
    {"linear", Ease::Linear},
    {"quadIn", Ease::QuadIn},       {"quadOut", Ease::QuadOut},   {"quadInOut", Ease::QuadInOut},
    {"cubicIn", Ease::CubicIn},     {"cubicOut", Ease::CubicOut}, {"cubicInOut", Ease::CubicInOut},
    {"quartIn", Ease::QuartIn},     {"quartOut", Ease::QuartOut}, {"quartInOut", Ease::QuartInOut},
    {"quintIn", Ease::QuintIn},     {"quintOut", Ease::QuintOut}, {"quintInOut", Ease::QuintInOut},
    {"sineIn", Ease::SineIn},       {"sineOut", Ease::SineOut},   {"sineInOut", Ease::SineInOut},
    {"expoIn", Ease::ExpoIn},       {"expoOut", Ease::ExpoOut},   {"expoInOut", Ease::ExpoInOut},
    {"backIn", Ease::BackIn},       {"backOut", Ease::BackOut},   {"backInOut", Ease::BackInOut},
}};

}  // namespace

double ease(Ease curve, double t, double overshoot) {
  if (!(t > 0)) return 0;  // also NaN
  if (t >= 1) return 1;
  switch (curve) {
    case Ease::Linear: return t;
    case Ease::QuadIn: return power(Shape::In, t, 2);
    case Ease::QuadOut: return power(Shape::Out, t, 2);
    case Ease::QuadInOut: return power(Shape::InOut, t, 2);
    case Ease::CubicIn: return power(Shape::In, t, 3);
    case Ease::CubicOut: return power(Shape::Out, t, 3);
    case Ease::CubicInOut: return power(Shape::InOut, t, 3);
    case Ease::QuartIn: return power(Shape::In, t, 4);
    case Ease::QuartOut: return power(Shape::Out, t, 4);
    case Ease::QuartInOut: return power(Shape::InOut, t, 4);
    case Ease::QuintIn: return power(Shape::In, t, 5);
    case Ease::QuintOut: return power(Shape::Out, t, 5);
    case Ease::QuintInOut: return power(Shape::InOut, t, 5);
    case Ease::SineIn: return sine(Shape::In, t);
    case Ease::SineOut: return sine(Shape::Out, t);
    case Ease::SineInOut: return sine(Shape::InOut, t);
    case Ease::ExpoIn: return expo(Shape::In, t);
    case Ease::ExpoOut: return expo(Shape::Out, t);
    case Ease::ExpoInOut: return expo(Shape::InOut, t);
    case Ease::BackIn: return back(Shape::In, t, overshoot);
    case Ease::BackOut: return back(Shape::Out, t, overshoot);
    case Ease::BackInOut: return back(Shape::InOut, t, overshoot);
  }
  return t;
}

std::optional<Ease> easeFromName(std::string_view name) {
  for (const auto& [n, e] : kNames)
    if (n == name) return e;
  return std::nullopt;
}

}  // namespace rt
