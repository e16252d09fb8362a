// The maze game's artwork. The sheets are painted pixel by pixel, with a soft edge one pixel
// wide, so that the room can be copied from them; everything else is vector drawing.
#include "art/game_maze.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/art.hpp"
#include "art/paint.hpp"
#include "runtime/display.hpp"

namespace art::maze {

namespace {

using namespace paint;

// ---- pixels ---------------------------------------------------------------------------------

std::uint32_t blend(std::uint32_t dst, std::uint32_t rgb, double a) {
  // A zero or negative opacity leaves the pixel as it is. It also keeps the division by `oa` below
  // sound, since `oa` is 0 only when both opacities are.
  if (a <= 0) return dst;
  a = std::min(a, 1.0);
  const double da = (dst >> 24) / 255.0;
  // "Over" compositing with colours not premultiplied by alpha. On an empty pixel `da` is 0, so
  // `oa` is `a` and each channel comes out as the pure new colour, not darkened towards black. On
  // an opaque pixel with `a` 0.5, `oa` is 1 and each channel is the plain average of the two.
  const double oa = a + da * (1 - a);
  auto ch = [&](int shift) {
    const double s = (rgb >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    return static_cast<std::uint32_t>(std::lround((s * a + d * da * (1 - a)) / oa)) & 0xFF;
  };
  return (static_cast<std::uint32_t>(std::lround(oa * 255)) << 24) | (ch(16) << 16) |
         (ch(8) << 8) | ch(0);
}

// Paints into one 48 x 48 cell of a bitmap, at an offset.
struct Pen {
  rt::BitmapData& b;
  int ox = 0, oy = 0;

  // Every shape of the pen ends here. The clip is against the cell and not the bitmap, so a shape
  // that runs past its edge is cut off instead of spilling into the neighbouring tile or pose.
  // Coordinates are the cell's own; the offset is added only for the bitmap access.
  void dot(int x, int y, std::uint32_t rgb, double a = 1) {
    const int px = ox + x, py = oy + y;
    if (x < 0 || y < 0 || x >= kCell || y >= kCell) return;
    b.setPixel(px, py, blend(b.pixel(px, py), rgb, a));
  }
  void rect(int x, int y, int w, int h, std::uint32_t rgb, double a = 1) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) dot(i, j, rgb, a);
  }
  // An ellipse, turned by `turn` degrees, with a soft edge.
  void ellipse(double cx, double cy, double rx, double ry, std::uint32_t rgb, double a = 1,
               double turn = 0) {
    const double c = std::cos(turn * std::numbers::pi / 180), s = std::sin(turn * std::numbers::pi / 180);
    // The longer radius plus a pixel bounds the ellipse at any turn, soft edge included.
    const int r = static_cast<int>(std::ceil(std::max(rx, ry))) + 1;
    for (int y = int(cy) - r; y <= int(cy) + r; ++y)
      for (int x = int(cx) - r; x <= int(cx) + r; ++x) {
        const double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
        // The pixel centre's offset is expressed along the ellipse's own axes, (c, s) being the
        // direction of `rx`. As y grows downwards, a negative turn lifts the right end.
        const double u = dx * c + dy * s, v = -dx * s + dy * c;
        const double q = std::sqrt((u / rx) * (u / rx) + (v / ry) * (v / ry));
        // `q` is 1 on the outline, so (q - 1) times the shorter radius approximates the distance
        // from it in pixels. For a disc of radius 10, a pixel centre 9.5 away is fully covered,
        // one 10 away half and one 10.5 away not at all. On a long ellipse the fade is wider along
        // the longer axis. Both radii must be above zero.
        const double cover = std::clamp(0.5 - (q - 1) * std::min(rx, ry), 0.0, 1.0);
        dot(x, y, rgb, a * cover);
      }
  }
  void disc(double cx, double cy, double r, std::uint32_t rgb, double a = 1) {
    ellipse(cx, cy, r, r, rgb, a);
  }
  // A thick line as a row of discs.
  void line(double x0, double y0, double x1, double y1, double width, std::uint32_t rgb) {
    // The discs lie about half a pixel apart: a length of 5 gives 10 steps, 11 discs. The minimum
    // of 2 keeps `t` defined for a line of no length. The ends are round and reach half the width
    // past the given points. The discs overlap, so a translucent colour would build up along the
    // line; hence there is no opacity parameter.
    const int n = std::max(2, int(std::hypot(x1 - x0, y1 - y0) * 2));
    for (int i = 0; i <= n; ++i) {
      const double t = double(i) / n;
      disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, rgb);
    }
  }
  // Walks the whole cell rather than a bounding box; pixels outside get a cover of 0, which
  // blend() ignores.
  void triangle(double ax, double ay, double bx, double by, double cx, double cy, std::uint32_t rgb) {
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        double cover = 0;
        for (int k = 0; k < 4; ++k) {  // four samples a pixel
          // The samples sit at 0.25 and 0.75 of the pixel in both directions.
          const double px = x + 0.25 + 0.5 * (k % 2), py = y + 0.25 + 0.5 * (k / 2);
          const double d1 = (px - bx) * (ay - by) - (ax - bx) * (py - by);
          const double d2 = (px - cx) * (by - cy) - (bx - cx) * (py - cy);
          const double d3 = (px - ax) * (cy - ay) - (cx - ax) * (py - ay);
          // Each `d` tells on which side of one edge the sample lies. It is inside when no two
          // signs disagree, whichever way round the corners are given. The cat's ears need this,
          // since mirroring them with `side` reverses their winding. A sample exactly on an edge
          // counts as inside.
          const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
          if (!(neg && pos)) cover += 0.25;
        }
        dot(x, y, rgb, cover);
      }
  }
};

