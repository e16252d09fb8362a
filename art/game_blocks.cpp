// The falling-blocks game's pieces.
#include "art/game_blocks.hpp"

#include <cmath>

#include "art/paint.hpp"
#include "runtime/display.hpp"

namespace art::blocks {

using namespace paint;

namespace {

// Five colours that tell apart at a glance, also for most colour-blind eyes.
constexpr std::uint32_t kCubeColours[kColours] = {0xE5484D, 0xF5A524, 0x3AA55D, 0x3B7DDD, 0x8E4EC6};
// Drawn under the grid and, like every colour in this namespace, opaque; the translucency of the
// grid lines comes from the alpha given to stroke, not from here.
constexpr std::uint32_t kWellInk = 0x1F2A3A;

}  // namespace

// The size follows from the cells: 10 columns and 20 rows give a box of 320 x 640. The coordinates
// are kept in whole cells, so a cube at column c and row r sits at (c * kCell, r * kCell) exactly
// inside the grid.
std::shared_ptr<rt::Container> well(int columns, int rows) {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  const double w = columns * kCell, h = rows * kCell;
  fill(g, kWellInk, [&] { g.drawRect(0, 0, w, h); });
  // Both loops start at 1 and stop before the last edge, so only inner lines are drawn; the outer
  // edge belongs to the border below.
  stroke(g, 1, 0xFFFFFF, [&] {
    for (int col = 1; col < columns; ++col) {
      g.moveTo(col * kCell, 0);
      g.lineTo(col * kCell, h);
    }
    for (int row = 1; row < rows; ++row) {
      g.moveTo(0, row * kCell);
      g.lineTo(w, row * kCell);
    }
  }, 0.08);
  // A 3-pixel stroke on a path 1.5 outside the box covers the strip from -3 to 0, so the border
  // never eats into the outer cells.
  stroke(g, 3, color::line, [&] { g.drawRect(-1.5, -1.5, w + 3, h + 3); });
  return c;
}

std::shared_ptr<rt::Container> wellRim(double w, double h) {
  auto c = rt::make<rt::Container>();
  roundRect(c->graphics(), 0, 0, w, h, 4, color::line);
  c->setPointerInput(false);
  return c;
}

std::shared_ptr<rt::Clip> cube() {
  return stateClip(kColours, [](int f) {
    auto s = rt::make<rt::Shape>();
    auto& g = s->graphics();
    // Frames count from 1 and the colours from 0, hence f - 1.
    const std::uint32_t c = kCubeColours[f - 1];
    roundRect(g, 1, 1, kCell - 2, kCell - 2, 5, darker(c, 0.25));
    // The face is inset 2 pixels in the dark base at the top and sides but 4 at the foot (it ends
    // at 27, the base at 31), which gives the cube its lower edge.
    roundRect(g, 3, 3, kCell - 6, kCell - 8, 4, c);
    roundRect(g, 7, 6, kCell - 14, 6, 3, lighter(c, 0.45));
    return s;
  });
}

std::shared_ptr<rt::Container> previewBox(double w, double h) {
  auto box = panel(w, h);
  auto t = centredLine("Next", type::body, w, kPreviewCaption);
  t->y = 4;
  box->addChild(t);
  return box;
}

std::shared_ptr<rt::Clip> clock(int frames, double size) {
  return stateClip(frames, [frames, size](int f) {
    auto s = rt::make<rt::Shape>();
    auto& g = s->graphics();
    // The share of time used: with 11 frames, frame 1 gives 0, frame 6 gives 0.5 and frame 11
    // gives 1. A clock of a single frame counts as full, which also avoids dividing by zero.
    const double r = size / 2, used = frames > 1 ? (f - 1.0) / (frames - 1) : 1;
    circle(g, r, r, r, color::panel);
    circle(g, r, r, r - 6, color::line);
    if (used > 0) {
      g.beginFill(used < 0.8 ? color::accent : color::warning);
      // A pie slice from the centre, starting at the top (-90 degrees); half the time used ends it
      // at 90. With 11 frames the warning colour starts at frame 9, where the share reaches 0.8.
      g.moveTo(r, r);
      arcTo(g, r, r, r - 6, -90, -90 + 360 * used);
      g.lineTo(r, r);
      g.endFill();
    }
    // Covers the middle of the slice, which turns the pie into a ring; it must be drawn last.
    circle(g, r, r, r * 0.38, color::panel);
    return s;
  });
}

std::shared_ptr<rt::Button> control(Control which, double size) {
  auto look = [which, size](rt::Button::State state) {
    auto c = rt::make<rt::Container>();
    const ButtonLook l = buttonLook(ButtonStyle::Primary, state);
    auto& g = c->graphics();
    roundRect(g, 0, 3, size, size - 3, 12, l.lip);
    roundRect(g, 0, l.press, size, size - 3, 12, l.top);
    auto& d = designSpace(*c, size);
    // The sign moves down by the same press as the face, so that the two stay together while the
    // lip stays put.
    d.y = l.press;
    auto& s = d.graphics();
    switch (which) {
      case Control::Left: polygon(s, {{30, 50}, {62, 26}, {62, 74}}, l.ink); break;
      case Control::Right: polygon(s, {{70, 50}, {38, 26}, {38, 74}}, l.ink); break;
      case Control::Down: polygon(s, {{50, 72}, {26, 38}, {74, 38}}, l.ink); break;
      case Control::Turn:
        stroke(s, 9, l.ink, [&] { arc(s, 50, 52, 20, 200, 470); });
        polygon(s, {{56, 20}, {76, 34}, {54, 44}}, l.ink);
        break;
    }
    return c;
  };
  auto b = std::make_shared<rt::Button>(look(rt::Button::State::Up), look(rt::Button::State::Over),
                                        look(rt::Button::State::Down));
  b->buttonMode = true;
  return b;
}

std::shared_ptr<rt::Container> controlsBorder(double w, double h) {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  stroke(g, 2, color::line, [&] { g.drawRoundRect(0, 0, w, h, 24); });
  // The frame encloses the controls, so it must not take the pointer from them.
  c->setPointerInput(false);
  return c;
}

std::shared_ptr<rt::Clip> pointsText() {
  auto clip = rt::make<rt::Clip>();
  rt::TextFormat f = type::title;
  f.size = 26;
  f.color = 0xF5A524;
  auto t = centredLine("", f, 120, 36);
  t->name = "txt";
  // Centred two cells above the point it stands on, so that it shows over the rows it scored.
  t->x = -60;
  // The box is 36 tall, so it spans -82 to -46 and its middle lies at -64, two cells of 32 up. A
  // change of the box's height needs the 18 changed to its half.
  t->y = -2 * kCell - 18;
  clip->addChild(t);
  clip->setPointerInput(false);
  return clip;
}

}  // namespace art::blocks
