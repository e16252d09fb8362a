/*
 * Stores a picture as rows of ARGB words and reads, fills and composites them. Coordinates outside
 * a picture are skipped pixel by pixel, so a rectangle may hang over an edge. Writes raise
 * version_, so a holder can notice a change by comparing numbers.
 */
#include "runtime/bitmap.hpp"

#include <algorithm>
#include <cmath>

namespace rt {


BitmapData::BitmapData(int width, int height, std::uint32_t fill)
    : w_(std::max(0, width)), h_(std::max(0, height)),
      px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), fill) {}

std::uint32_t BitmapData::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  return px_[static_cast<std::size_t>(y) * w_ + x];
}

void BitmapData::setPixel(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[static_cast<std::size_t>(y) * w_ + x] = argb;
  ++version_;
}

void BitmapData::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
  for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(w_, x + w); ++i)
      px_[static_cast<std::size_t>(j) * w_ + i] = argb;
  ++version_;
}

namespace {
std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  // Colours are weighted by alpha, then divided by the resulting alpha, since the result is not
  // premultiplied either. 0x80FF0000 over 0xFF0000FF gives oa = 1, red 128 and blue 127:
  // 0xFF80007F.
  const double sa = (src >> 24) / 255.0, da = (dst >> 24) / 255.0;
  const double oa = sa + da * (1 - sa);
  // With both pixels fully transparent the division below would be 0 / 0.
  if (oa <= 0) return 0;
  auto ch = [&](int shift) {
    const double s = ((src >> shift) & 0xFF), d = ((dst >> shift) & 0xFF);
    return static_cast<std::uint32_t>(std::lround((s * sa + d * da * (1 - sa)) / oa)) & 0xFF;
  };
  return (static_cast<std::uint32_t>(std::lround(oa * 255)) << 24) | (ch(16) << 16) |
         (ch(8) << 8) | ch(0);
}
}  // namespace

void BitmapData::copyPixels(const BitmapData& src, int sx, int sy, int w, int h, int dx, int dy,
                            const BitmapData* alphaSource, int ax, int ay, bool mergeAlpha) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const int srcX = sx + i, srcY = sy + j, dstX = dx + i, dstY = dy + j;
      if (srcX < 0 || srcY < 0 || srcX >= src.w_ || srcY >= src.h_) continue;
      if (dstX < 0 || dstY < 0 || dstX >= w_ || dstY >= h_) continue;
      std::uint32_t p = src.pixel(srcX, srcY);
      if (alphaSource) {
        // The mask scales the pixel's own alpha: 128 under a mask of 128 gives 16384 / 255 = 64.
        // Beyond the mask's edges pixel() gives 0, so those pixels become transparent.
        const std::uint32_t a = ((p >> 24) * (alphaSource->pixel(ax + i, ay + j) >> 24)) / 255;
        p = (a << 24) | (p & 0xFFFFFF);
      }
      std::uint32_t& d = px_[static_cast<std::size_t>(dstY) * w_ + dstX];
      d = mergeAlpha ? over(p, d) : p;
    }
  }
  ++version_;
}

Rect Bitmap::localBounds() const {
  if (!data) return {};
  return {0, 0, static_cast<double>(data->width()), static_cast<double>(data->height())};
}

}  // namespace rt