// ---- tiles ----------------------------------------------------------------------------------

// The side of a cell a pixel belongs to, as the masks share it out: 0 top, 1 right, 2 bottom,
// 3 left; four triangles that meet at the centre.
int sideOf(int x, int y) {
  // Measured from the pixel's centre to the cell's centre. Pixels on the diagonals go to the top
  // or bottom: (0, 0) gives -23.5 for both and belongs to side 0, while (47, 10) gives 23.5 and
  // -13.5 and belongs to side 1.
  const double dx = x + 0.5 - kCell / 2.0, dy = y + 0.5 - kCell / 2.0;
  return std::abs(dy) >= std::abs(dx) ? (dy < 0 ? 0 : 2) : (dx > 0 ? 1 : 3);
}

// The border of a piece, `width` px deep, on its top and bottom or on its left and right. It is
// drawn only within those sides' own shares of the cell, so that a side joined to its
// neighbour never shows the corner of a border meant for another side.
void border(Pen p, bool topAndBottom, int width, std::uint32_t rgb) {
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) {
      const int side = sideOf(x, y);
      // Both tests must hold. With a top border 4 deep, pixel (1, 2) is within the band but nearer
      // the left side, so it stays unpainted.
      const bool inBand = topAndBottom ? (side == 0 && y < width) || (side == 2 && y >= kCell - width)
                                       : (side == 3 && x < width) || (side == 1 && x >= kCell - width);
      if (inBand) p.dot(x, y, rgb);
    }
}

constexpr std::uint32_t kWall = 0x7A3E17, kMortar = 0x552A0E, kWallEdge = 0x3B1C07,
                        kWallLight = 0xA45A28;
constexpr std::uint32_t kGround = 0xFFF3D6, kGroundDot = 0xF1DDB0, kGroundEdge = 0xC99A5B;

void wallPiece(Pen p, bool closedTopBottom) {
  p.rect(0, 0, kCell, kCell, kWall);
  // Four rows of 12 fill the cell, with joints at 0 and 24 on even rows and at 12 and 36 on odd
  // ones. Both periods divide 48, so the bond runs on unbroken into the next wall cell; a
  // different brick size has to divide it too.
  for (int row = 0; row < 4; ++row) {  // bricks in a running bond
    const int y = row * 12;
    p.rect(0, y + 11, kCell, 1, kMortar);
    for (int x = (row % 2) * 12; x < kCell; x += 24) p.rect(x, y, 1, 11, kMortar);
    p.rect(0, y, kCell, 1, kWallLight, 0.35);
  }
  // Last, so that the edge covers the bricks.
  border(p, closedTopBottom, 4, kWallEdge);
}

void groundPiece(Pen p, bool closedTopBottom) {
  p.rect(0, 0, kCell, kCell, kGround);
  // Dots at 6, 18, 30 and 42: the step of 12 carries on across the joint between two cells.
  for (int y = 6; y < kCell; y += 12)
    for (int x = 6; x < kCell; x += 12) p.disc(x, y, 1.3, kGroundDot);
  border(p, closedTopBottom, 3, kGroundEdge);
}

// ---- looks ----------------------------------------------------------------------------------

