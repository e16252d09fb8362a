#pragma once
#include <cstdint>
#include <vector>

#include "runtime/sdl/letterbox.hpp"

namespace rt {

// A rectangle of whole pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// Puts the stage's picture into the window's pixels at the letterbox's place and size, one
// changed part at a time. Where each window pixel takes its stage pixels from is worked out once
// per window size, so that a frame pays only for the pixels it changes.
// Pixels are 32-bit words 0x??RRGGBB (the stage's are opaque); the window's top byte is left 0xFF.
class StageScaler {
 public:
  enum class Filter { Nearest, Linear };

  StageScaler() = default;
  StageScaler(const Letterbox& box, Filter filter);

  const Letterbox& box() const { return box_; }
  Filter filter() const { return filter_; }
  bool oneToOne() const { return box_.w == box_.stageW && box_.h == box_.stageH; }

  // The window pixels that depend on the stage pixels in `stage`: what to write again when they
  // change. Empty for an empty window.
  PixelRect windowArea(const PixelRect& stage) const;

  // Writes the window pixels in `window` (a part of the stage's rectangle in the window) from
  // the stage's picture; strides are in bytes.
  void scale(const std::uint32_t* stage, int stageStride, std::uint32_t* window, int windowStride,
             const PixelRect& area) const;

 private:
  // For one window column (or row): the two stage columns it blends and the second's weight
  // out of 256 (0 when nearest).
  struct Tap {
    int first, second;
    std::uint32_t weight;
  };
  static std::vector<Tap> taps(int windowLength, int stageLength, double scale, Filter filter);
  // The window pixels first..last whose taps reach into the stage pixels [from, to); last <
  // first when none does.
  static void reach(const std::vector<Tap>& taps, int from, int to, int& first, int& last);

  Letterbox box_;
  Filter filter_ = Filter::Linear;
  std::vector<Tap> columns_, rows_;  // for the stage's rectangle in the window, from its corner
};

}  // namespace rt
