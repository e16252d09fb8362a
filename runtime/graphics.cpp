#include "runtime/graphics.hpp"

#include <algorithm>

namespace rt {


namespace {
PathCommand command(PathCommand::Op op) {
  PathCommand c;
  c.op = op;
  return c;
}
}  // namespace

void Graphics::clear() {
  commands_.clear();
  bounds_ = {};
  strokeWidth_ = 0;
  ++version_;
}

void Graphics::add(PathCommand c) {
  auto grow = [&](double px, double py) {
    bounds_ = bounds_.united(Rect{px, py, 0, 0}.inflated(strokeWidth_ / 2));
  };
  switch (c.op) {
    case PathCommand::Op::Move:
    case PathCommand::Op::Line: grow(c.x, c.y); break;
    case PathCommand::Op::Quad: grow(c.x1, c.y1); grow(c.x, c.y); break;
    case PathCommand::Op::Cubic: grow(c.x1, c.y1); grow(c.x2, c.y2); grow(c.x, c.y); break;
    case PathCommand::Op::StrokeStyle: strokeWidth_ = c.stroke.width; break;
    default: break;
  }
  commands_.push_back(std::move(c));
  ++version_;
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

}  // namespace rt
