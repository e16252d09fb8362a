// The module buttons of the unit menu: one tile per state, told apart by colour and sign.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/art.hpp"
#include "art/paint.hpp"

namespace art {

using namespace paint;

std::uint32_t stateColor(ModuleState state) {
  switch (state) {
    case ModuleState::Closed: return color::closed;
    case ModuleState::Waiting: return color::waiting;
    case ModuleState::Available: return color::available;
    case ModuleState::PassedOpen: return color::passedOpen;
    case ModuleState::Failed: return color::failed;
    case ModuleState::Passed: return color::passed;
  }
  // Reached only by a value that is no enumerator, such as a number cast to the type; it is
  // coloured as closed. With no default case above, compilers can warn when a new state is not
  // handled.
  return color::closed;
}

namespace {

constexpr std::uint32_t kGold = 0xF2BE3A;

// Signs, drawn in the badge's 100 x 100 design space (a disc of radius 50 at 50, 50).

void padlock(rt::Graphics& g, std::uint32_t c, std::uint32_t hole) {
  // The shackle's legs run down to y = 50, and the body, drawn afterwards from y = 45, hides their
  // ends. The keyhole is painted in the badge's colour to look cut through.
  stroke(g, 8, c, [&] {
    g.moveTo(37, 50);
    arcTo(g, 50, 38, 13, 180, 360);
    g.lineTo(63, 50);
  });
  roundRect(g, 28, 45, 44, 33, 7, c);
  circle(g, 50, 58, 5, hole);
  roundRect(g, 47.5, 59, 5, 10, 2, hole);
}

void clockFace(rt::Graphics& g, std::uint32_t c) {
  stroke(g, 6, c, [&] {
    g.drawCircle(50, 50, 25);
    g.moveTo(50, 33);
    g.lineTo(50, 50);
    g.lineTo(61, 57);
  });
}

void seal(rt::Graphics& g) {
  fill(g, darker(kGold, 0.08), [&] { star(g, 50, 50, 50, 44, 16); });
  circle(g, 50, 50, 40, kGold);
  fill(g, 0xFFFFFF, [&] { star(g, 50, 51, 25, 11, 5); });
}

// Decides between the flat, outlined look and the raised, coloured one, for the face, the badge
// and the caption alike.
bool dimmed(ModuleState s) { return s == ModuleState::Closed || s == ModuleState::Waiting; }

}  // namespace

std::shared_ptr<rt::Container> moduleTile(ModuleState state, const std::string& caption, double w,
                                          double h) {
  constexpr double kLip = 4;
  const std::uint32_t c = stateColor(state);
  auto tile = std::make_shared<rt::Container>();
  auto face = std::make_shared<rt::Shape>();
  auto& g = face->graphics();
  const double faceH = h - kLip, r = std::min(16.0, faceH / 4);
  if (dimmed(state)) {
    stroke(g, 1.5, c, [&] {
      g.beginFill(lighter(c, 0.62));
      g.drawRoundRect(0.75, 0.75, w - 1.5, faceH - 1.5, r);
      g.endFill();
    });
  } else {
    // The raised face lies over a darker copy 4 px lower, which shows as a lip. Both are faceH
    // tall, so together they fill h exactly.
    roundRect(g, 0, kLip, w, faceH, r, darker(c, 0.22));
    g.beginGradientFill(verticalGradient(lighter(c, 0.14), c, 0, faceH));
    g.drawRoundRect(0, 0, w, faceH, r);
    g.endFill();
    face->filters.push_back(shadow(2));
  }
  tile->addChild(face);

  // The badge with the state's sign, above the caption.
  const double badge = std::min(w, h) * 0.44;
  auto holder = std::make_shared<rt::Container>();
  holder->x = (w - badge) / 2;
  holder->y = faceH * 0.40 - badge / 2;
  tile->addChild(holder);
  auto& space = designSpace(*holder, badge);
  auto& s = space.graphics();
  const std::uint32_t sign = dimmed(state) ? darker(c, 0.12) : c;
  // The seal has a toothed rim that reaches the edge of the space, so a disc behind it would show
  // between the teeth.
  if (state != ModuleState::Passed) circle(s, 50, 50, 50, dimmed(state) ? lighter(c, 0.88) : 0xFFFFFF);
  switch (state) {
    case ModuleState::Closed: padlock(s, sign, lighter(c, 0.88)); break;
    case ModuleState::Waiting: clockFace(s, sign); break;
    case ModuleState::Available: playSign(s, sign); break;
    case ModuleState::PassedOpen: checkSign(s, sign); break;
    case ModuleState::Failed: retrySign(s, sign); break;
    case ModuleState::Passed: seal(s); break;
  }

  rt::TextFormat f = type::body;
  f.bold = true;
  f.size = 14;
  f.color = dimmed(state) ? darker(c, 0.38) : 0xFFFFFF;
  auto label = centredLine(caption, f, w - 12, faceH * 0.3);
  label->name = "caption";
  label->x = 6;
  // Added rather than assigned, to keep any y that centredLine gave the line.
  label->y += faceH * 0.68;
  tile->addChild(label);
  return tile;
}

std::shared_ptr<rt::Clip> moduleButton(std::string caption, double w, double h) {
  // The frame number is cast straight to a state, so ModuleState must number its six states 1 to 6
  // in the order of the frames. The builder holds copies of the caption and size, not references
  // to the arguments.
  return stateClip(6, [=](int frame) {
    return moduleTile(static_cast<ModuleState>(frame), caption, w, h);
  });
}

}  // namespace art
