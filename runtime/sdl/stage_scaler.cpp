/*
 * Writes a part of the stage's picture into its letterbox in the window, copying at equal size and
 * otherwise picking or blending stage pixels. The constructor works out one table for columns and
 * one for rows. windowArea searches these from changed stage pixels back to the window pixels that
 * read them, and its result is the area to hand to scale. Both rely on the same tables, or stale
 * pixels would remain around a change.
 */
#include "runtime/sdl/stage_scaler.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rt {

namespace {

const std::uint32_t* rowOf(const std::uint32_t* pixels, int stride, int y) {
  return reinterpret_cast<const std::uint32_t*>(reinterpret_cast<const unsigned char*>(pixels) +
                                                static_cast<std::ptrdiff_t>(y) * stride);
}

std::uint32_t* rowOf(std::uint32_t* pixels, int stride, int y) {
  return reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                          static_cast<std::ptrdiff_t>(y) * stride);
}

// a and b mixed with b weighing w out of 256, red and blue together, then green.
std::uint32_t blend(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  // The weights add up to 256, so the largest red and blue sum, 0xFF00FF * 256 = 0xFF00FF00, fits
  // in 32 bits and blue cannot carry into red. A w of 256 gives b exactly.
  const std::uint32_t v = 256 - w;
  const std::uint32_t rb = (((a & 0xFF00FF) * v + (b & 0xFF00FF) * w) >> 8) & 0xFF00FF;
  const std::uint32_t g = (((a & 0xFF00) * v + (b & 0xFF00) * w) >> 8) & 0xFF00;
  return rb | g;
}

}  // namespace

StageScaler::StageScaler(const Letterbox& box, Filter filter) : box_(box), filter_(filter) {
  // Returning with both tables empty avoids a division by zero and makes windowArea give nothing
  // and scale write nothing.
  if (box.w <= 0 || box.h <= 0 || box.stageW <= 0 || box.stageH <= 0) return;
  columns_ = taps(box.w, box.stageW, static_cast<double>(box.w) / box.stageW, filter);
  rows_ = taps(box.h, box.stageH, static_cast<double>(box.h) / box.stageH, filter);
}

std::vector<StageScaler::Tap> StageScaler::taps(int windowLength, int stageLength, double scale,
                                                Filter filter) {
  std::vector<Tap> out(windowLength);
  const int last = stageLength - 1;
  for (int i = 0; i < windowLength; ++i) {
    if (filter == Filter::Nearest) {
      const int s = std::clamp(static_cast<int>(std::floor((i + 0.5) / scale)), 0, last);
      out[i] = {s, s, 0};
      continue;
    }
    // The window pixel's centre in stage pixels, between the centres of the two it blends.
    const double at = std::clamp((i + 0.5) / scale - 0.5, 0.0, static_cast<double>(last));
    const int first = static_cast<int>(std::floor(at));
    // Shrinking to half, window pixel 0 has its centre at 0.5 / 0.5 - 0.5 = 0.5, so it blends
    // stage pixels 0 and 1 at weight 128.
    const auto weight = static_cast<std::uint32_t>(std::lround((at - first) * 256));
    // At weight 0 the second pixel repeats the first, so that reach does not count a neighbour
    // that adds nothing.
    out[i] = weight == 0 ? Tap{first, first, 0} : Tap{first, std::min(first + 1, last), weight};
  }
  return out;
}

void StageScaler::reach(const std::vector<Tap>& taps, int from, int to, int& first, int& last) {
  // Both columns of the taps grow with the window pixel.
  first = static_cast<int>(std::partition_point(taps.begin(), taps.end(),
                                                [&](const Tap& t) { return t.second < from; }) -
                           taps.begin());
  last = static_cast<int>(std::partition_point(taps.begin(), taps.end(),
                                               [&](const Tap& t) { return t.first < to; }) -
                          taps.begin()) - 1;
}

PixelRect StageScaler::windowArea(const PixelRect& stage) const {
  if (stage.empty() || columns_.empty() || rows_.empty()) return {};
  int c0, c1, r0, r1;
  reach(columns_, stage.x, stage.x + stage.w, c0, c1);
  reach(rows_, stage.y, stage.y + stage.h, r0, r1);
  // A nearest shrink can skip stage pixels: at half size window column 0 takes stage column 1, so
  // a change in stage column 0 alone touches nothing.
  if (c1 < c0 || r1 < r0) return {};
  return {box_.x + c0, box_.y + r0, c1 - c0 + 1, r1 - r0 + 1};
}

void StageScaler::scale(const std::uint32_t* stage, int stageStride, std::uint32_t* window,
                        int windowStride, const PixelRect& area) const {
  if (area.empty() || columns_.empty()) return;
  // The tables count from the box's corner, area from the window's. Indexes are not checked, so
  // area must lie inside the box.
  const int left = area.x - box_.x, top = area.y - box_.y;
  if (oneToOne()) {
    for (int y = top; y < top + area.h; ++y)
      std::memcpy(rowOf(window, windowStride, area.y + y - top) + area.x,
                  rowOf(stage, stageStride, y) + left, static_cast<std::size_t>(area.w) * 4);
    return;
  }
  for (int y = top; y < top + area.h; ++y) {
    const Tap& row = rows_[y];
    const std::uint32_t* a = rowOf(stage, stageStride, row.first);
    const std::uint32_t* b = rowOf(stage, stageStride, row.second);
    std::uint32_t* out = rowOf(window, windowStride, area.y + y - top) + area.x;
    for (int x = left; x < left + area.w; ++x) {
      const Tap& col = columns_[x];
      std::uint32_t p = blend(a[col.first], a[col.second], col.weight);
      if (row.weight) p = blend(p, blend(b[col.first], b[col.second], col.weight), row.weight);
      *out++ = p | 0xFF000000u;
    }
  }
}

}  // namespace rt
