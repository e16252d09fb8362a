/*
 * Rewrites premultiplied ARGB32 pixels in place: colour transforms, alpha scaling, and glow or
 * drop shadow filters. A colour transform takes each pixel to straight doubles and back, while
 * alpha scaling and filters work on the premultiplied values directly. For a filter, apply() has
 * blurredAlpha() copy the image's alpha into a member buffer and soften it with boxBlur(), then
 * blends the tinted result into the pixels. That buffer and its size belong to the FilterPass and
 * are overwritten by the next filter, so one object handles one image at a time.
 */
#include "runtime/render/effects.hpp"

#include <algorithm>
#include <cmath>

namespace rt::render {

namespace {

// Rounded to the nearest byte, halves up (as std::lround, without its call: a filter rounds
// every channel of every pixel it reaches).
std::uint8_t toByte(double v) {
  if (!(v > 0)) return 0;  // also NaN from a broken colour transform
  if (v >= 255) return 255;
  // Below 255 the cast truncates and the comparison adds at most 1, so 254.5 gives 255 and the
  // byte cannot wrap.
  const int whole = static_cast<int>(v);
  return static_cast<std::uint8_t>(whole + (v - whole >= 0.5));
}

struct Argb {
  double a, r, g, b;  // 0..255, straight
};

Argb unpremultiply(std::uint32_t p) {
  const double a = p >> 24;
  // Alpha 0 has no recoverable colour, and dividing by it would give infinity.
  if (a == 0) return {0, 0, 0, 0};
  const double k = 255.0 / a;
  return {a, ((p >> 16) & 0xFF) * k, ((p >> 8) & 0xFF) * k, (p & 0xFF) * k};
}

std::uint32_t premultiply(const Argb& c) {
  // Alpha is rounded first and the colours are scaled by that rounded value, so they match the
  // alpha actually stored.
  const std::uint8_t a = toByte(c.a);
  const double k = a / 255.0;
  return (static_cast<std::uint32_t>(a) << 24) | (std::uint32_t{toByte(c.r * k)} << 16) |
         (std::uint32_t{toByte(c.g * k)} << 8) | toByte(c.b * k);
}

}  // namespace

void applyColorTransform(const PixelView& px, const ColorTransform& ct) {
  if (px.empty()) return;
  // Fully transparent pixels stay so unless the alpha offset lifts them.
  const bool liftsTransparent = ct.alphaOff > 0;
  for (int y = 0; y < px.height; ++y) {
    std::uint32_t* row = px.row(y);
    for (int x = 0; x < px.width; ++x) {
      if ((row[x] >> 24) == 0 && !liftsTransparent) continue;
      const Argb c = unpremultiply(row[x]);
      // With an alpha offset of 128 and a red offset of 255, a transparent pixel becomes
      // 0x80800000.
      row[x] = premultiply({c.a * ct.alphaMul + ct.alphaOff, c.r * ct.redMul + ct.redOff,
                            c.g * ct.greenMul + ct.greenOff, c.b * ct.blueMul + ct.blueOff});
    }
  }
}

void scaleAlpha(const PixelView& px, double alpha) {
  if (px.empty() || alpha >= 1) return;
  // A factor of 256 stands for 1, so the division is a plain shift: alpha 0.5 gives 128 and turns
  // 255 into 127. NaN clears the image, as clamp01 makes it 0.
  const std::uint32_t k = static_cast<std::uint32_t>(std::lround(clamp01(alpha) * 256));
  for (int y = 0; y < px.height; ++y) {
    std::uint32_t* row = px.row(y);
    for (int x = 0; x < px.width; ++x) {
      const std::uint32_t p = row[x];
      // Two channels at a time: 0x00AA00GG and 0x00RR00BB.
      const std::uint32_t ag = (((p >> 8) & 0x00FF00FF) * k >> 8) & 0x00FF00FF;
      // A product is at most 255 * 256, which fits in 16 bits, so the lower channel never carries
      // into the upper one.
      const std::uint32_t rb = ((p & 0x00FF00FF) * k >> 8) & 0x00FF00FF;
      row[x] = (ag << 8) | rb;
    }
  }
}

// How far, in pixels, a filter may paint outside the shape. An inner glow only recolours existing
// pixels, hence 0. The shadow's angle is ignored in favour of its full distance: blurs 6 and 2
// with distance -4 give 10.
double filterReach(const Filter& f) {
  if (const auto* g = std::get_if<GlowFilter>(&f))
    return g->inner ? 0 : std::max(g->blurX, g->blurY);
  const auto& s = std::get<DropShadowFilter>(f);
  return std::max(s.blurX, s.blurY) + std::fabs(s.distance);
}

void FilterPass::boxBlur(int radius, bool horizontal) {
  if (radius <= 0) return;
  const int lines = horizontal ? h_ : w_, len = horizontal ? w_ : h_;
  const std::size_t step = horizontal ? 1 : static_cast<std::size_t>(w_);
  const int window = 2 * radius + 1;
  scratch_.resize(static_cast<std::size_t>(len));
  for (int line = 0; line < lines; ++line) {
    std::uint8_t* base = alpha_.data() + (horizontal ? static_cast<std::size_t>(line) * w_
                                                     : static_cast<std::size_t>(line));
    // The line is copied because the loop below overwrites it while the window still needs the
    // original values behind it.
    for (int i = 0; i < len; ++i) scratch_[i] = base[i * step];
    // Running sum over [i - radius, i + radius]; outside the image counts as transparent.
    int sum = 0;
    for (int i = 0; i <= std::min(radius, len - 1); ++i) sum += scratch_[i];
    for (int i = 0; i < len; ++i) {
      base[i * step] = static_cast<std::uint8_t>((sum + window / 2) / window);
      const int in = i + radius + 1, out = i - radius;
      if (in < len) sum += scratch_[in];
      if (out >= 0) sum -= scratch_[out];
    }
  }
}

void FilterPass::blurredAlpha(const PixelView& px, double blurX, double blurY) {
  w_ = px.width;
  h_ = px.height;
  alpha_.resize(static_cast<std::size_t>(w_) * h_);
  for (int y = 0; y < h_; ++y) {
    const std::uint32_t* row = px.row(y);
    for (int x = 0; x < w_; ++x) alpha_[static_cast<std::size_t>(y) * w_ + x] = row[x] >> 24;
  }
  // Two passes of half the blur width each: the spread is the blur width, the fall-off soft.
  const auto radiusOf = [](double blur) {
    // A blur of 8 gives radius 2, and one below 4 gives 0, which boxBlur() skips. The cap keeps
    // the window at 257 or less.
    return std::isfinite(blur) ? static_cast<int>(std::clamp(blur / 4, 0.0, 128.0)) : 0;
  };
  for (int pass = 0; pass < 2; ++pass) {
    boxBlur(radiusOf(blurX), true);
    boxBlur(radiusOf(blurY), false);
  }
}

void FilterPass::apply(const PixelView& px, const Filter& f) {
  if (px.empty()) return;
  std::uint32_t color;
  double alpha, strength, blurX, blurY;
  int dx = 0, dy = 0;
  bool inner = false;
  if (const auto* g = std::get_if<GlowFilter>(&f)) {
    color = g->color, alpha = g->alpha, strength = g->strength, blurX = g->blurX, blurY = g->blurY;
    inner = g->inner;
  } else {
    const auto& s = std::get<DropShadowFilter>(f);
    color = s.color, alpha = s.alpha, strength = s.strength, blurX = s.blurX, blurY = s.blurY;
    const double rad = s.angleDeg * M_PI / 180;
    if (std::isfinite(rad) && std::isfinite(s.distance)) {
      // Distance 4 at 45 degrees gives an offset of 3, 3. A glow keeps 0, 0.
      dx = static_cast<int>(std::lround(s.distance * std::cos(rad)));
      dy = static_cast<int>(std::lround(s.distance * std::sin(rad)));
    }
  }
  alpha = clamp01(alpha);
  // Tested before the blur, the costly step. A NaN alpha has already become 0 and also ends here.
  if (!std::isfinite(strength) || strength <= 0 || alpha <= 0) return;
  // From here on the shape is read from the blurred copy, so overwriting pixels below cannot
  // affect later ones.
  blurredAlpha(px, blurX, blurY);

  const double cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
  for (int y = 0; y < h_; ++y) {
    std::uint32_t* row = px.row(y);
    for (int x = 0; x < w_; ++x) {
      const std::uint32_t p = row[x];
      if (!inner) {
        // Nothing to add where the pixel is opaque or the blurred shape does not reach.
        const int sx = x - dx, sy = y - dy;
        if ((p >> 24) == 0xFF || sx < 0 || sy < 0 || sx >= w_ || sy >= h_ ||
            alpha_[static_cast<std::size_t>(sy) * w_ + sx] == 0)
          continue;
      }
      const double da = (p >> 24) / 255.0;
      const double dr = (p >> 16) & 0xFF, dg = (p >> 8) & 0xFF, db = p & 0xFF;
      if (inner) {
        if (da == 0) continue;
        // The glow colour over the inside, strongest where the blurred edge lets in least.
        const double blurred = alpha_[static_cast<std::size_t>(y) * w_ + x] / 255.0;
        // With strength 1 and alpha 1, a pixel whose blurred alpha is 0.5 takes half the glow
        // colour, and one deep inside at 1 takes none.
        const double ga = clamp01((1 - blurred) * strength) * alpha;
        // The pixel's own alpha is kept, so the outline does not change; the glow colour is
        // multiplied by it to stay premultiplied.
        row[x] = (p & 0xFF000000) |
                 (std::uint32_t{toByte(cr * ga * da + dr * (1 - ga))} << 16) |
                 (std::uint32_t{toByte(cg * ga * da + dg * (1 - ga))} << 8) |
                 toByte(cb * ga * da + db * (1 - ga));
        continue;
      }
      if (da >= 1) continue;
      const int sx = x - dx, sy = y - dy;
      if (sx < 0 || sy < 0 || sx >= w_ || sy >= h_) continue;
      // Strength is applied before the clamp and alpha after it, so a high strength hardens the
      // edge but never exceeds the filter's alpha.
      const double sa =
          clamp01(alpha_[static_cast<std::size_t>(sy) * w_ + sx] / 255.0 * strength) * alpha;
      if (sa <= 0) continue;
      // The shadow under what is there: dst + shadow * (1 - dst alpha), premultiplied.
      const double k = sa * (1 - da);
      row[x] = (std::uint32_t{toByte((da + k) * 255)} << 24) |
               (std::uint32_t{toByte(dr + cr * k)} << 16) | (std::uint32_t{toByte(dg + cg * k)} << 8) |
               toByte(db + cb * k);
    }
  }
}

}  // namespace rt::render
