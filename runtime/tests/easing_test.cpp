#include "runtime/easing.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string_view>
#include <vector>

namespace rt {
namespace {

struct Curve {
  Ease ease;
  std::array<double, 3> at;  // values at t = 0.25, 0.5, 0.75, worked out by hand
};

// Pinned from the closed forms: x^n for the power curves, 1 - cos(x*pi/2) for sine, 2^(10x-10)
// for expo and x^2 * (2.70158x - 1.70158) for back; out = 1 - in(1 - t) and in-out runs both
// halves at double speed (back in-out with the overshoot times 1.525).
const std::vector<Curve> kCurves = {
    {Ease::Linear, {0.25, 0.5, 0.75}},
    {Ease::QuadIn, {0.0625, 0.25, 0.5625}},
    {Ease::QuadOut, {0.4375, 0.75, 0.9375}},
    {Ease::QuadInOut, {0.125, 0.5, 0.875}},
    {Ease::CubicIn, {0.015625, 0.125, 0.421875}},
    {Ease::CubicOut, {0.578125, 0.875, 0.984375}},
    {Ease::CubicInOut, {0.0625, 0.5, 0.9375}},
    {Ease::QuartIn, {0.00390625, 0.0625, 0.31640625}},
    {Ease::QuartOut, {0.68359375, 0.9375, 0.99609375}},
    {Ease::QuartInOut, {0.03125, 0.5, 0.96875}},
    {Ease::QuintIn, {0.0009765625, 0.03125, 0.2373046875}},
    {Ease::QuintOut, {0.7626953125, 0.96875, 0.9990234375}},
    {Ease::QuintInOut, {0.015625, 0.5, 0.984375}},
    {Ease::SineIn, {0.0761204674887, 0.2928932188135, 0.6173165676349}},
    {Ease::SineOut, {0.3826834323651, 0.7071067811865, 0.9238795325113}},
    {Ease::SineInOut, {0.1464466094067, 0.5, 0.8535533905933}},
    {Ease::ExpoIn, {0.0055242717280, 0.03125, 0.1767766952966}},
    {Ease::ExpoOut, {0.8232233047034, 0.96875, 0.9944757282720}},
    {Ease::ExpoInOut, {0.015625, 0.5, 0.984375}},
    {Ease::BackIn, {-0.0641365625, -0.0876975, 0.1825903125}},
    {Ease::BackOut, {0.8174096875, 1.0876975, 1.0641365625}},
    {Ease::BackInOut, {-0.09968184375, 0.5, 1.09968184375}},
};

TEST(Ease, EveryCurveHitsItsPinnedValuesAndEndsExactly) {
  for (const Curve& c : kCurves) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_EQ(ease(c.ease, 0.0), 0.0);
    EXPECT_NEAR(ease(c.ease, 0.25), c.at[0], 1e-10);
    EXPECT_NEAR(ease(c.ease, 0.5), c.at[1], 1e-10);
    EXPECT_NEAR(ease(c.ease, 0.75), c.at[2], 1e-10);
    EXPECT_EQ(ease(c.ease, 1.0), 1.0);
  }
}

TEST(Ease, TimeOutsideTheTweenIsClamped) {
  for (const Curve& c : kCurves) {
    SCOPED_TRACE(static_cast<int>(c.ease));
    EXPECT_EQ(ease(c.ease, -0.5), 0.0);
    EXPECT_EQ(ease(c.ease, 3.0), 1.0);
    EXPECT_EQ(ease(c.ease, std::nan("")), 0.0);
  }
}

TEST(Ease, ExpoIsExactlyZeroAtStartAndOneAtEndButMovesJustInside) {
  EXPECT_EQ(ease(Ease::ExpoIn, 0.0), 0.0);
  EXPECT_EQ(ease(Ease::ExpoOut, 1.0), 1.0);
  EXPECT_EQ(ease(Ease::ExpoInOut, 0.0), 0.0);
  EXPECT_EQ(ease(Ease::ExpoInOut, 1.0), 1.0);
  EXPECT_GT(ease(Ease::ExpoIn, 1e-9), 0.0);
  EXPECT_LT(ease(Ease::ExpoOut, 1 - 1e-9), 1.0);
}

// Every curve but back stays inside [0,1] and never moves backwards; a slip in one branch of an
// in-out form shows up here as a jump at the middle.
TEST(Ease, CurvesWithoutOvershootRiseSteadilyInsideTheRange) {
  for (const Curve& c : kCurves) {
    if (c.ease == Ease::BackIn || c.ease == Ease::BackOut || c.ease == Ease::BackInOut) continue;
    SCOPED_TRACE(static_cast<int>(c.ease));
    double last = 0;
    for (int i = 1; i <= 1000; ++i) {
      const double v = ease(c.ease, i / 1000.0);
      ASSERT_GE(v, last - 1e-12) << i;
      ASSERT_LE(v, 1.0) << i;
      ASSERT_LT(std::abs(v - last), 0.02) << i;  // no jump
      last = v;
    }
  }
}

TEST(Ease, BackSwingsPastItsEndsByTheOvershoot) {
  double minIn = 1, maxOut = 0, minInOut = 1, maxInOut = 0;
  for (int i = 1; i < 1000; ++i) {
    const double t = i / 1000.0;
    minIn = std::min(minIn, ease(Ease::BackIn, t));
    maxOut = std::max(maxOut, ease(Ease::BackOut, t));
    minInOut = std::min(minInOut, ease(Ease::BackInOut, t));
    maxInOut = std::max(maxInOut, ease(Ease::BackInOut, t));
  }
  // The default overshoot is chosen for a 10 % swing.
  EXPECT_NEAR(minIn, -0.1, 0.001);
  EXPECT_NEAR(maxOut, 1.1, 0.001);
  EXPECT_NEAR(minInOut, -0.1, 0.001);
  EXPECT_NEAR(maxInOut, 1.1, 0.001);

  // A larger overshoot swings further; none at all leaves the plain cubic.
  EXPECT_LT(ease(Ease::BackIn, 0.25, 3.0), ease(Ease::BackIn, 0.25));
  EXPECT_GT(ease(Ease::BackOut, 0.75, 3.0), ease(Ease::BackOut, 0.75));
  EXPECT_DOUBLE_EQ(ease(Ease::BackIn, 0.5, 0.0), 0.125);
  EXPECT_DOUBLE_EQ(ease(Ease::BackOut, 0.5, 0.0), 0.875);
  EXPECT_EQ(ease(Ease::BackIn, 1.0, 3.0), 1.0);
}

TEST(Ease, OvershootOnlyShapesBack) {
  EXPECT_EQ(ease(Ease::QuadIn, 0.5, 9.0), 0.25);
  EXPECT_EQ(ease(Ease::SineOut, 0.5, 9.0), ease(Ease::SineOut, 0.5));
}

TEST(EaseFromName, EveryCurveHasItsName) {
  const std::vector<std::pair<std::string_view, Ease>> names = {
      {"linear", Ease::Linear},       {"quadIn", Ease::QuadIn},       {"quadOut", Ease::QuadOut},
      {"quadInOut", Ease::QuadInOut}, {"cubicIn", Ease::CubicIn},     {"cubicOut", Ease::CubicOut},
      {"cubicInOut", Ease::CubicInOut}, {"quartIn", Ease::QuartIn},   {"quartOut", Ease::QuartOut},
      {"quartInOut", Ease::QuartInOut}, {"quintIn", Ease::QuintIn},   {"quintOut", Ease::QuintOut},
      {"quintInOut", Ease::QuintInOut}, {"sineIn", Ease::SineIn},     {"sineOut", Ease::SineOut},
      {"sineInOut", Ease::SineInOut}, {"expoIn", Ease::ExpoIn},       {"expoOut", Ease::ExpoOut},
      {"expoInOut", Ease::ExpoInOut}, {"backIn", Ease::BackIn},       {"backOut", Ease::BackOut},
      {"backInOut", Ease::BackInOut},
  };
  std::set<Ease> seen;
  for (const auto& [name, e] : names) {
    EXPECT_EQ(easeFromName(name), e) << name;
    seen.insert(e);
  }
  EXPECT_EQ(seen.size(), kCurves.size());  // every curve is reachable by a name
}

TEST(EaseFromName, OtherSpellingsAreUnknown) {
  for (std::string_view name : {"", "Linear", "quadin", "QuadIn", "quad", "backIn ", "elasticOut"})
    EXPECT_EQ(easeFromName(name), std::nullopt) << '"' << name << '"';
}

}  // namespace
}  // namespace rt