constexpr std::uint32_t kOutline = 0x2A2A2A;

// Like the other poses, seen from above, facing right and mirrored about y 24 through `side`.
// Later shapes cover earlier ones, so tail and feet come before the body, and each outline is a
// larger shape under the filled one.
void mousePose(Pen p, int pose, std::uint32_t fur, std::uint32_t belly) {
  // Over poses 0 to 3 the tail's sway is 0, 4, 0 and -4, while the feet swap between two
  // positions, so the four poses make one full cycle.
  const double wag = std::sin(pose * std::numbers::pi / 2) * 4;
  const double step = (pose % 2 == 0 ? 1 : -1) * 2.5;
  // The tail curls behind.
  for (int i = 0; i <= 12; ++i) {
    const double t = i / 12.0;
    // The sine is 0 at both ends of the tail, so its root stays on the body and only the part
    // between sways.
    p.disc(10 - t * 9, 24 + wag * std::sin(t * std::numbers::pi), 1.6, 0xE58FA0);
  }
  // Feet, stepping.
  for (const double side : {-1.0, 1.0}) {
    // Diagonal feet move together: with `step` 2.5 the upper rear foot is at 14.5 and the upper
    // front at 31.5, the lower ones at 19.5 and 26.5.
    p.disc(17 + step * side, 24 + side * 10, 2.6, 0xE58FA0);
    p.disc(29 - step * side, 24 + side * 10, 2.6, 0xE58FA0);
  }
  p.ellipse(23, 24, 14.5, 10.5, kOutline);
  p.ellipse(23, 24, 13, 9, fur);
  p.ellipse(22, 24, 8, 5, belly, 0.5);
  p.ellipse(36, 24, 9, 7.5, kOutline);
  p.ellipse(36, 24, 7.8, 6.3, fur);
  for (const double side : {-1.0, 1.0}) {  // round ears
    p.disc(31, 24 + side * 9, 6, kOutline);
    p.disc(31, 24 + side * 9, 4.8, fur);
    p.disc(31.5, 24 + side * 9, 3, 0xF4A7B9);
    p.disc(39, 24 + side * 3.2, 1.6, 0x111111);  // eyes
    p.line(43, 24 + side * 1.5, 47, 24 + side * 4, 0.8, 0x444444);  // whiskers
  }
  p.disc(44.5, 24, 2.2, 0xE8506E);  // nose
}

void catPose(Pen p, int pose) {
  // Only the parity of the pose counts, so poses 0 and 2 are alike, as are 1 and 3; the ear tips
  // and whiskers shift by 1.5 px between them.
  const double bob = (pose % 2) * 1.5;
  p.disc(22, 24, 16, 0x8E1F12);
  p.disc(22, 24, 14.5, 0xD9432F);
  for (const double side : {-1.0, 1.0}) {  // pointed ears, forward
    p.triangle(30, 24 + side * 5, 38, 24 + side * (17 + bob), 24, 24 + side * 14, 0x8E1F12);
    p.triangle(30, 24 + side * 7, 35, 24 + side * (14 + bob), 27, 24 + side * 13, 0xF08A7A);
    p.disc(31, 24 + side * 6, 3.6, 0xFFE14D);  // eyes
    p.ellipse(31.5, 24 + side * 6, 1, 2.8, 0x111111);
    p.line(36, 24 + side * 2, 46, 24 + side * (5 + bob), 1, 0xFFFFFF);  // whiskers
  }
  p.disc(36, 24, 2, 0x3B0A05);
  for (int i = 0; i < 3; ++i) p.rect(10 + i * 5, 16, 2, 16, 0x9E2A1A, 0.6);  // stripes
}

void spiderPose(Pen p, int pose) {
  const double swing = (pose % 2 == 0 ? 1 : -1) * 3;
  for (int k = 0; k < 4; ++k) {
    const double x = 14 + k * 6;
    for (const double side : {-1.0, 1.0}) {
      // Neighbouring legs swing in opposite directions. In pose 0 the first leg has its knee at x
      // 15 and its foot at 12; in pose 1 they are at 9 and 6.
      const double s = (k % 2 == 0 ? swing : -swing);
      p.line(x, 24 + side * 6, x + s - 2, 24 + side * 14, 2.2, 0x2B1445);
      p.line(x + s - 2, 24 + side * 14, x + s - 5, 24 + side * 21, 2, 0x2B1445);
    }
  }
  p.ellipse(20, 24, 12, 10, 0x2B1445);
  p.ellipse(20, 24, 10.5, 8.5, 0x7B45B8);
  p.disc(33, 24, 7, 0x2B1445);
  p.disc(33, 24, 5.8, 0x9966D6);
  for (const double side : {-1.0, 1.0}) {
    p.disc(36, 24 + side * 2.6, 2.2, 0xFFFFFF);
    p.disc(37, 24 + side * 2.6, 1.1, 0xD0021B);
  }
  p.disc(17, 24, 3, 0xE8D34F, 0.9);  // a mark on the back
}

