#pragma once
#include <cstdint>
#include <vector>

#include "runtime/geometry.hpp"

namespace rt {

struct GradientStop {
  std::uint32_t color;  // 0xRRGGBB
  double alpha;
  double ratio;  // 0..1
};

struct Fill {
  enum class Kind { None, Solid, Linear, Radial } kind = Kind::None;
  std::uint32_t color = 0;
  double alpha = 1;
  std::vector<GradientStop> stops;
  // Linear: from (x0,y0) to (x1,y1). Radial: centre (x0,y0), radius r, focus (x1,y1).
  double x0 = 0, y0 = 0, x1 = 0, y1 = 0, r = 0;
};

struct Stroke {
  double width = 0;  // 0: no stroke
  std::uint32_t color = 0;
  double alpha = 1;
};

// One vector drawing command; a Shape's picture is its list of these, kept as data.
struct PathCommand {
  enum class Op { Move, Line, Quad, Cubic, Close, FillStyle, StrokeStyle, EndFill };
  Op op = Op::Move;
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0, x = 0, y = 0;  // control points and end point
  Fill fill;
  Stroke stroke;
};

class DisplayObject;

class Graphics {
 public:
  // The object that draws it hears of its changes (none: a drawing of its own).
  explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}

  void clear();
  void beginFill(std::uint32_t color, double alpha = 1);
  void beginGradientFill(Fill gradient);
  void lineStyle(double width, std::uint32_t color = 0, double alpha = 1);
  void endFill();
  void moveTo(double x, double y);
  void lineTo(double x, double y);
  void curveTo(double cx, double cy, double x, double y);  // quadratic
  void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
  void closePath();
  void drawRect(double x, double y, double w, double h);
  void drawRoundRect(double x, double y, double w, double h, double radius);
  void drawCircle(double cx, double cy, double r);
  void drawEllipse(double x, double y, double w, double h);

  const std::vector<PathCommand>& commands() const { return commands_; }
  Rect bounds() const;  // including half the stroke width
  // Whether the point lies on what is drawn: inside a filled figure (even-odd, as it is
  // painted) or within half the line width of a stroked line.
  bool covers(Point p) const;
  bool empty() const { return commands_.empty(); }
  std::uint64_t version() const { return version_; }  // changes with every command and clear

 private:
  void add(PathCommand c);
  std::vector<PathCommand> commands_;
  Rect bounds_;
  double strokeWidth_ = 0;
  std::uint64_t version_ = 0;
  DisplayObject* owner_;
};

}  // namespace rt
