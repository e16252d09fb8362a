// The endless runner's pieces.
#include "art/game_runner.hpp"

#include <cmath>
#include <numbers>

#include "art/paint.hpp"
#include "runtime/display.hpp"

namespace art::runner {

using namespace paint;

namespace {

constexpr std::uint32_t kSkin = 0xF2C9A0, kShirt = 0xE5484D, kTrousers = 0x2E3A4B;

// One pose of the body, drawn upside down around its middle (the body rests at 180 degrees).
// `stride` swings the legs and arms (-1 to 1); `tucked` draws the knees up, `fallen` the arms up.
std::shared_ptr<rt::Shape> pose(double stride, bool tucked, bool fallen) {
  auto s = rt::make<rt::Shape>();
  auto& g = s->graphics();
  // Drawn upright in a frame whose y grows upwards, then turned by the rotation of 180.
  const auto P = [](double x, double y) { return rt::Point{-x, -y}; };
  const auto limb = [&](double x0, double y0, double x1, double y1, std::uint32_t c) {
    stroke(g, 8, c, [&] {
      const rt::Point a = P(x0, y0), b = P(x1, y1);
      g.moveTo(a.x, a.y);
      g.lineTo(b.x, b.y);
    });
  };
  const double leg = tucked ? 12 : 18;
  limb(0, 8, 10 * stride, 8 + leg, kTrousers);
  limb(0, 8, -10 * stride, 8 + leg, darker(kTrousers, 0.2));
  const double arm = fallen ? -18 : 14;
  limb(0, -16, -12 * stride, -16 + arm, darker(kSkin, 0.1));
  const rt::Point body = P(0, -4);
  roundRect(g, body.x - 11, body.y - 16, 22, 32, 8, kShirt);
  limb(0, -16, 12 * stride, -16 + arm, kSkin);
  const rt::Point head = P(0, -27);
  circle(g, head.x, head.y, 9, kSkin);
  circle(g, head.x + 4, head.y - 1, 1.6, color::ink);  // the eye looks ahead, to the right
  return s;
}

std::shared_ptr<rt::Container> hitBox(const char* name, double x, double y, double w, double h) {
  auto b = rt::make<rt::Container>();
  b->name = name;
  auto& g = b->graphics();
  fill(g, 0xFF00FF, [&] { g.drawRect(-w / 2, -h / 2, w, h); }, 0.4);
  b->x = x;
  b->y = y;
  b->visible = false;
  return b;
}

constexpr double kGroundWidths[kGroundVariants] = {160, 210, 260, 320};

}  // namespace

std::shared_ptr<rt::Clip> hero() {
  auto h = rt::make<rt::Clip>();
  auto body = lookPerFrame(9, [](int f) {
    constexpr double kStrides[5] = {-1, -0.5, 0, 0.5, 1};
    if (f <= 5) return pose(kStrides[f - 1], false, false);
    return f == 6 ? pose(0.3, false, true) : pose(0.7, true, false);
  });
  body->name = "hero";
  // The run cycle loops over frames 1 to 5.
  body->frameScript(5, [b = body.get()] { b->gotoAndPlay(1); });
  body->rotation = 180;
  h->addChild(body);
  // The boxes: the front and back ones stop short of the feet, so that a landing at full speed
  // meets the feet first.
  h->addChild(hitBox("h1", 15, -10, 10, 40));
  h->addChild(hitBox("h2", 0, 30, 30, 10));
  h->addChild(hitBox("h3", -15, -10, 10, 40));
  h->addChild(hitBox("h4", 0, -30, 30, 10));
  h->setPointerInput(false);
  return h;
}

std::shared_ptr<rt::Clip> groundPiece() {
  auto clip = stateClip(kGroundVariants, [](int f) {
    auto s = rt::make<rt::Shape>();
    auto& g = s->graphics();
    const double w = kGroundWidths[f - 1], h = 150 + 30 * f;
    roundRect(g, 0, 0, w, h, 6, 0x9A6B43);
    roundRect(g, 0, 0, w, 16, 6, 0x4FAE5A);
    for (int k = 0; k < f + 1; ++k)
      circle(g, 24 + k * (w - 48) / std::max(1, f), 50 + 30 * (k % 2), 6, darker(0x9A6B43, 0.2));
    return s;
  });
  clip->setPointerInput(false);
  return clip;
}

std::shared_ptr<rt::Clip> pickUp() {
  auto clip = rt::make<rt::Clip>(kPickUpFrames);
  clip->place(1, kPickUpFrames, "img", [] {
    auto face = rt::make<rt::Clip>(2);
    face->place(1, 1, "look", [] {
      // The slow-down item: a blue snail shell sign.
      auto s = rt::make<rt::Shape>();
      auto& g = s->graphics();
      circle(g, 0, 0, 15, 0x3B7DDD);
      circle(g, 0, 0, 10, 0xDDEBFB);
      stroke(g, 3, 0x3B7DDD, [&] { arc(g, 0, 0, 6, 0, 300); });
      return s;
    });
    face->place(2, 2, "look", [] {
      auto s = rt::make<rt::Shape>();
      auto& g = s->graphics();
      circle(g, 0, 0, 14, 0xE0A21B);
      circle(g, 0, 0, 10, 0xF7CB4D);
      star(g, 0, 0, 6, 3, 5);
      return s;
    });
    face->stop();
    return face;
  });
  // The spin: the face narrows and widens again over the frames.
  for (int f = 1; f <= kPickUpFrames; ++f)
    clip->frameScript(f, [c = clip.get(), f] {
      const double a = std::numbers::pi * (f - 1) / kPickUpFrames;
      c->get("img").scaleX = std::max(0.15, std::abs(std::cos(a)));
    });
  clip->setPointerInput(false);
  return clip;
}

std::shared_ptr<rt::Container> cloudLayer(double w, double scale) {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  for (double x = 0; x < w; x += 220) {
    circle(g, x + 40 * scale, 30 * scale, 26 * scale, 0xFFFFFF, 0.85);
    circle(g, x + 75 * scale, 22 * scale, 32 * scale, 0xFFFFFF, 0.85);
    circle(g, x + 110 * scale, 32 * scale, 22 * scale, 0xFFFFFF, 0.85);
  }
  c->setPointerInput(false);
  return c;
}

std::shared_ptr<rt::Container> sky(double w, double h) {
  return gradientBackdrop(w, h, 0x9FD3F5, 0xE8F5FD);
}

}  // namespace art::runner