void beetlePose(Pen p, int pose) {
  const double swing = (pose % 2 == 0 ? 1 : -1) * 2.5;
  // The middle pair of legs swings against the outer two. They are drawn first so that the shell
  // hides where they join it.
  for (int k = 0; k < 3; ++k)
    for (const double side : {-1.0, 1.0})
      p.line(16 + k * 8, 24 + side * 8, 16 + k * 8 + (k % 2 ? swing : -swing), 24 + side * 18, 2,
             0x0F3D16);
  p.ellipse(21, 24, 15, 12, 0x0F3D16);
  p.ellipse(21, 24, 13.5, 10.5, 0x2FA84F);
  p.rect(8, 23, 27, 2, 0x0F3D16);  // the split of the shell
  p.disc(15, 18, 2.5, 0xB6F5C5, 0.7);
  p.disc(15, 30, 2.5, 0xB6F5C5, 0.7);
  p.ellipse(38, 24, 6, 7, 0x0F3D16);
  for (const double side : {-1.0, 1.0}) {
    p.line(42, 24 + side * 3, 47, 24 + side * (8 + swing), 1.4, 0x0F3D16);  // feelers
    p.disc(40, 24 + side * 3, 1.6, 0xFFF176);
  }
}

// One row of four cells, pose k in cell k. `pose` is a plain function pointer, so a lambda passed
// here can't capture; mouseLook() therefore writes its colours inside each lambda.
std::shared_ptr<rt::BitmapData> strip(void (*pose)(Pen, int)) {
  auto b = std::make_shared<rt::BitmapData>(4 * kCell, kCell);
  for (int k = 0; k < 4; ++k) pose(Pen{*b, k * kCell, 0}, k);
  return b;
}

}  // namespace

std::shared_ptr<rt::BitmapData> tiles() {
  auto b = std::make_shared<rt::BitmapData>(2 * kCell, 2 * kCell);
  // Walls above, ground below; the left column has its borders on top and bottom, the right one on
  // left and right. Thus for each side of a cell one column shows that side's share with a border
  // and the other without.
  wallPiece(Pen{*b, 0, 0}, true);
  wallPiece(Pen{*b, kCell, 0}, false);
  groundPiece(Pen{*b, 0, kCell}, true);
  groundPiece(Pen{*b, kCell, kCell}, false);
  return b;
}

std::shared_ptr<rt::BitmapData> tileAlphas() {
  auto b = std::make_shared<rt::BitmapData>(kCell, 4 * kCell);
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) b->setPixel(x, sideOf(x, y) * kCell + y, 0xFF000000);
  return b;
}

std::shared_ptr<rt::BitmapData> tileItems() {
  auto b = std::make_shared<rt::BitmapData>(kCell, 2 * kCell);
  Pen cheese{*b, 0, 0};
  cheese.triangle(12, 32, 36, 32, 30, 15, 0x9C6B00);
  cheese.triangle(14, 31, 34, 31, 29.5, 17.5, 0xFFC928);
  cheese.disc(26, 27, 2.2, 0xD99A00);
  cheese.disc(30, 22, 1.6, 0xD99A00);
  cheese.disc(20, 29.5, 1.3, 0xD99A00);
  // A pen of its own for the lower cell, so the apple's coordinates start from 0 again.
  Pen apple{*b, 0, kCell};
  apple.disc(24, 26, 11.5, 0x7A0A0A);
  apple.disc(24, 26, 10.3, 0xE02424);
  apple.disc(20, 22, 3, 0xFF8A8A, 0.8);
  apple.line(24, 15, 26, 10, 2, 0x5B3A12);
  apple.ellipse(30, 12, 5, 2.4, 0x2E9E3E, 1, -25);
  return b;
}

// Any look other than 1 gives the grey mouse. The sheet is painted anew on each call.
std::shared_ptr<rt::BitmapData> mouseLook(int look) {
  if (look == 1)
    return strip([](Pen p, int k) { mousePose(p, k, 0xB5794A, 0xF3D9C0); });
  return strip([](Pen p, int k) { mousePose(p, k, 0xA3A9B3, 0xEEEEEE); });
}

