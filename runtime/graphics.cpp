/*
 * Records drawing calls as a list of path commands and tells whether a point lies on the picture
 * they draw. The shape methods are built from the basic path calls, and each of those ends in
 * `add`, which grows the box, stores the command, raises the version and notifies the owner if
 * there is one. `covers` replays the stored list through `Coverage`, so the order of calls
 * matters: a style applies to what is drawn after it.
 */
#include "runtime/graphics.hpp"

#include "runtime/display_object.hpp"

#include <algorithm>
#include <cmath>

namespace rt {


namespace {
PathCommand command(PathCommand::Op op) {
  PathCommand c;
  c.op = op;
  return c;
}
}  // namespace

// The version keeps counting up instead of restarting, so an emptied drawing never shows a number
// it had before. The stroke width goes back to 0 so that old line widths do not widen the new box.
void Graphics::clear() {
  commands_.clear();
  bounds_ = {};
  strokeWidth_ = 0;
  ++version_;
  if (owner_) propertyChanged(*owner_);
}

void Graphics::add(PathCommand c) {
  auto grow = [&](double px, double py) {
    // A point spreads by half the line width on each side: (10, 10) under a width of 4 gives a box
    // from 8 to 12 on both axes.
    bounds_ = bounds_.united(Rect{px, py, 0, 0}.inflated(strokeWidth_ / 2));
  };
  switch (c.op) {
    case PathCommand::Op::Move:
    case PathCommand::Op::Line: grow(c.x, c.y); break;
    // A curve stays within the hull of its end and control points, so including the controls can
    // make the box too large but not too small. From (0, 0) by (50, 100) to (100, 0) the curve
    // only reaches y = 50, yet the box reaches 100.
    case PathCommand::Op::Quad: grow(c.x1, c.y1); grow(c.x, c.y); break;
    case PathCommand::Op::Cubic: grow(c.x1, c.y1); grow(c.x2, c.y2); grow(c.x, c.y); break;
    case PathCommand::Op::StrokeStyle: strokeWidth_ = c.stroke.width; break;
    default: break;
  }
  commands_.push_back(std::move(c));
  ++version_;
  if (owner_) propertyChanged(*owner_);
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
  PathCommand c = command(PathCommand::Op::FillStyle);
  c.fill.kind = Fill::Kind::Solid;
  c.fill.color = color;
  c.fill.alpha = alpha;
  add(std::move(c));
}
void Graphics::beginGradientFill(Fill gradient) {
  PathCommand c = command(PathCommand::Op::FillStyle);
  c.fill = std::move(gradient);
  add(std::move(c));
}
void Graphics::lineStyle(double width, std::uint32_t color, double alpha) {
  PathCommand c = command(PathCommand::Op::StrokeStyle);
  c.stroke = {width, color, alpha};
  add(std::move(c));
}
void Graphics::endFill() { add(command(PathCommand::Op::EndFill)); }
void Graphics::moveTo(double x, double y) {
  PathCommand c = command(PathCommand::Op::Move);
  c.x = x, c.y = y;
  add(std::move(c));
}
void Graphics::lineTo(double x, double y) {
  PathCommand c = command(PathCommand::Op::Line);
  c.x = x, c.y = y;
  add(std::move(c));
}
void Graphics::curveTo(double cx, double cy, double x, double y) {
  PathCommand c = command(PathCommand::Op::Quad);
  c.x1 = cx, c.y1 = cy, c.x = x, c.y = y;
  add(std::move(c));
}
void Graphics::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  PathCommand c = command(PathCommand::Op::Cubic);
  c.x1 = c1x, c.y1 = c1y, c.x2 = c2x, c.y2 = c2y, c.x = x, c.y = y;
  add(std::move(c));
}
void Graphics::closePath() { add(command(PathCommand::Op::Close)); }

void Graphics::drawRect(double x, double y, double w, double h) {
  moveTo(x, y);
  lineTo(x + w, y);
  lineTo(x + w, y + h);
  lineTo(x, y + h);
  closePath();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
  // The radius is held to half the shorter side so that the corners cannot overlap: 100 by 20 with
  // radius 30 gets 10.
  const double r = std::min({radius, w / 2, h / 2});
  if (r <= 0) return drawRect(x, y, w, h);
  const double k = 0.5522847498 * r;  // cubic approximation of a quarter circle
  moveTo(x + r, y);
  lineTo(x + w - r, y);
  cubicTo(x + w - r + k, y, x + w, y + r - k, x + w, y + r);
  lineTo(x + w, y + h - r);
  cubicTo(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h);
  lineTo(x + r, y + h);
  cubicTo(x + r - k, y + h, x, y + h - r + k, x, y + h - r);
  lineTo(x, y + r);
  cubicTo(x, y + r - k, x + r - k, y, x + r, y);
  closePath();
}

// (x, y) is the corner of the surrounding box, not the centre. Four quarter curves run from the
// rightmost point through the bottom, left and top; their control points lie on the box's sides,
// so the bounds do not exceed it except by the stroke.
void Graphics::drawEllipse(double x, double y, double w, double h) {
  const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  const double kx = 0.5522847498 * rx, ky = 0.5522847498 * ry;
  moveTo(cx + rx, cy);
  cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  closePath();
}

void Graphics::drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }

Rect Graphics::bounds() const { return bounds_; }

namespace {

// The picture drawn since the last style change, as the painter sees it: its figures flattened
// into polylines, filled and stroked with that change's styles.
class Coverage {
 public:
  explicit Coverage(Point p) : p_(p) {}

