/*
 * Plain values describing colour changes and filters, where a Filter holds one of the two filter
 * kinds at a time.
 */
#pragma once
#include <cstdint>
#include <variant>

namespace rt {

// Multipliers are factors with 1 as neutral, while tint and brightness fill the offsets on a
// channel's 0..255 scale.
struct ColorTransform {
  double redMul = 1, greenMul = 1, blueMul = 1, alphaMul = 1;
  double redOff = 0, greenOff = 0, blueOff = 0, alphaOff = 0;
  static ColorTransform tint(std::uint32_t color, double amount);  // amount 0..1
  static ColorTransform brightness(double amount);                 // -1..1
  // The comparison is exact, so a multiplier that rounding leaves slightly off 1 counts as a
  // change.
  bool identity() const {
    return redMul == 1 && greenMul == 1 && blueMul == 1 && alphaMul == 1 && redOff == 0 &&
           greenOff == 0 && blueOff == 0 && alphaOff == 0;
  }
};

struct GlowFilter {
  std::uint32_t color = 0xFF0000;
  double alpha = 1, blurX = 6, blurY = 6, strength = 2;
  bool inner = false;
};
struct DropShadowFilter {
  double distance = 4, angleDeg = 45;
  std::uint32_t color = 0;
  double alpha = 1, blurX = 4, blurY = 4, strength = 1;
};
using Filter = std::variant<GlowFilter, DropShadowFilter>;

}  // namespace rt
