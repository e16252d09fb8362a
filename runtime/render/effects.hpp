#pragma once
#include <cstdint>
#include <vector>

#include "runtime/display.hpp"
#include "runtime/render/cairo_util.hpp"

namespace rt::render {

// Pixel passes over an object's group image (premultiplied ARGB32), applied before the group
// is composited onto the stage.

// c -> c * multiplier + offset on the straight (non-premultiplied) colour, alpha likewise.
void applyColorTransform(const PixelView& px, const ColorTransform& ct);

// Multiplies every pixel by `alpha` (0..1).
void scaleAlpha(const PixelView& px, double alpha);

// How far beyond the object's drawing a filter paints, in pixels.
double filterReach(const Filter& f);

// Glow and drop shadow: a blurred, tinted copy of the group's alpha drawn under it (or, for an
// inner glow, over its inside edges). A two-pass box blur stands in for a gaussian.
class FilterPass {
 public:
  void apply(const PixelView& px, const Filter& f);

 private:
  void blurredAlpha(const PixelView& px, double blurX, double blurY);
  void boxBlur(int radius, bool horizontal);
  std::vector<std::uint8_t> alpha_, scratch_;  // kept between frames to avoid reallocating
  int w_ = 0, h_ = 0;
};

}  // namespace rt::render