  // Final only after a closing `flush`, since figures still being gathered have not been tested.
  bool hit() const { return hit_; }

  void play(const PathCommand& c) {
    using Op = PathCommand::Op;
    switch (c.op) {
      case Op::FillStyle:
        // The figures gathered so far are tested under the old style before the new one replaces
        // it.
        flush();
        filled_ = c.fill.kind != Fill::Kind::None;
        break;
      case Op::EndFill:
        flush();
        filled_ = false;
        break;
      case Op::StrokeStyle:
        flush();
        lineWidth_ = c.stroke.width;
        break;
      case Op::Move:
        // No flush here: figures under one style are tested together, which lets an inner figure
        // cut a hole in an outer one.
        figures_.push_back(Figure{{Point{c.x, c.y}}, false});
        pen_ = {c.x, c.y};
        break;
      case Op::Line: lineTo({c.x, c.y}); break;
      case Op::Quad: {
        // Copied because `lineTo` moves the pen at every step, while the formula needs the curve's
        // start throughout.
        const Point a = pen_;
        // Step 0 is the pen's own point, already in the figure; at step 16 t is 1 and the curve
        // ends exactly on (c.x, c.y).
        for (int i = 1; i <= kSteps; ++i) {
          const double t = double(i) / kSteps, u = 1 - t;
          lineTo({u * u * a.x + 2 * u * t * c.x1 + t * t * c.x,
                  u * u * a.y + 2 * u * t * c.y1 + t * t * c.y});
        }
        break;
      }
      case Op::Cubic: {
        const Point a = pen_;
        for (int i = 1; i <= kSteps; ++i) {
          const double t = double(i) / kSteps, u = 1 - t;
          lineTo({u * u * u * a.x + 3 * u * u * t * c.x1 + 3 * u * t * t * c.x2 + t * t * t * c.x,
                  u * u * u * a.y + 3 * u * u * t * c.y1 + 3 * u * t * t * c.y2 + t * t * t * c.y});
        }
        break;
      }
      case Op::Close:
        if (!figures_.empty()) {
          figures_.back().closed = true;
          // Closing takes the pen back to the figure's first point, and further lines start a new
          // figure from there.
          pen_ = figures_.back().points.front();
          figures_.push_back(Figure{{pen_}, false});
        }
        break;
    }
  }

  // Once set, `hit_` stays set, so later pictures cannot undo a hit.
  void flush() {
    if (filled_ && insideEvenOdd()) hit_ = true;
    if (lineWidth_ > 0 && nearLine()) hit_ = true;
    figures_.clear();
    figures_.push_back(Figure{{pen_}, false});  // the pen stays where it is
  }

 private:
  static constexpr int kSteps = 16;
  struct Figure {
    std::vector<Point> points;
    bool closed;
  };

  void lineTo(Point q) {
    if (figures_.empty()) figures_.push_back(Figure{{Point{0, 0}}, false});  // starts at the origin
    figures_.back().points.push_back(q);
    pen_ = q;
  }

  // A fill closes every figure.
  bool insideEvenOdd() const {
    // Counts the edges crossed by a ray going right from the point; each one flips the answer. For
    // (5, 5) in a square from 0 to 10 with another from 2 to 8 inside it, the ray crosses x = 8
    // and x = 10, so the point is outside.
    bool inside = false;
    for (const auto& f : figures_) {
      const auto& v = f.points;
      // `j` starts at the last point, which makes the closing edge part of the test.
      for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
        // Only an edge with its ends on different sides of the ray's height passes, so the
        // division below never meets a horizontal edge.
        if ((v[i].y > p_.y) != (v[j].y > p_.y) &&
            p_.x < (v[j].x - v[i].x) * (p_.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
          inside = !inside;
      }
    }
    return inside;
  }

  bool nearLine() const {
    const double r = lineWidth_ / 2;
    auto near = [&](Point a, Point b) {
      const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
      // The nearest place on the segment, as a fraction of its length; a segment of no length
      // counts as its start point. From (0, 0) to (10, 0), the point (13, 4) gives 1.3, clamped to
      // 1, and so a distance of 5.
      const double t = len2 > 0 ? std::clamp(((p_.x - a.x) * dx + (p_.y - a.y) * dy) / len2, 0.0, 1.0) : 0;
      return std::hypot(p_.x - (a.x + t * dx), p_.y - (a.y + t * dy)) <= r;
    };
    for (const auto& f : figures_) {
      const auto& v = f.points;
      if (v.size() < 2) continue;
      for (std::size_t i = 1; i < v.size(); ++i)
        if (near(v[i - 1], v[i])) return true;
      // Unlike a fill, a stroke draws the last edge only where the path was closed.
      if (f.closed && near(v.back(), v.front())) return true;
    }
    return false;
  }

  Point p_;
  Point pen_{0, 0};
  // Every figure is created with one point, so `front()` and `size() - 1` are valid on each.
  std::vector<Figure> figures_;
  bool filled_ = false;
  double lineWidth_ = 0;
  bool hit_ = false;
};

}  // namespace

bool Graphics::covers(Point p) const {
  // A point outside the box is turned away without replaying the commands; an empty drawing
  // contains no point.
  if (!bounds_.contains(p)) return false;
  Coverage c(p);
  for (const PathCommand& cmd : commands_) c.play(cmd);
  // Tests what was drawn after the last style change, which no later command has flushed.
  c.flush();
  return c.hit();
}

}  // namespace rt
