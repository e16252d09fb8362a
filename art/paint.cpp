/*
 * Draws filled and stroked figures, gradients, shadows and estimated text boxes through the
 * runtime's graphics calls. Closed figures such as circle() and polygon() pass their path to
 * fill(), while arc(), arcTo() and star() only lay path and leave the style to the caller. Text
 * follows one chain: centredLine() asks fitting() for a type size, and fitting() counts lines with
 * linesNeeded() and turns them into a height with textHeight(). These sizes are reckoned from the
 * font size, not from measured letters. Nothing is remembered between calls.
 */
#include "art/paint.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/utf8.hpp"

namespace art::paint {

namespace {
constexpr double kLineHeight = 1.17;  // DejaVu Sans: ascent and descent, in font sizes
constexpr double kGutter = 2;         // the runtime's space between a text box and its text

double radians(double deg) { return deg * std::numbers::pi / 180; }

void arcPath(rt::Graphics& g, double cx, double cy, double r, double fromDeg, double toDeg,
             bool connect) {
  // Cubic pieces of at most a quarter turn each.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(toDeg - fromDeg) / 90)));
  // From 20 to 300 degrees makes ceil(280 / 90) = 4 pieces of 70 degrees. k places the control
  // points, as a share of the radius; a full quarter turn gives about 0.552. If toDeg is below
  // fromDeg, step and k are both negative and the arc runs anticlockwise.
  const double step = radians(toDeg - fromDeg) / pieces, k = 4.0 / 3 * std::tan(step / 4);
  double a = radians(fromDeg);
  if (connect) g.lineTo(cx + r * std::cos(a), cy + r * std::sin(a));
  else g.moveTo(cx + r * std::cos(a), cy + r * std::sin(a));
  for (int i = 0; i < pieces; ++i, a += step) {
    const double b = a + step;
    // The control points lie on the tangents at both ends, ahead of a and behind b, so
    // neighbouring pieces join without a corner.
    g.cubicTo(cx + r * (std::cos(a) - k * std::sin(a)), cy + r * (std::sin(a) + k * std::cos(a)),
              cx + r * (std::cos(b) + k * std::sin(b)), cy + r * (std::sin(b) - k * std::cos(b)),
              cx + r * std::cos(b), cy + r * std::sin(b));
  }
}

}  // namespace

std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t) {
  std::uint32_t out = 0;
  for (int shift : {16, 8, 0}) {
    // The channels are doubles because cb - ca may be negative, which would wrap in unsigned
    // arithmetic.
    const double ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    // Black to white at t = 0.5 gives 127.5, rounded to 0x80 in each channel. With t outside 0..1
    // a channel could leave its 8 bits and spoil its neighbours.
    out |= static_cast<std::uint32_t>(std::lround(ca + (cb - ca) * t)) << shift;
  }
  return out;
}

void circle(rt::Graphics& g, double cx, double cy, double r, std::uint32_t color, double alpha) {
  fill(g, color, [&] { g.drawCircle(cx, cy, r); }, alpha);
}

void roundRect(rt::Graphics& g, double x, double y, double w, double h, double radius,
               std::uint32_t color, double alpha) {
  fill(g, color, [&] { g.drawRoundRect(x, y, w, h, radius); }, alpha);
}

void polygon(rt::Graphics& g, std::initializer_list<rt::Point> points, std::uint32_t color) {
  fill(g, color, [&] {
    // The first point is taken before the loop, so the list must hold at least one.
    const rt::Point* p = points.begin();
    g.moveTo(p->x, p->y);
    for (++p; p != points.end(); ++p) g.lineTo(p->x, p->y);
    g.closePath();
  });
}


void arc(rt::Graphics& g, double cx, double cy, double r, double fromDeg, double toDeg) {
  arcPath(g, cx, cy, r, fromDeg, toDeg, false);
}
void arcTo(rt::Graphics& g, double cx, double cy, double r, double fromDeg, double toDeg) {
  arcPath(g, cx, cy, r, fromDeg, toDeg, true);
}

void star(rt::Graphics& g, double cx, double cy, double outer, double inner, int points) {
  // Outer and inner corners alternate, starting at the top. With 5 points the step is 36 degrees:
  // outer at -90, inner at -54, and so on for 10 corners.
  for (int i = 0; i < 2 * points; ++i) {
    const double a = radians(-90 + 180.0 * i / points), r = i % 2 ? inner : outer;
    const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
    if (i == 0) g.moveTo(x, y);
    else g.lineTo(x, y);
  }
  g.closePath();
}

rt::Fill verticalGradient(std::uint32_t top, std::uint32_t bottom, double y0, double y1) {
  rt::Fill f;
  f.kind = rt::Fill::Kind::Linear;
  f.y0 = y0;
  f.y1 = y1;
  f.stops = {{top, 1, 0}, {bottom, 1, 1}};
  return f;
}

std::shared_ptr<rt::Container> gradientBackdrop(double w, double h, std::uint32_t top, std::uint32_t bottom) {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  g.beginGradientFill(verticalGradient(top, bottom, 0, h));
  g.drawRect(0, 0, w, h);
  g.endFill();
  c->setPointerInput(false);
  return c;
}

rt::DropShadowFilter shadow(double depth) {
  rt::DropShadowFilter s;
  s.distance = depth;
  s.angleDeg = 90;
  s.color = 0x1D2C44;
  s.alpha = 0.16;
  s.blurX = s.blurY = 4 * depth;
  return s;
}

