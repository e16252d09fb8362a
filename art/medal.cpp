// Medals: an empty outline for none earned, then bronze, silver, gold and a gold rosette.
#include <algorithm>

#include "art/art.hpp"
#include "art/paint.hpp"

namespace art {

using namespace paint;

namespace {

struct Metal {
  std::uint32_t light, base, rim;
};
constexpr Metal kMetals[] = {
    {0xF3C898, 0xCD8A4E, 0xA5642F},  // bronze
    {0xF4F6F9, 0xBAC4D0, 0x8E99A7},  // silver
    {0xFFE8A3, 0xF2BE3A, 0xC8921B},  // gold
    {0xFFE8A3, 0xF2BE3A, 0xC8921B},  // the highest: gold, with a rosette
};
constexpr std::uint32_t kEmpty = 0xC4CDD8;

// In the medal's 100 x 100 design space: a disc at (50, 40) over two ribbon tails.
constexpr double kCx = 50, kCy = 40, kR = 30;

void tail(rt::Graphics& g, bool left, std::uint32_t c) {
  // The right tail is the left one mirrored.
  const auto x = [left](double v) { return left ? v : 100 - v; };
  g.beginFill(c);
  g.moveTo(x(40), 52);
  g.lineTo(x(55), 58);
  g.lineTo(x(43), 97);
  g.lineTo(x(35), 89);
  g.lineTo(x(27), 94);
  g.closePath();
  g.endFill();
}

void emptyMedal(rt::Graphics& g) {
  stroke(g, 2.5, kEmpty, [&] {
    tail(g, true, color::panel);
    tail(g, false, color::panel);
  });
  circle(g, kCx, kCy, kR, color::panel);
  stroke(g, 3, kEmpty, [&] {
    for (int i = 0; i < 16; ++i) arc(g, kCx, kCy, kR, i * 22.5, i * 22.5 + 12);
  });
}

void earnedMedal(rt::Graphics& g, int level) {
  const Metal& m = kMetals[level - 1];
  const bool highest = level == kMedalLevels - 1;
  const std::uint32_t ribbon = highest ? 0xD9534F : 0x4C86DB;
  tail(g, true, ribbon);
  tail(g, false, darker(ribbon, 0.15));
  if (highest) fill(g, m.rim, [&] { star(g, kCx, kCy, kR + 9, kR + 3, 20); });
  rt::Fill disc;
  disc.kind = rt::Fill::Kind::Radial;
  disc.x0 = kCx, disc.y0 = kCy, disc.r = kR;
  disc.x1 = kCx - 10, disc.y1 = kCy - 12;
  disc.stops = {{m.light, 1, 0}, {m.base, 1, 0.75}, {m.base, 1, 1}};
  stroke(g, 3, m.rim, [&] {
    g.beginGradientFill(disc);
    g.drawCircle(kCx, kCy, kR);
    g.endFill();
  });
  stroke(g, 1.5, m.light, [&] { g.drawCircle(kCx, kCy, kR - 7); }, 0.8);
  if (highest) fill(g, 0xFFFFFF, [&] { star(g, kCx, kCy + 1, 16, 7, 5); });
  else fill(g, m.rim, [&] { star(g, kCx, kCy + 1, 12, 5, 5); });
}

}  // namespace

std::shared_ptr<rt::Container> medal(int level, double size) {
  level = std::clamp(level, 0, kMedalLevels - 1);
  auto c = std::make_shared<rt::Container>();
  auto& g = designSpace(*c, size).graphics();
  if (level == 0) emptyMedal(g);
  else earnedMedal(g, level);
  return c;
}

std::shared_ptr<rt::Clip> medalClip(double size) {
  return stateClip(kMedalLevels, [size](int frame) { return medal(frame - 1, size); });
}

}  // namespace art
