#pragma once
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "runtime/display.hpp"
#include "runtime/render/cairo_util.hpp"

namespace rt::render {

// One premultiplied cairo surface per BitmapData, converted again only when its version
// changes; for a picture whose every pixel is opaque, a surface on the bitmap's own pixels, which
// costs no copy. Entries of bitmaps that are gone, or unused for a while, are dropped.
class BitmapCache {
 public:
  // Null when the bitmap is empty or too large for an image surface.
  cairo_surface_t* surfaceFor(const std::shared_ptr<BitmapData>& data, std::uint64_t frame);
  // Whether every pixel of the bitmap is opaque (false for one that has no surface).
  bool opaque(const std::shared_ptr<BitmapData>& data, std::uint64_t frame);
  void sweep(std::uint64_t frame, std::uint64_t keepFrames);
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<BitmapData> data;
    std::uint64_t version = 0;
    SurfacePtr surface;
    bool shared = false;  // the surface draws from the bitmap's own pixels
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<const BitmapData*, Entry> entries_;
};

// Draws a Bitmap in its space `m` with `alpha`; nearest-pixel sampling unless it asks for
// smoothing and the quality allows it.
void paintBitmap(cairo_t* cr, cairo_surface_t* image, const Matrix& m, double alpha,
                 bool smooth);

}  // namespace rt::render