void playSign(rt::Graphics& g, std::uint32_t c) {
  // The outline has the fill's colour, so it widens the triangle by half its width, 4 units, on
  // every side.
  stroke(g, 8, c, [&] {
    g.beginFill(c);
    g.moveTo(42, 32);
    g.lineTo(68, 50);
    g.lineTo(42, 68);
    g.closePath();
    g.endFill();
  });
}

void checkSign(rt::Graphics& g, std::uint32_t c) {
  stroke(g, 10, c, [&] {
    g.moveTo(31, 51);
    g.lineTo(45, 65);
    g.lineTo(70, 37);
  });
}

void retrySign(rt::Graphics& g, std::uint32_t c) {
  constexpr double kR = 22, kEnd = 300;  // the arrow runs clockwise and ends at kEnd degrees
  stroke(g, 7, c, [&] { arc(g, 50, 50, kR, 20, kEnd); });
  const double a = kEnd * std::numbers::pi / 180;
  const rt::Point at{50 + kR * std::cos(a), 50 + kR * std::sin(a)};
  // `along` is the clockwise direction of travel at the arc's end and `out` points away from the
  // centre. The tip lies 11 units ahead of the end, about (61, 31), and the two back corners 3
  // units behind it, 11 to either side.
  const rt::Point along{-std::sin(a), std::cos(a)}, out{std::cos(a), std::sin(a)};
  polygon(g,
          {{at.x + along.x * 11, at.y + along.y * 11},
           {at.x + out.x * 11 - along.x * 3, at.y + out.y * 11 - along.y * 3},
           {at.x - out.x * 11 - along.x * 3, at.y - out.y * 11 - along.y * 3}},
          c);
}

double textHeight(const rt::TextFormat& format, int lines) {
  return lines * format.size * kLineHeight + 2 * kGutter;
}

double textWidth(const std::string& content, const rt::TextFormat& format) {
  // DejaVu Sans averages about 0.6 em a character, its bold a little more.
  std::size_t chars = 0;
  // Steps over whole UTF-8 characters, so "Sí" counts as 2 although it takes 3 bytes.
  for (std::size_t i = 0; i < content.size(); i += rt::utf8CharLength(content[i])) ++chars;
  return static_cast<double>(chars) * format.size * (format.bold ? 0.63 : 0.58) + 2 * kGutter;
}

rt::TextFormat onDark(double size, bool bold) {
  rt::TextFormat f = type::title;
  f.size = size;
  f.bold = bold;
  f.color = 0xFFFFFF;
  return f;
}

std::shared_ptr<rt::TextField> centredLine(std::string content, const rt::TextFormat& format,
                                           double w, double h) {
  // One line: a text too long for it takes a smaller type size.
  const rt::TextFormat f = fitting(content, format, w, textHeight(format));
  // Uses the fitted size, not the asked one, so that a shrunken line still stands in the middle of
  // h.
  const double lineBox = textHeight(f);
  auto t = text(std::move(content), f, w, lineBox, Align::Centre);
  t->y = (h - lineBox) / 2;
  return t;
}

// The returned reference relies on `parent` keeping the child alive. At size 40 the scale is 0.4,
// so the design centre (50, 50) lands at (20, 20) in the parent.
rt::Container& designSpace(rt::Container& parent, double size) {
  auto space = std::make_shared<rt::Container>();
  space->scaleX = space->scaleY = size / 100;
  parent.addChild(space);
  return *space;
}

}  // namespace art::paint

namespace art {

namespace {

// How many lines `content` takes wrapped at w, reckoning every character (a space too) as wide
// as DejaVu's widest lower-case letters: an upper bound for ordinary text.
int linesNeeded(const std::string& content, const rt::TextFormat& format, double w) {
  const double perChar = format.size * (format.bold ? 0.70 : 0.62), avail = w - 2 * 2.0;
  int lines = 1;
  double line = 0, word = 0;
  const auto endWord = [&] {
    // The test for line > 0 keeps a long first word from leaving an empty line above it.
    if (line > 0 && line + word > avail) {
      ++lines;
      line = 0;
    }
    // A word longer than the line breaks between its characters.
    while (word > avail) {
      // With avail 100, a word of 250 adds two lines and leaves 50 on the last. This needs w to be
      // wider than the two gutters.
      word -= avail;
      ++lines;
    }
    line += word;
    word = 0;
  };
  for (std::size_t i = 0; i < content.size(); i += rt::utf8CharLength(content[i])) {
    if (content[i] == '\n') {
      endWord();
      ++lines;
      line = 0;
    } else if (content[i] == ' ') {
      endWord();
      // A space joins the line unchecked; the next endWord() takes its width into account.
      line += perChar;
    } else {
      word += perChar;
    }
  }
  // The last word has no space or newline after it, so it is placed here.
  endWord();
  return lines;
}

}  // namespace

// Tries the format's own size first, then the standard ones, skipping those larger than its own,
// so text never grows. If no size fits, the last one tried is returned, and the text may still be
// too tall.
rt::TextFormat fitting(const std::string& content, rt::TextFormat format, double w, double h) {
  const double own = format.size;
  for (const double size : {own, type::title.size, type::body.size, type::small.size}) {
    if (size > own) continue;
    format.size = size;
    if (paint::textHeight(format, linesNeeded(content, format, w)) <= h) break;
  }
  return format;
}

}  // namespace art
