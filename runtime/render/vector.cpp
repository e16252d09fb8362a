#include "runtime/render/vector.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/render/cairo_util.hpp"

namespace rt::render {

namespace {

// Radial gradients take their focus from (x1, y1); a focus outside the circle would turn the
// gradient into a cone, so it is pulled just inside, as the fill's look intends.
void focusInside(const Fill& f, double& fx, double& fy) {
  fx = f.x1;
  fy = f.y1;
  // With centre (0, 0), r 100 and focus (150, 0), the limit is 98 and the focus becomes (98, 0).
  // The test for dist > 0 matters when r is negative: a focus at the centre would then exceed the
  // limit and divide by zero.
  const double dx = fx - f.x0, dy = fy - f.y0, dist = std::hypot(dx, dy), limit = f.r * 0.98;
  if (dist > limit && dist > 0) {
    fx = f.x0 + dx * limit / dist;
    fy = f.y0 + dy * limit / dist;
  }
}

// Sets the fill's source; returns the pattern the caller must release (null for solid fills).
cairo_pattern_t* setFillSource(cairo_t* cr, const Fill& f, double alpha) {
  if (f.kind == Fill::Kind::Solid) {
    setSourceRgb(cr, f.color, f.alpha * alpha);
    return nullptr;
  }
  cairo_pattern_t* p;
  if (f.kind == Fill::Kind::Linear) {
    p = cairo_pattern_create_linear(f.x0, f.y0, f.x1, f.y1);
  } else {
    double fx, fy;
    focusInside(f, fx, fy);
    p = cairo_pattern_create_radial(fx, fy, 0, f.x0, f.y0, std::max(0.0, f.r));
  }
  for (const GradientStop& s : f.stops)
    cairo_pattern_add_color_stop_rgba(p, clamp01(s.ratio), ((s.color >> 16) & 0xFF) / 255.0,
                                      ((s.color >> 8) & 0xFF) / 255.0, (s.color & 0xFF) / 255.0,
                                      clamp01(s.alpha * alpha));
  if (cairo_pattern_status(p) != CAIRO_STATUS_SUCCESS) {
    // A broken pattern as the source would stop every later drawing of the frame.
    cairo_pattern_destroy(p);
    cairo_set_source_rgba(cr, 0, 0, 0, 0);
    return nullptr;
  }
  cairo_pattern_set_extend(p, CAIRO_EXTEND_PAD);
  // Cairo takes its own reference here, so the caller's release does not take the source away.
  cairo_set_source(cr, p);
  return p;
}

// Keeps pointers to the fill and stroke inside the played commands, so the command list must
// outlive the player and stay unchanged. A null pointer means that paint is off.
class PathPlayer {
 public:
  PathPlayer(cairo_t* cr, double alpha) : cr_(cr), alpha_(alpha) {
    cairo_new_path(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  }

  void play(const PathCommand& c) {
    using Op = PathCommand::Op;
    switch (c.op) {
      case Op::FillStyle:
        flush();
        fill_ = c.fill.kind == Fill::Kind::None ? nullptr : &c.fill;
        break;
      case Op::EndFill:
        flush();
        fill_ = nullptr;
        break;
      case Op::StrokeStyle:
        // A new line style ends the picture drawn so far; the pen stays where it is.
        flush();
        stroke_ = c.stroke.width > 0 ? &c.stroke : nullptr;
        break;
      // A move neither flushes nor counts as drawing, so subpaths under one style are filled
      // together and the even-odd rule can cut holes.
      case Op::Move: cairo_move_to(cr_, c.x, c.y); break;
      case Op::Line:
        startAtOrigin();
        cairo_line_to(cr_, c.x, c.y);
        drawn_ = true;
        break;
      case Op::Quad: {
        startAtOrigin();
        double x0, y0;
        // The command holds no start point, so it comes from the pen. From x 0 with control 30 and
        // end 60, the cubic's controls are 20 and 40.
        cairo_get_current_point(cr_, &x0, &y0);
        // The quadratic as the cubic of the same curve.
        cairo_curve_to(cr_, x0 + 2.0 / 3 * (c.x1 - x0), y0 + 2.0 / 3 * (c.y1 - y0),
                       c.x + 2.0 / 3 * (c.x1 - c.x), c.y + 2.0 / 3 * (c.y1 - c.y), c.x, c.y);
        drawn_ = true;
        break;
      }
      case Op::Cubic:
        startAtOrigin();
        cairo_curve_to(cr_, c.x1, c.y1, c.x2, c.y2, c.x, c.y);
        drawn_ = true;
        break;
      case Op::Close: cairo_close_path(cr_); break;
    }
  }

  // Paints what was drawn since the last style change, keeping the pen's position.
  void flush() {
    if (!drawn_) return;
    double px = 0, py = 0;
    // The pen must be read before cairo_new_path below clears it.
    const bool hasPoint = cairo_has_current_point(cr_);
    if (hasPoint) cairo_get_current_point(cr_, &px, &py);
    if (fill_) {
      cairo_pattern_t* p = setFillSource(cr_, *fill_, alpha_);
      // Preserving the path lets the stroke reuse it; the stroke comes second so that the outline
      // lies over the fill.
      cairo_fill_preserve(cr_);
      if (p) cairo_pattern_destroy(p);
    }
    if (stroke_) {
      setSourceRgb(cr_, stroke_->color, stroke_->alpha * alpha_);
      cairo_set_line_width(cr_, stroke_->width);
      cairo_stroke_preserve(cr_);
    }
    cairo_new_path(cr_);
    if (hasPoint) cairo_move_to(cr_, px, py);
    drawn_ = false;
  }

 private:
  // A picture that starts without a move starts at the origin.
  void startAtOrigin() {
    // Without a current point cairo treats a line as a move, and the first segment would vanish.
    if (!cairo_has_current_point(cr_)) cairo_move_to(cr_, 0, 0);
  }

  cairo_t* cr_;
  double alpha_;
  const Fill* fill_ = nullptr;
  const Stroke* stroke_ = nullptr;
  bool drawn_ = false;
};

}  // namespace

void paintGraphics(cairo_t* cr, const Graphics& g, const Matrix& m, double alpha) {
  if (g.empty()) return;
  setMatrix(cr, m);
  PathPlayer player(cr, alpha);
  for (const PathCommand& c : g.commands()) player.play(c);
  player.flush();
  cairo_new_path(cr);
}

namespace {

constexpr double kMaxImageArea = 256 * 256;  // px; larger pictures draw directly, but for one on
                                             // an opaque base (see paint)
constexpr std::size_t kMaxCacheBytes = 64 << 20;       // all images together
constexpr double kFringe = 2;                           // px of antialiasing around a picture

// Compares exactly; a NaN in a compared number never matches, which keeps such a picture on direct
// drawing.
bool sameFill(const Fill& a, const Fill& b) {
  if (a.kind != b.kind || a.color != b.color || a.alpha != b.alpha || a.x0 != b.x0 ||
      a.y0 != b.y0 || a.x1 != b.x1 || a.y1 != b.y1 || a.r != b.r ||
      a.stops.size() != b.stops.size())
    return false;
  for (std::size_t i = 0; i < a.stops.size(); ++i)
    if (a.stops[i].color != b.stops[i].color || a.stops[i].alpha != b.stops[i].alpha ||
        a.stops[i].ratio != b.stops[i].ratio)
      return false;
  return true;
}

bool samePicture(const std::vector<PathCommand>& a, const std::vector<PathCommand>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const PathCommand &p = a[i], &q = b[i];
    if (p.op != q.op || p.x1 != q.x1 || p.y1 != q.y1 || p.x2 != q.x2 || p.y2 != q.y2 ||
        p.x != q.x || p.y != q.y || p.stroke.width != q.stroke.width ||
        p.stroke.color != q.stroke.color || p.stroke.alpha != q.stroke.alpha ||
        !sameFill(p.fill, q.fill))
      return false;
  }
  return true;
}

}  // namespace

void VectorCache::dropImage(Entry& e) {
  // Takes back what paint added; zeroing the entry's count makes a repeated call subtract nothing.
  bytes_ -= e.bytes;
  e.bytes = 0;
  e.image.reset();
}

void VectorCache::paint(cairo_t* cr, const DisplayObject& owner, const Graphics& g,
                        const Matrix& m, double alpha, const Rect& visible, std::uint64_t frame) {
  if (g.empty()) return;
  const Rect area = m.apply(g.bounds()).inflated(kFringe);
  if (area.empty()) return;  // commands that draw nothing
  const bool finite = std::isfinite(area.x) && std::isfinite(area.y) && std::isfinite(area.w) &&
                      std::isfinite(area.h);
  if (finite && !area.overlaps(visible)) return;
  std::weak_ptr<const DisplayObject> self = owner.weak_from_this();
  // A picture on an opaque base composites from its image exactly as it draws, and a large one,
  // a backdrop, is the costliest to draw again.
  Rect base;
  if (!finite || self.expired() ||
      (area.w * area.h > kMaxImageArea && !(alpha >= 1 && opaqueBase(g, m, surface_, base))))
    return paintGraphics(cr, g, m, alpha);

  const double ix = std::floor(m.tx), iy = std::floor(m.ty);
  Matrix shape = m;
  shape.tx -= ix;
  shape.ty -= iy;
  const cairo_antialias_t antialias = cairo_get_antialias(cr);
  Entry& e = entries_[&g];
  const bool again = e.lastUsed == frame;  // in another part of the same frame
  e.lastUsed = frame;
  // A picture that only moves keeps its copy of the commands.
  const bool samePictureOf = e.owner.lock().get() == &owner && samePicture(e.commands, g.commands());
  const bool same = samePictureOf && e.shape.a == shape.a && e.shape.b == shape.b &&
                    e.shape.c == shape.c && e.shape.d == shape.d && e.shape.tx == shape.tx &&
                    e.shape.ty == shape.ty && e.alpha == alpha && e.antialias == antialias;
  if (!same) {
    dropImage(e);
    e.owner = std::move(self);
    if (!samePictureOf) e.commands = g.commands();
    e.shape = shape;
    e.alpha = alpha;
    e.antialias = antialias;
    return paintGraphics(cr, g, m, alpha);
  }

  if (!e.image) {
    // A frame draws a picture in the same way in each of its parts.
    if (again) return paintGraphics(cr, g, m, alpha);
    const int left = static_cast<int>(std::floor(area.x - ix));
    const int top = static_cast<int>(std::floor(area.y - iy));
    const int w = static_cast<int>(std::ceil(area.right() - ix)) - left;
    const int h = static_cast<int>(std::ceil(area.bottom() - iy)) - top;
    const std::size_t bytes = static_cast<std::size_t>(w) * h * 4;
    if (bytes_ + bytes > kMaxCacheBytes) return paintGraphics(cr, g, m, alpha);
    SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(image.get()) != CAIRO_STATUS_SUCCESS)
      return paintGraphics(cr, g, m, alpha);
    cairo_t* own = cairo_create(image.get());
    cairo_set_antialias(own, antialias);
    Matrix local = shape;
    local.tx -= left;
    local.ty -= top;
    paintGraphics(own, g, local, alpha);
    cairo_destroy(own);
    cairo_surface_flush(image.get());
    e.image = std::move(image);
    e.left = left;
    e.top = top;
    e.bytes = bytes;
    bytes_ += bytes;
  }
  cairo_identity_matrix(cr);
  cairo_set_source_surface(cr, e.image.get(), ix + e.left, iy + e.top);
  cairo_paint(cr);
}

