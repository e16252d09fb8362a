#pragma once
#include <algorithm>
#include <cmath>

namespace rt {

struct Point {
  double x = 0, y = 0;
};

// An axis-aligned rectangle. A default one is empty: it has no position and unites as nothing.
struct Rect {
  double x = 0, y = 0, w = -1, h = -1;

  static Rect fromEdges(double left, double top, double right, double bottom) {
    return {left, top, right - left, bottom - top};
  }
  bool empty() const { return w < 0 || h < 0; }
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  Point centre() const { return {x + w / 2, y + h / 2}; }
  bool contains(Point p) const {
    return !empty() && p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom();
  }
  // Boxes that only touch share no area and do not overlap.
  bool overlaps(const Rect& o) const {
    return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() &&
           o.y < bottom();
  }
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return fromEdges(std::min(x, o.x), std::min(y, o.y), std::max(right(), o.right()),
                     std::max(bottom(), o.bottom()));
  }
  Rect including(Point p) const { return united(Rect{p.x, p.y, 0, 0}); }
  Rect inflated(double d) const { return empty() ? *this : Rect{x - d, y - d, w + 2 * d, h + 2 * d}; }
};

// A 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  // Translation, then rotation (degrees, clockwise on screen), skew (degrees) and scale.
  static Matrix compose(double x, double y, double scaleX, double scaleY, double rotationDeg,
                        double skewXDeg = 0, double skewYDeg = 0) {
    const double k = M_PI / 180.0;
    const double ry = (rotationDeg + skewYDeg) * k, rx = (rotationDeg + skewXDeg) * k;
    // Neither turned nor skewed, as most objects are: the same numbers without the trigonometry
    // (cos 0 = 1, sin +0 = +0; signed zeros and NaNs come out alike).
    if (ry == 0 && rx == 0 && !std::signbit(ry) && !std::signbit(rx))
      return {scaleX, 0.0 * scaleX, -0.0 * scaleY, scaleY, x, y};
    return {std::cos(ry) * scaleX, std::sin(ry) * scaleX, -std::sin(rx) * scaleY,
            std::cos(rx) * scaleY, x, y};
  }
  // this applied after `inner`.
  Matrix operator*(const Matrix& m) const {
    return {a * m.a + c * m.b,       b * m.a + d * m.b,       a * m.c + c * m.d,
            b * m.c + d * m.d,       a * m.tx + c * m.ty + tx, b * m.tx + d * m.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Matrix inverted() const {
    const double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
  Rect apply(const Rect& r) const {
    if (r.empty()) return r;
    Rect out;
    for (Point p : {Point{r.x, r.y}, Point{r.right(), r.y}, Point{r.x, r.bottom()},
                    Point{r.right(), r.bottom()}})
      out = out.including(apply(p));
    return out;
  }
};

}  // namespace rt