std::shared_ptr<rt::BitmapData> creatureLook(int look) {
  switch (look) {
    case 1: return strip(spiderPose);
    case 2: return strip(beetlePose);
    // Every value but 1 and 2 gives the cat.
    default: return strip(catPose);
  }
}

void background(rt::Graphics& g, double w, double h) {
  rt::Fill f;
  f.kind = rt::Fill::Kind::Radial;
  f.x0 = f.x1 = w / 2;
  f.y0 = f.y1 = h / 2;
  // Half the diagonal, so the last colour is reached just at the corners: 300 x 400 gives a radius
  // of 250.
  f.r = std::hypot(w, h) / 2;
  f.stops = {{0xFF8811, 1, 0}, {0xFFCC33, 1, 1}};
  g.beginGradientFill(f);
  g.drawRect(0, 0, w, h);
  g.endFill();
}

std::shared_ptr<rt::Container> labelledButton(double w, double h) {
  auto c = rt::make<rt::Container>();
  // The button's own caption stays empty; the text lies in a separate field above it, found by its
  // name.
  c->addChild(button("", w, h)).name = "Button";
  auto caption = label("", 16, w, h - 3);
  caption->name = "Label";
  // Worked out once from the format's text height, so a later change of the text size needs a new
  // `y`.
  caption->y = (h - 3 - textHeight(caption->format)) / 2;
  // Otherwise the field, lying over the button, would take the pointer from it.
  caption->pointerEnabled = false;
  c->addChild(caption);
  return c;
}

std::shared_ptr<rt::Container> levelButton() {
  auto c = rt::make<rt::Container>();
  c->addChild(button("", 100, 80, ButtonStyle::Secondary)).name = "Button";
  // Both fields start empty, to be filled by name. The level takes y 8 to 42 and the score 46 to
  // 66 of the button's 80.
  auto level = label("", 26, 100, 34);
  level->format.color = color::accent;
  level->y = 8;
  level->name = "Level";
  level->pointerEnabled = false;
  c->addChild(level);
  auto score = label("", 13, 100, 20, Align::Centre, false);
  score->format.color = color::ink;
  score->y = 46;
  score->name = "Score";
  score->pointerEnabled = false;
  c->addChild(score);
  return c;
}

std::shared_ptr<rt::Clip> meter(int frames) {
  // One frame more than bars, because frame 1 shows none lit; frame 4 lights the first three and
  // the last frame all.
  const int bars = frames - 1;
  return stateClip(frames, [bars](int frame) {
    auto c = rt::make<rt::Container>();
    auto& g = c->graphics();
    for (int i = 0; i < bars; ++i) {
      const bool lit = i < frame - 1;
      // Top and height add up to 24 for each bar, so all stand on one line while they grow: bar 0
      // runs from 16 to 24, bar 5 from 8 to 24. From the twelfth bar on they would rise above y 0.
      roundRect(g, i * 8, 24 - 8 - i * 1.6, 6, 8 + i * 1.6, 1.5, lit ? 0xFFD23F : 0x000000,
                lit ? 1 : 0.3);
    }
    return c;
  });
}

std::shared_ptr<rt::Container> card(double w, double h) {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  roundRect(g, -w / 2, -h / 2, w, h, 18, 0x4A2408, 0.82);
  stroke(g, 2, 0xFFE0A0, [&] { g.drawRoundRect(-w / 2 + 5, -h / 2 + 5, w - 10, h - 10, 14); }, 0.5);
  c->filters.push_back(shadow(3));
  return c;
}

std::shared_ptr<rt::TextField> label(std::string content, double size, double w, double h,
                                     rt::TextFormat::Align align, bool bold) {
  return text(std::move(content), onDark(size, bold), w, h, align);
}

std::shared_ptr<rt::Clip> pages(const std::vector<std::string>& texts, double w, double h) {
  const int n = static_cast<int>(texts.size());
  // The lambda holds its own copy of the texts, so it doesn't depend on the caller's vector.
  // Frames count from 1, hence `k - 1`.
  return stateClip(n, [=](int k) {
    auto c = rt::make<rt::Container>();
    // The text box ends 30 px above the card's lower edge and the page count starts 26 px above
    // it, so a text that fits its box stays clear of the count.
    c->addChild(at(label(texts[k - 1], 17, w - 40, h - 50, Align::Centre, false), -w / 2 + 20, -h / 2 + 20));
    auto count = at(label(std::to_string(k) + " / " + std::to_string(n), 13, w, 20), -w / 2, h / 2 - 26);
    count->format.color = 0xFFE0A0;
    c->addChild(count);
    return c;
  });
}

