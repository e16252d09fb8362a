/*
 * Builds the pictures of a tic-tac-toe game, returning each as a fresh container or as a clip with
 * one picture per state. Simple shapes are painted on a container's own graphics, while text, the
 * turning indicator and the closing card's O are added as children. The X and O shapes come from
 * two shared helpers, so the column pieces, board marks and signs match, and both turn signs start
 * from one strip. Nothing is kept between calls: a caller animates the O or the sparkle by asking
 * for a new picture at each step.
 */
#include "art/game_tictactoe.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/art.hpp"
#include "art/paint.hpp"

namespace art::tictactoe {

namespace {

using namespace art::paint;

constexpr std::uint32_t kX = color::accent;
constexpr std::uint32_t kO = color::warning;
constexpr std::uint32_t kGold = 0xF2B233;

std::shared_ptr<rt::Container> picture() { return rt::make<rt::Container>(); }

// Two crossing bars, `half` from the centre to a tip, `thick` wide.
void cross(rt::Graphics& g, double cx, double cy, double half, double thick, std::uint32_t c) {
  // Half the thickness projected on each axis, since the bars lie at 45 degrees. Adding d on one
  // axis and taking it off the other moves a corner square to the bar. The tips reach half + d
  // from the centre: with half 22 and thick 12, d is about 4.2 and the cross spans about 26 each
  // way.
  const double d = thick / 2 / std::numbers::sqrt2;
  polygon(g, {{cx - half - d, cy - half + d}, {cx - half + d, cy - half - d},
              {cx + half + d, cy + half - d}, {cx + half - d, cy + half + d}}, c);
  polygon(g, {{cx + half - d, cy - half - d}, {cx + half + d, cy - half + d},
              {cx - half + d, cy + half + d}, {cx - half - d, cy + half - d}}, c);
}

// Both circles go into one fill so that the inner one cuts a hole out of the outer. The thickness
// is measured inwards, so r stays the outer radius and thick must be less than r.
void ring(rt::Graphics& g, double r, double thick, std::uint32_t c, double alpha = 1) {
  fill(g, c, [&] {
    g.drawCircle(0, 0, r);
    g.drawCircle(0, 0, r - thick);
  }, alpha);
}

// A sign strip w wide: room for a badge on its left, then its line.
constexpr double kSignH = 40;
std::shared_ptr<rt::Container> sign(const std::string& content, double w, std::uint32_t ink) {
  auto c = picture();
  roundRect(c->graphics(), 0, 0, w, kSignH, kSignH / 2, color::panel);
  // The 2 px line straddles its path, so a path 1 px in keeps it inside the strip.
  stroke(c->graphics(), 2, ink, [&] { c->graphics().drawRoundRect(1, 1, w - 2, kSignH - 2, kSignH / 2 - 1); });
  rt::TextFormat f = type::body;
  f.bold = true;
  f.color = ink;
  // Starting at x = 44, a line w - 48 wide ends 4 px before the strip's right edge, so w must be
  // well over 48.
  auto t = centredLine(content, f, w - 48, kSignH);
  t->x = 44;
  c->addChild(t);
  return c;
}

}  // namespace

std::shared_ptr<rt::Container> board(const std::array<double, 3>& xs,
                                     const std::array<double, 3>& ys) {
  auto c = picture();
  auto& g = c->graphics();
  const double m = kCell / 2 + 4;  // narrow, so that the board ends above the page bar
  // Both arrays must ascend, as the first and last centres fix the card's edges. Centres at 100,
  // 200 and 300 give a card from 46 to 354, which is 4 px beyond the outer cells. It is drawn in
  // the same coordinates as the centres.
  const double left = xs[0] - m, top = ys[0] - m, right = xs[2] + m, bottom = ys[2] + m;
  roundRect(g, left, top, right - left, bottom - top, 18, color::panel);
  stroke(g, 2, color::line, [&] { g.drawRoundRect(left + 1, top + 1, right - left - 2, bottom - top - 2, 17); });
  // The grid halfway between neighbouring centres.
  for (int k = 0; k < 2; ++k) {
    const double x = (xs[k] + xs[k + 1]) / 2, y = (ys[k] + ys[k + 1]) / 2;
    roundRect(g, x - 3, top + 14, 6, bottom - top - 28, 3, color::muted);
    roundRect(g, left + 14, y - 3, right - left - 28, 6, 3, color::muted);
  }
  c->filters.push_back(shadow(2));
  return c;
}

std::shared_ptr<rt::Clip> cell() {
  return stateClip(2, [](int f) {
    auto c = picture();
    const double h = kCell / 2;
    // A taken cell has the board card's own colour, so its tint vanishes into the card.
    roundRect(c->graphics(), -h, -h, kCell, kCell, 12, f == 2 ? color::panel : lighter(kX, 0.86));
    return c;
  });
}

std::shared_ptr<rt::Container> xPiece(XLook look) {
  auto c = picture();
  auto& g = c->graphics();
  const double h = kPiece / 2;
  if (look == XLook::Rest) {
    roundRect(g, -h, -h, kPiece, kPiece, 16, color::line);
    roundRect(g, -h + 2, -h + 2, kPiece - 4, kPiece - 4, 14, color::panel);
    cross(g, 0, 0, 22, 12, kX);
  } else {
    // Lifted: a shadow below a brighter tile, as if held above the board.
    roundRect(g, -h + 6, -h + 6, kPiece - 6, kPiece - 6, 16, color::ink, 0.25);
    // Shadow and tile are each 74 px, pushed to opposite corners of the 80 px box: the tile runs
    // from -40 to 34 and the shadow from -34 to 40. The piece therefore keeps its box when lifted,
    // and the tile's centre, with the cross on it, moves to (-3, -3).
    roundRect(g, -h, -h, kPiece - 6, kPiece - 6, 16, kX);
    roundRect(g, -h + 3, -h + 3, kPiece - 12, kPiece - 12, 13, lighter(kX, 0.8));
    cross(g, -3, -3, 22, 13, darker(kX, 0.15));
  }
  return c;
}

std::shared_ptr<rt::Clip> xMark() {
  return stateClip(2, [](int f) {
    auto c = picture();
    if (f == 1) cross(c->graphics(), 0, 0, 28, 14, kX);
    return c;
  });
}

std::shared_ptr<rt::Container> oParked() {
  auto c = picture();
  ring(c->graphics(), 26, 8, color::closed);
  return c;
}

std::shared_ptr<rt::Container> oPiece(double shown) {
  auto c = picture();
  const double t = std::clamp(shown, 0.0, 1.0);
  // It grows in with a little overshoot and settles at its full size.
  const double grow = t < 0.7 ? t / 0.7 * 1.12 : 1.12 - (t - 0.7) / 0.3 * 0.12;
  // At shown 0.35 the scale is 0.56; at 0.7 it peaks at 1.12, a radius of about 38, still inside
  // the 80 px piece box; at 1 it is back to 1, with radius 34 and full opacity.
  ring(c->graphics(), 34 * grow, 13 * grow, kO, 0.35 + 0.65 * t);
  return c;
}

std::shared_ptr<rt::Container> instructions(double w) {
  auto c = picture();
  const double h = 118;
  roundRect(c->graphics(), 0, 0, w, h, 14, color::panel);
  rt::TextFormat f = type::title;
  f.size = 18;
  c->addChild(at(text("Tic-tac-toe", f, w - 24, textHeight(f)), 12, 10));
  c->addChild(at(text("Drag your X onto a free square. Three in a row wins!", type::body, w - 24, 70), 12, 40));
  c->filters.push_back(shadow(1.5));
  return c;
}

std::shared_ptr<rt::Clip> piecesUsed() {
  return stateClip(5, [](int inPlay) {
    auto c = picture();
    constexpr double kSize = 26, kGap = 6;
    for (int k = 1; k <= 5; ++k) {
      // Centres lie 32 px apart, at 13, 45 and so on to 141, so the strip is 154 px wide. In frame
      // 3, pieces 1 and 2 are grey, 3 has a tinted tile and 4 and 5 are plain.
      const double cx = kSize / 2 + (k - 1) * (kSize + kGap), cy = kSize / 2;
      auto& g = c->graphics();
      if (k == inPlay) roundRect(g, cx - kSize / 2, cy - kSize / 2, kSize, kSize, 6, lighter(kX, 0.75));
      cross(g, cx, cy, 8, 5, k < inPlay ? color::closed : kX);
    }
    return c;
  });
}

std::shared_ptr<rt::Clip> yourTurn(double w) {
  return stateClip(2, [w](int f) {
    // An empty picture, not a null one, stands for the hidden sign.
    if (f == 2) return picture();
    auto c = sign("Your turn", w, kX);
    cross(c->graphics(), 22, kSignH / 2, 8, 5, kX);
    return c;
  });
}

std::shared_ptr<rt::Container> computersTurn(double w) {
  auto c = sign("Computer's turn", w, kO);
  c->addChild(at(busyIndicator(30), 8, 5));
  return c;
}

std::shared_ptr<rt::Container> resultBanner(bool won, double w, double h) {
  auto c = picture();
  auto& g = c->graphics();
  const std::uint32_t edge = won ? kGold : color::muted;
  roundRect(g, 0, 0, w, h, 16, edge);
  // The inner radius is the outer one less the 3 px rim, which keeps the rim even round the
  // corners. The star reaches x = 56, so text on a won banner has to start to the right of that.
  roundRect(g, 3, 3, w - 6, h - 6, 13, won ? lighter(kGold, 0.8) : color::panel);
  if (won) fill(g, kGold, [&] { star(g, 36, h / 2, 20, 9, 5); });
  c->filters.push_back(shadow(2.5));
  return c;
}

rt::TextFormat resultType() {
  rt::TextFormat f = type::title;
  f.size = 30;
  return f;
}

std::shared_ptr<rt::Container> sparkle(double step) {
  auto c = picture();
  // Half a sine wave: 0 at both ends and 1 at step 0.5, where the star reaches 14 px. The test
  // below leaves the ends empty; without it a star 4 px in reach would still show at steps 0 and
  // 1.
  const double t = std::sin(std::clamp(step, 0.0, 1.0) * std::numbers::pi);
  if (t > 0.02) {
    auto& g = c->graphics();
    fill(g, kGold, [&] { star(g, 0, 0, 4 + 10 * t, 2 + 2 * t, 4); });
  }
  return c;
}

std::shared_ptr<rt::Clip> award() {
  return stateClip(6, [](int f) {
    auto c = picture();
    auto& g = c->graphics();
    constexpr double kW = 184, kH = 48, kStar = 14;
    roundRect(g, 0, 0, kW, kH, 14, color::panel);
    for (int k = 0; k < 5; ++k) {
      const double cx = 26 + k * 33, cy = kH / 2 + 1;
      // Frame 4 lights k = 0 to 2, three stars. The row runs from x = 12 to 172, leaving 12 px at
      // each end of the card.
      fill(g, k < f - 1 ? kGold : color::line, [&] { star(g, cx, cy, kStar, kStar * 0.45, 5); });
    }
    c->filters.push_back(shadow(1.5));
    return c;
  });
}

std::shared_ptr<rt::Container> closing(double w, double h) {
  auto c = picture();
  auto& g = c->graphics();
  roundRect(g, 0, 0, w, h, 18, color::panel);
  c->addChild(centredLine("Tic-tac-toe", type::title, w, 60));
  // The row sits 20 px below the middle to make room for the 60 px title line.
  const double y = h / 2 + 20;
  cross(g, w / 2 - 90, y, 24, 12, kX);
  c->addChild(at(oPiece(1), w / 2, y));
  cross(g, w / 2 + 90, y, 24, 12, kX);
  c->filters.push_back(shadow(2));
  return c;
}

}  // namespace art::tictactoe