void VectorCache::sweep(std::uint64_t frame, std::uint64_t keepFrames) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // With lastUsed 10 and keepFrames 5, the entry survives frame 15 and goes at 16.
    if (it->second.owner.expired() || it->second.lastUsed + keepFrames < frame) {
      // Erasing alone would free the image but leave its bytes counted in bytes_.
      dropImage(it->second);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

std::size_t VectorCache::cachedImages() const {
  std::size_t n = 0;
  for (const auto& [g, e] : entries_) n += e.image != nullptr;
  return n;
}

// Counts style commands, not actual paints: a style with nothing drawn under it still counts,
// while one that turns painting off does not.
int paintOperations(const Graphics& g) {
  int n = 0;
  for (const PathCommand& c : g.commands()) {
    if (c.op == PathCommand::Op::FillStyle && c.fill.kind != Fill::Kind::None) ++n;
    if (c.op == PathCommand::Op::StrokeStyle && c.stroke.width > 0) ++n;
  }
  return n;
}

namespace {

// How many of the first commands fill one rectangle with its sides along the axes, opaque (a
// colour, or a gradient of opaque colours) and without a line, and which; 0 if they do not.
std::size_t opaqueRectAtStart(const std::vector<PathCommand>& c, Rect& box) {
  using Op = PathCommand::Op;
  if (c.size() < 5 || c[0].op != Op::FillStyle || c[1].op != Op::Move) return 0;
  const Fill& f = c[0].fill;
  const auto opaqueStop = [](const GradientStop& s) { return s.alpha >= 1; };
  if (f.kind == Fill::Kind::None || (f.kind == Fill::Kind::Solid && !(f.alpha >= 1)) ||
      (f.kind != Fill::Kind::Solid &&
       (f.stops.empty() || !std::all_of(f.stops.begin(), f.stops.end(), opaqueStop))))
    return 0;
  // A move and three or four lines, the fourth back to the start; the fill ends there.
  std::size_t n = 2;
  while (n < c.size() && n < 6 && c[n].op == Op::Line) ++n;
  if (n < 5 || (n == 6 && (c[5].x != c[1].x || c[5].y != c[1].y))) return 0;
  if (n < c.size() && c[n].op == Op::Close) ++n;
  if (n < c.size() && c[n].op != Op::EndFill && c[n].op != Op::FillStyle &&
      c[n].op != Op::StrokeStyle)
    return 0;
  if (n < c.size() && c[n].op == Op::EndFill) ++n;
  // Each side runs along one axis, turning from one axis to the other at every corner.
  const PathCommand &p1 = c[1], &p2 = c[2], &p3 = c[3], &p4 = c[4];
  const bool acrossFirst = p1.y == p2.y && p2.x == p3.x && p3.y == p4.y && p4.x == p1.x;
  const bool downFirst = p1.x == p2.x && p2.y == p3.y && p3.x == p4.x && p4.y == p1.y;
  if (!acrossFirst && !downFirst) return 0;
  box = Rect::fromEdges(std::min(p1.x, p3.x), std::min(p1.y, p3.y), std::max(p1.x, p3.x),
                        std::max(p1.y, p3.y));
  return box.w > 0 && box.h > 0 ? n : 0;
}

}  // namespace

bool opaqueRect(const Graphics& g, Rect& box) {
  return opaqueRectAtStart(g.commands(), box) == g.commands().size();
}

bool onWholePixels(const Rect& r, const Matrix& m, Rect& stageBox) {
  if (m.b != 0 || m.c != 0) return false;
  stageBox = m.apply(r);
  for (double v : {stageBox.x, stageBox.y, stageBox.right(), stageBox.bottom()})
    if (!std::isfinite(v) || v != std::floor(v)) return false;
  return true;
}

bool opaqueBase(const Graphics& g, const Matrix& m, const Rect& surface, Rect& stageBox) {
  Rect base;
  if (opaqueRectAtStart(g.commands(), base) == 0 || !onWholePixels(base, m, stageBox)) return false;
  const Rect all = m.apply(g.bounds());
  const Rect seen = Rect::fromEdges(std::max(all.x, surface.x), std::max(all.y, surface.y),
                                    std::min(all.right(), surface.right()),
                                    std::min(all.bottom(), surface.bottom()));
  return seen.empty() || (seen.x >= stageBox.x && seen.y >= stageBox.y &&
                          seen.right() <= stageBox.right() && seen.bottom() <= stageBox.bottom());
}

}  // namespace rt::render