std::shared_ptr<rt::Container> panelStrip(double w, double h) {
  auto c = rt::make<rt::Container>();
  roundRect(c->graphics(), 0, 0, w, h, 10, 0x3A1A05, 0.72);
  return c;
}

std::shared_ptr<rt::Button> smallButton(std::string caption, double w, double h) {
  return button(std::move(caption), w, h, ButtonStyle::Secondary);
}

std::shared_ptr<rt::Button> arrowButton(int direction, double size) {
  static const char* const kArrows[] = {"\u25B6", "\u25BC", "\u25C0", "\u25B2"};
  // Directions are quarter turns clockwise from right. The remainder of a negative number is
  // negative in C++, so 4 is added before the second one: -1 becomes 3 (up), and 5 becomes 1
  // (down).
  auto b = button(kArrows[((direction % 4) + 4) % 4], size, size, ButtonStyle::Secondary);
  b->alpha = 0.9;
  return b;
}

std::shared_ptr<rt::Container> window(double x, double y, double w, double h) {
  auto c = rt::make<rt::Container>();
  c->setPointerInput(false);  // only a clipping area
  c->graphics().beginFill(0x000000);
  // Drawn at x, y while the container itself stays at its origin, so moving the container would
  // shift the area on top of that.
  c->graphics().drawRect(x, y, w, h);
  c->graphics().endFill();
  return c;
}

std::shared_ptr<rt::Container> voiceOverCard(std::string content) {
  constexpr double w = 480, h = 150;
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  roundRect(g, -w / 2, -h / 2, w, h, 20, 0xFFF3D6);
  stroke(g, 4, 0xFFA21F, [&] { g.drawRoundRect(-w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 15); });
  c->filters.push_back(shadow(4));
  auto star = rt::make<rt::Shape>();
  // The qualifier is needed because the local `star` hides the function. The star reaches from x
  // -213 to -137, clear of the text that starts at -120.
  fill(star->graphics(), 0xFFC928, [&] { paint::star(star->graphics(), -175, 0, 38, 16, 5); });
  c->addChild(star);
  // A copy, so the new colour doesn't touch the shared title format.
  rt::TextFormat f = type::title;
  f.color = 0x5A2A08;
  auto t = text(std::move(content), f, 330, 100, Align::Left);
  t->x = -120;
  t->y = -34;
  c->addChild(t);
  return c;
}

// The picture depends only on `t`, `w` and `h`; nothing is kept between calls, so the same `t`
// gives the same confetti.
std::shared_ptr<rt::Shape> confetti(double t, double w, double h) {
  static constexpr std::uint32_t kColours[] = {0xFFD23F, 0x3B7DDD, 0xE8506E, 0x3AA55D, 0xFFFFFF,
                                               0x9966D6};
  auto s = rt::make<rt::Shape>();
  auto& g = s->graphics();
  for (int i = 0; i < 60; ++i) {
    // Fixed scattered starts (a small integer hash), each falling and swaying at its pace.
    const unsigned hsh = (i * 2654435761u) >> 7;
    const double x0 = (hsh % 1000) / 1000.0 * w, speed = 0.6 + (hsh % 37) / 37.0 * 0.8;
    // At `t` 0 each piece is at -20 or higher, so none shows yet. The pace runs from 0.6 to just
    // under 1.4: with `h` 400, piece 0 has reached only 244 at `t` 1, so pieces can still be in
    // view then.
    const double y = -20 + t * speed * (h + 40) - ((hsh >> 10) % 100) / 100.0 * h * 0.4;
    if (y < -10 || y > h) continue;
    const double x = x0 + std::sin(t * 9 + i) * 12;
    const double turn = t * 7 + i;
    const double dx = std::cos(turn) * 5, dy = std::sin(turn) * 3;
    // Four corners around the centre. As `turn` grows their distance from it swings between 5 and
    // 3, which makes the piece seem to flutter as it spins.
    polygon(g, {{x - dx, y - dy}, {x + dy, y - dx}, {x + dx, y + dy}, {x - dy, y + dx}},
            kColours[i % 6]);
  }
  return s;
}

}  // namespace art::maze
