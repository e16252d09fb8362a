/*
 * Computes multipliers and offsets that, applied as channel * multiplier + offset, blend a picture
 * towards a colour, white or black.
 */
#include "runtime/color_transform.hpp"

#include <algorithm>

namespace rt {


ColorTransform ColorTransform::tint(std::uint32_t color, double amount) {
  ColorTransform t;
  t.redMul = t.greenMul = t.blueMul = 1 - amount;
  // Tinting by 0.25 towards red 200 gives multiplier 0.75 and offset 50, so 200 stays 200.
  t.redOff = ((color >> 16) & 0xFF) * amount;
  t.greenOff = ((color >> 8) & 0xFF) * amount;
  t.blueOff = (color & 0xFF) * amount;
  return t;
}

ColorTransform ColorTransform::brightness(double amount) {
  ColorTransform t;
  amount = std::clamp(amount, -1.0, 1.0);
  if (amount > 0) {
    t.redMul = t.greenMul = t.blueMul = 1 - amount;
    t.redOff = t.greenOff = t.blueOff = 255 * amount;
  } else {
    t.redMul = t.greenMul = t.blueMul = 1 + amount;
  }
  return t;
}

}  // namespace rt
