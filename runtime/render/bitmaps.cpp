#include "runtime/render/bitmaps.hpp"

#include <algorithm>

namespace rt::render {

namespace {

bool allOpaque(const BitmapData& data) {
  return std::all_of(data.pixels().begin(), data.pixels().end(),
                     [](std::uint32_t p) { return p >> 24 == 0xFF; });
}

// 0xAARRGGBB straight -> premultiplied, rounding to nearest.
void convert(const BitmapData& data, cairo_surface_t* s) {
  cairo_surface_flush(s);
  const PixelView px = pixelsOf(s);
  const std::vector<std::uint32_t>& src = data.pixels();
  for (int y = 0; y < px.height; ++y) {
    std::uint32_t* row = px.row(y);
    const std::uint32_t* in = src.data() + static_cast<std::size_t>(y) * data.width();
    for (int x = 0; x < px.width; ++x) {
      const std::uint32_t p = in[x], a = p >> 24;
      if (a == 255) {
        row[x] = p;
        continue;
      }
      const auto mul = [a](std::uint32_t c) { return (c * a + 127) / 255; };
      row[x] = (a << 24) | (mul((p >> 16) & 0xFF) << 16) | (mul((p >> 8) & 0xFF) << 8) |
               mul(p & 0xFF);
    }
  }
  cairo_surface_mark_dirty(s);
}

unsigned char* bytesOf(const BitmapData& data) {
  // Only ever a source of drawing: cairo reads these pixels and never writes them.
  return reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(data.pixels().data()));
}

}  // namespace

cairo_surface_t* BitmapCache::surfaceFor(const std::shared_ptr<BitmapData>& data,
                                         std::uint64_t frame) {
  if (!data || data->width() <= 0 || data->height() <= 0) return nullptr;
  Entry& e = entries_[data.get()];
  // A new bitmap at the address of a freed one must not reuse its picture, nor a surface on the
  // pixels of a bitmap that took another's (and with them another buffer).
  const bool same = e.surface && e.data.lock() == data &&
                    (!e.shared || cairo_image_surface_get_data(e.surface.get()) == bytesOf(*data));
  if (!same || e.version != data->version()) {
    const bool fits = same && cairo_image_surface_get_width(e.surface.get()) == data->width() &&
                      cairo_image_surface_get_height(e.surface.get()) == data->height();
    // An opaque picture is its own premultiplied form: the surface draws straight from its
    // pixels (a video's frame every tick), and only a translucent one is copied.
    const bool share = allOpaque(*data);
    if (share && !(fits && e.shared)) {
      e.surface.reset(cairo_image_surface_create_for_data(
          bytesOf(*data), CAIRO_FORMAT_ARGB32, data->width(), data->height(),
          data->width() * static_cast<int>(sizeof(std::uint32_t))));
    } else if (!share && !(fits && !e.shared)) {
      e.surface.reset(
          cairo_image_surface_create(CAIRO_FORMAT_ARGB32, data->width(), data->height()));
    }
    if (cairo_surface_status(e.surface.get()) != CAIRO_STATUS_SUCCESS) {
      entries_.erase(data.get());
      return nullptr;
    }
    e.shared = share;
    if (share)
      cairo_surface_mark_dirty(e.surface.get());  // its pixels changed behind cairo's back
    else
      convert(*data, e.surface.get());
    e.data = data;
    e.version = data->version();
  }
  e.lastUsed = frame;
  return e.surface.get();
}

bool BitmapCache::opaque(const std::shared_ptr<BitmapData>& data, std::uint64_t frame) {
  return surfaceFor(data, frame) && entries_[data.get()].shared;
}

void BitmapCache::sweep(std::uint64_t frame, std::uint64_t keepFrames) {
  std::erase_if(entries_, [&](const auto& kv) {
    return kv.second.data.expired() || kv.second.lastUsed + keepFrames < frame;
  });
}

void paintBitmap(cairo_t* cr, cairo_surface_t* image, const Matrix& m, double alpha,
                 bool smooth) {
  setMatrix(cr, m);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_BILINEAR
                                                        : CAIRO_FILTER_NEAREST);
  cairo_paint_with_alpha(cr, clamp01(alpha));
}

}  // namespace rt::render
