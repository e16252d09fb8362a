#pragma once
// Small glue between the display tree's types and cairo, shared by the painters.
#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <memory>

#include "runtime/geometry.hpp"

namespace rt::render {

inline cairo_matrix_t toCairo(const Matrix& m) {
  cairo_matrix_t cm;
  cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return cm;
}

inline void setMatrix(cairo_t* cr, const Matrix& m) {
  const cairo_matrix_t cm = toCairo(m);
  cairo_set_matrix(cr, &cm);
}

// A matrix cairo accepts: finite and invertible. Anything else (a scale of 0 while a tween
// grows an object from nothing) draws nothing; handing it to cairo would put the context into
// a permanent error state and blank every later drawing.
inline bool drawable(const Matrix& m) {
  const double det = m.a * m.d - m.b * m.c;
  return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
         std::isfinite(m.tx) && std::isfinite(m.ty) && std::isfinite(det) &&
         std::fabs(det) > 1e-12;
}

inline double clamp01(double v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN -> 0

inline void setSourceRgb(cairo_t* cr, std::uint32_t rgb, double alpha = 1) {
  cairo_set_source_rgba(cr, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                        (rgb & 0xFF) / 255.0, clamp01(alpha));
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

// Raw access to the pixels of an ARGB32 image surface (premultiplied).
struct PixelView {
  unsigned char* data = nullptr;
  int width = 0, height = 0, stride = 0;
  std::uint32_t* row(int y) const { return reinterpret_cast<std::uint32_t*>(data + y * stride); }
  bool empty() const { return !data || width <= 0 || height <= 0; }
};

// Flushes the surface for direct access; empty if it is not an ARGB32 image.
inline PixelView pixelsOf(cairo_surface_t* s) {
  if (!s || cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32)
    return {};
  cairo_surface_flush(s);
  return {cairo_image_surface_get_data(s), cairo_image_surface_get_width(s),
          cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s)};
}

}  // namespace rt::render
