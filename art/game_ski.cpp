// The downhill ski run's pieces.
#include "art/game_ski.hpp"

#include <cmath>
#include <numbers>
#include <string>

#include "art/paint.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"

namespace art::ski {

using namespace paint;

namespace {

constexpr std::uint32_t kSnow = 0xF4F8FC, kSnowShade = 0xDCE7F2, kPine = 0x2F7D57,
                        kPineDark = 0x22603F, kTrunk = 0x7A5532, kRock = 0x7F8894, kIce = 0x9FD8F2,
                        kRed = 0xD9443B, kGold = 0xF2B632, kRamp = 0x3B7DDD;

// Scales about (x, y), reaching from 26 * s above it to 28 * s below. The trunk comes first so
// that the lower crown covers its top, and the lighter crown overlaps the darker one.
void pine(rt::Graphics& g, double x, double y, double s) {
  roundRect(g, x - 3 * s, y + 18 * s, 6 * s, 10 * s, 1, kTrunk);
  polygon(g, {{x, y - 26 * s}, {x + 18 * s, y + 6 * s}, {x - 18 * s, y + 6 * s}}, kPineDark);
  polygon(g, {{x, y - 14 * s}, {x + 22 * s, y + 20 * s}, {x - 22 * s, y + 20 * s}}, kPine);
}

// An invisible hit area of w x h centred in x on the origin, its top at `top`.
std::shared_ptr<rt::Shape> hitArea(const std::string& name, double w, double h, double top) {
  auto s = rt::make<rt::Shape>();
  s->name = name;
  // The fill gives the shape its extent, though it stays hidden: without a drawn rectangle there
  // would be no bounds to test against.
  s->graphics().beginFill(0xFF00FF);
  s->graphics().drawRect(-w / 2, top, w, h);
  s->graphics().endFill();
  s->visible = false;
  return s;
}

std::shared_ptr<rt::TextField> label(const std::string& t, std::uint32_t colour, double size,
                                     double w) {
  rt::TextFormat f = type::title;
  f.size = size;
  f.color = colour;
  auto field = centredLine(t, f, w, textHeight(f));
  field->x = -w / 2;
  field->y = -textHeight(f) / 2;
  return field;
}

using Drawing = void (*)(rt::Graphics&);  // an obstacle's picture

void gift(rt::Graphics& g) {
  roundRect(g, -20, -16, 40, 32, 4, kRed);
  roundRect(g, -4, -16, 8, 32, 1, kGold);
  roundRect(g, -20, -4, 40, 8, 1, kGold);
  circle(g, -6, -19, 6, kGold);
  circle(g, 6, -19, 6, kGold);
}
void rock(rt::Graphics& g) {
  polygon(g, {{-26, 14}, {-20, -8}, {-4, -18}, {14, -14}, {26, 4}, {22, 14}}, kRock);
  polygon(g, {{-14, -4}, {-4, -14}, {8, -10}, {-2, -2}}, lighter(kRock, 0.35));
}
void ramp(rt::Graphics& g) {
  polygon(g, {{-30, 18}, {30, 18}, {24, -18}, {-24, -18}}, kRamp);
  polygon(g, {{-24, -18}, {24, -18}, {20, -24}, {-20, -24}}, lighter(kRamp, 0.4));
  polygon(g, {{0, -12}, {12, 2}, {4, 2}, {4, 12}, {-4, 12}, {-4, 2}, {-12, 2}}, 0xFFFFFF);
}
void goldStar(rt::Graphics& g) {
  circle(g, 0, 0, 22, lighter(kGold, 0.55));
  fill(g, kGold, [&] { star(g, 0, 0, 20, 9, 5); });
}
void tree(rt::Graphics& g) { pine(g, 0, -6, 1.1); }
void snowman(rt::Graphics& g) {
  stroke(g, 1.5, kSnowShade, [&] {
    g.beginFill(0xFFFFFF);
    g.drawCircle(0, 8, 16);
    g.endFill();
  });
  stroke(g, 1.5, kSnowShade, [&] {
    g.beginFill(0xFFFFFF);
    g.drawCircle(0, -16, 11);
    g.endFill();
  });
  circle(g, -4, -18, 2, color::ink);
  circle(g, 4, -18, 2, color::ink);
  polygon(g, {{0, -15}, {9, -13}, {0, -12}}, 0xEC7A3C);
  roundRect(g, -12, -30, 24, 5, 2, color::ink);
  roundRect(g, -7, -40, 14, 11, 2, color::ink);
}
void iceBlock(rt::Graphics& g) {
  roundRect(g, -22, -18, 44, 36, 5, kIce);
  polygon(g, {{-16, -12}, {-4, -12}, {-14, 8}}, lighter(kIce, 0.6));
  stroke(g, 2, darker(kIce, 0.25), [&] { g.drawRoundRect(-22, -18, 44, 36, 5); });
}
void fence(rt::Graphics& g) {
  for (const double x : {-22.0, 0.0, 22.0}) roundRect(g, x - 3, -18, 6, 34, 2, kTrunk);
  roundRect(g, -28, -10, 56, 6, 2, kRed);
  roundRect(g, -28, 4, 56, 6, 2, 0xFFFFFF);
}

}  // namespace

std::shared_ptr<rt::Container> tile(int variant, double w) {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  // One flat colour, so that the seam between the two tiles never shows.
  fill(g, kSnow, [&] { g.drawRect(0, 0, w, kTileH); });
  // Bumps of snow and trees along both edges, at fixed places.
  for (int i = 0; i < 6; ++i) {
    // The remainders spread the bumps without random numbers, so a variant looks the same each
    // time. Here y stays below 570, and x takes one of nine columns from 80 to w - 80: for i 1 and
    // variant 0, column 7 of 0 to 8.
    const double y = 50 + (i * 100 + variant * 40) % 520;
    const double x = 80 + ((i * 7 + variant * 3) % 9) * (w - 160) / 8;
    fill(g, kSnowShade, [&] { g.drawEllipse(x - 30, y - 6, 60, 12); }, 0.8);
  }
  // Everything stays inside the tile, whose height is how far apart the two tiles run.
  for (int i = 0; i < 5; ++i) {
    // The wrap at 480 keeps each tree's y from 40 to below 520. At scale 0.9 a pine reaches 23.4
    // up and 25.2 down, so none crosses the tile's top or bottom. The extra 60 on the right
    // staggers the two sides.
    const int k = i * 120 + variant * 60;
    pine(g, 24 + (i % 2) * 14, 40 + k % 480, 0.9);
    pine(g, w - 24 - ((i + variant) % 2) * 14, 40 + (k + 60) % 480, 0.9);
  }
  return c;
}

std::shared_ptr<rt::Container> sideStrip(double w, double h) {
  auto c = rt::make<rt::Container>();
  fill(c->graphics(), kSnowShade, [&] { c->graphics().drawRect(0, 0, w, h); });
  fill(c->graphics(), darker(kSnowShade, 0.12), [&] { c->graphics().drawRect(w - 3, 0, 3, h); });
  c->setPointerInput(false);
  return c;
}

// The outer container carries the position and the inner figure the skew. The hit area belongs to
// the figure, so it follows the skew too. It covers only y -12 to 12, so the head and body, drawn
// up to y -64, can overlap an obstacle without a touch.
std::shared_ptr<rt::Container> hero() {
  auto h = rt::make<rt::Container>();
  auto figure = rt::make<rt::Container>();
  figure->name = "hero_all";
  auto& g = figure->graphics();
  // Skis and poles.
  roundRect(g, -16, -34, 7, 50, 3, kRed);
  roundRect(g, 9, -34, 7, 50, 3, kRed);
  stroke(g, 2.5, color::muted, [&] {
    g.moveTo(-18, -20);
    g.lineTo(-26, 8);
    g.moveTo(18, -20);
    g.lineTo(26, 8);
  });
  // Body, scarf and head with its hat.
  roundRect(g, -15, -36, 30, 30, 10, color::accent);
  roundRect(g, -13, -38, 26, 6, 3, kGold);
  circle(g, 0, -46, 10, 0xF2C7A5);
  fill(g, kRed, [&] { arc(g, 0, -48, 11, 180, 360); });
  circle(g, 0, -60, 4, 0xFFFFFF);
  figure->addChild(hitArea("hit", 44, 24, -12));
  h->addChild(figure);
  return h;
}

void obstacleFrames(rt::Clip& clip) {
  placeLooks(clip, [](int f) {
    // The order is the frame order and so decides which obstacle a frame number means: frame 1 is
    // the gift, frame 8 the fence. A ninth frame would read past the end of the array.
    constexpr Drawing kLooks[] = {gift, rock, ramp, goldStar, tree, snowman, iceBlock, fence};
    auto c = rt::make<rt::Container>();
    kLooks[f - 1](c->graphics());
    return c;
  });
  // Each area exists on its own frame only, under its own name, so a touch test has to build the
  // name from the current frame. The ramp's area is 56 wide instead of 40, close to its 60 px
  // foot.
  for (int f = 1; f <= 8; ++f)
    clip.place(f, f, "hit" + std::to_string(f), [f] {
      return f == 3 ? hitArea("hit3", 56, 24, -12) : hitArea("hit" + std::to_string(f), 40, 24, -12);
    });
}

// The tracks lie 9 to 13 px either side of the middle, within the width of the hero's skis, so a
// mark at the hero's x lines up with them.
std::shared_ptr<rt::Container> skidMark() {
  auto c = rt::make<rt::Container>();
  roundRect(c->graphics(), -13, -12, 4, 24, 2, 0x5A7FA8);
  roundRect(c->graphics(), 9, -12, 4, 24, 2, 0x5A7FA8);
  return c;
}

std::shared_ptr<rt::Clip> scoreLabel() {
  auto clip = stateClip(2, [](int f) {
    return f == 1 ? label("-10", kRed, 26, 90) : label("+50", color::success, 26, 90);
  });
  clip->setPointerInput(false);
  return clip;
}

std::shared_ptr<rt::Clip> explosion() {
  constexpr int kFrames = 12;
  auto clip = lookPerFrame(kFrames, [](int f) {
    auto c = rt::make<rt::Container>();
    if (f == kFrames) return c;  // the burst is over
    auto& g = c->graphics();
    // Over frames 1 to 11, grow rises from 0.09 to 1 and fade falls from 0.93 to 0.2. The sparks
    // thus travel from about 3 px to 34 px out while they shrink from radius 6.7 to 3.5.
    const double grow = f / 11.0, fade = 1 - grow * 0.8;
    for (int i = 0; i < 8; ++i) {
      const double a = i * std::numbers::pi / 4;
      circle(g, std::cos(a) * 34 * grow, std::sin(a) * 34 * grow, 7 * (1 - grow * 0.5),
             i % 2 ? kGold : 0xFFFFFF, fade);
    }
    circle(g, 0, 0, 18 * (1 - grow * 0.6), 0xEC7A3C, fade);
    return c;
  });
  clip->restOn(kFrames);
  clip->setPointerInput(false);
  return clip;
}

std::shared_ptr<rt::Clip> lives(int count) {
  return stateClip(count + 1, [count](int f) {
    auto c = rt::make<rt::Container>();
    auto& g = c->graphics();
    constexpr double k = 0.5;  // of a full-sized heart, 27 across
    for (int i = 0; i < count; ++i) {
      const std::uint32_t col = i < count + 1 - f ? kRed : 0x5B6677;
      // The integer division picks the row and must happen before the multiplication by the row
      // height: heart 12 stands in row 1, column 2, at x 39 and y 18.
      const double x = 8 + (i % kHeartsPerRow) * kHeartStep, y = (i / kHeartsPerRow) * kHeartRow;
      circle(g, x - 6 * k, y + 8 * k, 8 * k, col);
      circle(g, x + 6 * k, y + 8 * k, 8 * k, col);
      polygon(g, {{x - 13.5 * k, y + 11 * k}, {x + 13.5 * k, y + 11 * k}, {x, y + 26 * k}}, col);
    }
    return c;
  });
}

// Expects at least one row, since the first is already in the 184 px height. Two rows give a
// height of 202 and put "TIME" at y 114. The caller matches the rows to the lives: 12 hearts need
// two.
std::shared_ptr<rt::Container> hudPanel(int heartRows) {
  const double more = (heartRows - 1) * kHeartRow;
  auto c = rt::make<rt::Container>();
  roundRect(c->graphics(), 0, 0, 180, 184 + more, 16, color::ink, 0.95);
  rt::TextFormat f = type::small;
  f.bold = true;
  f.color = 0xC9D6E6;
  auto score = text("POINTS", f, 80, 18);
  score->x = 16;
  score->y = 10;
  c->addChild(score);
  auto time = text("TIME", f, 80, 18);
  time->x = 16;
  time->y = 96 + more;
  c->addChild(time);
  c->setPointerInput(false);
  return c;
}

std::shared_ptr<rt::TextField> hudNumber(const std::string& t, double w) {
  rt::TextFormat f = type::title;
  f.size = 30;
  f.color = 0xFFD76A;
  return text(t, f, w, 40);
}

std::shared_ptr<rt::Container> piePicture() {
  auto c = rt::make<rt::Container>();
  circle(c->graphics(), 0, 0, 30, kGold);
  circle(c->graphics(), 0, 0, 22, lighter(kGold, 0.35));
  return c;
}

// Adds curves only and does not move the pen, so the caller must already have it at (x, y). The
// returned point lets the caller carry on the path from the arc's end.
rt::Point drawArc(rt::Graphics& g, double x, double y, double radius, double arc, double startDeg) {
  if (std::abs(arc) > 360) arc = 360;
  const int segments = static_cast<int>(std::ceil(std::abs(arc) / 45));
  // Only an arc of 0 gives no segments; leaving here avoids the division by zero below. An arc of
  // 100 gives three segments of 33.3 degrees.
  if (segments == 0) return {x, y};
  constexpr double kRad = std::numbers::pi / 180;
  const double s = arc / segments;
  // Angles are negated because y grows downwards on screen. From (0, -30) with radius 30, start 90
  // and arc 90, the centre is (0, 0) and the arc ends at (-30, 0), from the top round to the left.
  const double step = -s * kRad;
  double angle = -startDeg * kRad;
  const double cx = x - radius * std::cos(angle), cy = y - radius * std::sin(angle);
  // The tangents at a segment's two ends meet this far from the centre, 1.08 radii for 45 degrees.
  // With the control point there, neighbouring curves join without a corner.
  const double control = radius / std::cos(step / 2);
  rt::Point end{x, y};
  for (int i = 0; i < segments; ++i) {
    angle += step;
    // The angle has already moved to the segment's end, so its middle lies half a step back.
    const double middle = angle - step / 2;
    end = {cx + radius * std::cos(angle), cy + radius * std::sin(angle)};
    g.curveTo(cx + control * std::cos(middle), cy + control * std::sin(middle), end.x, end.y);
  }
  return end;
}

std::shared_ptr<rt::Clip> starAward() {
  auto clip = stateClip(6, [](int f) {
    auto c = rt::make<rt::Container>();
    // Frame 1 still returns a container, only an empty one; frames 2 to 6 look alike.
    if (f == 1) return c;
    auto& g = c->graphics();
    circle(g, 0, 0, 46, 0xFFFFFF, 0.9);
    fill(g, kGold, [&] { star(g, 0, 0, 40, 18, 5); });
    return c;
  });
  clip->setPointerInput(false);
  return clip;
}

}  // namespace art::ski
