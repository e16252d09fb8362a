// The bouncing side-scroller's pieces.
#include "art/game_scroller.hpp"

#include <cmath>
#include <numbers>

#include "art/game_kit.hpp"
#include "art/paint.hpp"
#include "runtime/display.hpp"

namespace art::scroller {

using namespace paint;

namespace {

// The rectangle is in the parent's coordinates, as the box itself stays at 0, 0. The translucent
// fill lets the artwork show through when visible is set to true.
std::shared_ptr<rt::Container> hitBox(double x, double y, double w, double h) {
  auto b = rt::make<rt::Container>();
  b->name = "hit";
  auto& g = b->graphics();
  fill(g, 0xFF00FF, [&] { g.drawRect(x, y, w, h); }, 0.4);
  b->visible = false;
  return b;
}

rt::TextFormat onDark(double size) {
  rt::TextFormat f = type::body;
  f.size = size;
  f.color = 0xFFFFFF;
  return f;
}

}  // namespace

std::shared_ptr<rt::Clip> hero() {
  auto clip = lookPerFrame(kHeroFrames, [](int f) {
    // A bounce squashes the ball of a hero and lets it spring back over the frames.
    const double t = (f - 1.0) / (kHeroFrames - 1), squash = 0.25 * std::cos(t * std::numbers::pi * 1.5) * (1 - t);
    auto c = rt::make<rt::Container>();
    // Width and height change in opposite directions. Frame 1 has squash 0.25, so the ball is 1.25
    // wide and 0.75 high; frame 4 passes through the round shape, frame 7 overshoots to about 0.92
    // by 1.08, and on frame 10 the factor 1 - t is 0, which leaves it round.
    c->scaleX = 1 + squash;
    c->scaleY = 1 - squash;
    auto& g = c->graphics();
    circle(g, 0, 0, 22, 0x8E4EC6);
    circle(g, -6, -8, 8, lighter(0x8E4EC6, 0.35));
    circle(g, 7, -4, 5, 0xFFFFFF);
    circle(g, 8, -4, 2.4, color::ink);
    stroke(g, 3, color::ink, [&] { arc(g, 2, 6, 8, 20, 120); });
    return c;
  });
  // Placed on the clip and not inside a frame's scaled container, so the box stays 36 x 36 while
  // the drawing squashes.
  clip->place(1, kHeroFrames, "hit", [] { return hitBox(-18, -18, 36, 36); });
  // The script holds a plain pointer: a shared pointer kept in the clip's own script would keep
  // the clip alive for ever.
  clip->frameScript(1, [c = clip.get()] { c->get("hit").visible = false; });
  clip->frameScript(kHeroFrames, [c = clip.get()] { c->stop(); });
  clip->gotoAndStop(1);
  clip->setPointerInput(false);
  return clip;
}

// Heights are negative fractions of h because the foot is at y 0. With h 180 the stem reaches up
// to -111.6 and the cap's flat underside lies at -99, so the cap, drawn later, hides the stem's
// top.
std::shared_ptr<rt::Clip> mushroom() {
  auto clip = rt::make<rt::Clip>();
  auto& g = clip->graphics();
  const double h = kMushroomHeight;
  roundRect(g, -16, -h * 0.62, 32, h * 0.62, 10, 0xF4E7D3);
  fill(g, 0xE5484D, [&] {
    g.moveTo(-70, -h * 0.55);
    arcTo(g, 0, -h * 0.55, 70, 180, 360);
    g.lineTo(-70, -h * 0.55);
  });
  for (const auto& [x, y, r] : {std::tuple{-34.0, -0.70, 10.0}, {8.0, -0.82, 12.0}, {40.0, -0.64, 8.0}})
    circle(g, x, h * y, r, 0xFFFFFF);
  // Covers y -180 to -154, the top of the dome only, so the stem and the cap's lower part give no
  // touch.
  clip->addChild(hitBox(-60, -h, 120, 26));
  auto coin = lookPerFrame(8, [](int f) {
    auto s = rt::make<rt::Shape>();
    auto& cg = s->graphics();
    // The half width follows a turning disc: 13 on frame 1, about 2 on frame 5, where the 0.15
    // floor keeps the edge visible, and 12 on frame 8, from where frame 1 carries on without a
    // jump.
    const double w = 13 * std::max(0.15, std::abs(std::cos(std::numbers::pi * (f - 1) / 8)));
    cg.beginFill(0xE0A21B);
    cg.drawEllipse(-w, -13, 2 * w, 26);
    cg.endFill();
    cg.beginFill(0xF7CB4D);
    cg.drawEllipse(-w * 0.7, -9, 1.4 * w, 18);
    cg.endFill();
    return s;
  });
  coin->name = "coin";
  // Its parent is the coin, so its name does not clash with the mushroom's own "hit", and it stays
  // 24 x 24 while the drawn coin narrows.
  coin->addChild(hitBox(-12, -12, 24, 24));
  coin->y = -h - 34;
  clip->addChild(coin);
  clip->setPointerInput(false);
  return clip;
}

std::shared_ptr<rt::Clip> bird() {
  auto clip = stateClip(2, [](int f) {
    auto s = rt::make<rt::Shape>();
    auto& g = s->graphics();
    const std::uint32_t body = f == 1 ? 0x3B7DDD : color::muted;
    g.beginFill(body);
    g.drawEllipse(-22, -14, 44, 28);
    g.endFill();
    polygon(g, {{-26, 0}, {-18, -6}, {-18, 6}}, darker(body, 0.2));  // the beak points left
    if (f == 1) {
      polygon(g, {{-4, -8}, {14, -30}, {16, -6}}, lighter(body, 0.3));
      circle(g, -12, -4, 3, 0xFFFFFF);
    } else {
      stroke(g, 2.5, 0xFFFFFF, [&] {
        g.moveTo(-16, -8);
        g.lineTo(-8, 0);
        g.moveTo(-16, 0);
        g.lineTo(-8, -8);
      });
    }
    return s;
  });
  // Both frames keep the box, so an overlap alone does not tell a flying bird from a stomped one;
  // the frame does.
  clip->place(1, 2, "hit", [] { return hitBox(-20, -12, 40, 24); });
  clip->setPointerInput(false);
  return clip;
}

std::shared_ptr<rt::Clip> lives(int count) {
  auto clip = stateClip(count + 1, [count](int f) {
    auto s = rt::make<rt::Shape>();
    auto& g = s->graphics();
    for (int k = 0; k < count; ++k) {
      // Hearts go out from the right: with count 3, frame 2 gives k < 2, so two stay red and the
      // third turns grey.
      const bool left = k < count - (f - 1);
      const double x = 16 + k * 34;
      const std::uint32_t c = left ? 0xE5484D : color::line;
      circle(g, x - 6, 12, 8, c);
      circle(g, x + 6, 12, 8, c);
      polygon(g, {{x - 14, 15}, {x + 14, 15}, {x, 30}}, c);
    }
    return s;
  });
  clip->setPointerInput(false);
  return clip;
}

std::shared_ptr<rt::Container> ground() {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  const double w = kGroundBefore + kGroundAfter;
  fill(g, 0x6BBF59, [&] { g.drawRect(-kGroundBefore, 0, w, 14); });
  fill(g, 0x9A6B43, [&] { g.drawRect(-kGroundBefore, 14, w, kGroundH - 14); });
  c->setPointerInput(false);
  return c;
}

std::shared_ptr<rt::Container> background(double w, double h) {
  return gradientBackdrop(w, h, 0xBFE3FF, 0xF3FAFF);
}

std::shared_ptr<rt::Clip> holdButton(Direction d, double size) {
  auto clip = rt::make<rt::Clip>();
  auto& g = clip->graphics();
  roundRect(g, 0, 3, size, size - 3, 16, darker(color::accent, 0.28));
  roundRect(g, 0, 0, size, size - 3, 16, color::accent);
  // The arrow is drawn on a 100 x 100 grid scaled to the button's size; the right arrow mirrors
  // the left one, so x 28 becomes 72.
  auto& s = designSpace(*clip, size).graphics();
  if (d == Direction::Left) polygon(s, {{28, 50}, {64, 24}, {64, 76}}, 0xFFFFFF);
  else polygon(s, {{72, 50}, {36, 24}, {36, 76}}, 0xFFFFFF);
  clip->buttonMode = true;
  clip->pointerChildren = false;
  return clip;
}

std::shared_ptr<rt::Clip> floatingLabel() {
  auto clip = rt::make<rt::Clip>();
  rt::TextFormat f = type::title;
  f.color = 0xE0A21B;
  auto t = centredLine("", f, 100, 32);
  t->name = "txt";
  t->x = -50;
  t->y = -16;
  clip->addChild(t);
  clip->setPointerInput(false);
  return clip;
}

std::shared_ptr<rt::Clip> head() {
  constexpr int kFrames = 12;
  auto clip = lookPerFrame(kFrames, [](int f) {
    auto s = rt::make<rt::Shape>();
    auto& g = s->graphics();
    // The nod is 0 on the first and last frames, so the cycle closes without a jump, and deepest,
    // about 3 px, on frames 6 and 7, the two on which the eyes close.
    const double nod = f == 1 ? 0 : 3 * std::sin(std::numbers::pi * (f - 1) / (kFrames - 1));
    circle(g, 20, 20 + nod, 18, 0xF2C9A0);
    const bool blink = f > 5 && f < 8;
    if (blink) {
      stroke(g, 2, color::ink, [&] {
        g.moveTo(11, 17 + nod);
        g.lineTo(17, 17 + nod);
        g.moveTo(23, 17 + nod);
        g.lineTo(29, 17 + nod);
      });
    } else {
      circle(g, 14, 17 + nod, 2.5, color::ink);
      circle(g, 26, 17 + nod, 2.5, color::ink);
    }
    stroke(g, 2, color::ink, [&] { arc(g, 20, 24 + nod, 6, 20, 160); });
    return s;
  });
  clip->setPointerInput(false);
  return clip;
}

std::shared_ptr<rt::Container> tiltSign() {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  roundRect(g, 0, 0, 22, 38, 5, color::muted);
  roundRect(g, 3, 4, 16, 26, 2, color::panel);
  c->rotation = 20;
  c->setPointerInput(false);
  return c;
}

std::shared_ptr<rt::Clip> toggleSwitch() {
  auto clip = rt::make<rt::Clip>();
  roundRect(clip->graphics(), 0, 0, kSwitchW, kSwitchH, kSwitchH / 2, color::muted);
  auto on = rt::make<rt::Container>();
  on->name = "bg_on";
  roundRect(on->graphics(), 0, 0, kSwitchW, kSwitchH, kSwitchH / 2, color::success);
  clip->addChild(on);
  auto knob = rt::make<rt::Container>();
  knob->name = "btn";
  circle(knob->graphics(), 20, 24, 20, 0xFFFFFF);
  // The circle spans 0 to 40 in the knob's own coordinates, so x 4 leaves a 4 px margin at the
  // left, as x 56 does at the right.
  knob->x = 4;
  clip->addChild(knob);
  clip->buttonMode = true;
  clip->pointerChildren = false;
  return clip;
}

std::shared_ptr<rt::Clip> slider() {
  auto clip = rt::make<rt::Clip>();
  // The groove is one knob longer than the travel, because the knob's x is its left edge: at x 312
  // its right edge reaches 376, the groove's end.
  roundRect(clip->graphics(), 0, 10, kTrack + kKnobW, 14, 7, color::muted);
  auto on = rt::make<rt::Container>();
  on->name = "bg_on";
  roundRect(on->graphics(), 0, 10, kTrack + kKnobW, 14, 7, color::accent);
  clip->addChild(on);
  auto knob = rt::make<rt::Container>();
  knob->name = "btn";
  roundRect(knob->graphics(), 0, 0, kKnobW, 34, 17, 0xFFFFFF);
  clip->addChild(knob);
  clip->buttonMode = true;
  clip->pointerChildren = false;
  return clip;
}

std::shared_ptr<rt::Container> unavailableCover(double w, double h, const std::string& notice) {
  auto c = rt::make<rt::Container>();
  roundRect(c->graphics(), 0, 0, w, h, 12, color::ink, 0.86);
  auto t = text(notice, onDark(15), w - 40, h - 20, Align::Centre);
  t->x = 20;
  // The centring counts on a notice that wraps to two lines; a shorter or longer one needs another
  // count here.
  t->y = (h - textHeight(onDark(15), 2)) / 2;
  c->addChild(t);
  return c;
}

void settingsScreen(rt::Clip& clip, int frame) {
  using kit::kMessageW;
  clip.place(frame, frame, "tarjeta", [] { return kit::screenCard("Settings"); });
  const auto label = [&](const char* name, const char* caption, double y) {
    // Captures by value, so the factory does not depend on this function's locals. Only the
    // caption's pointer is copied, so captions must outlive the factory, as string literals do.
    clip.place(frame, frame, name, [caption, y] {
      auto t = text(caption, onDark(17), 260, 28);
      t->x = 40;
      t->y = y;
      return t;
    });
  };
  label("rotulo_sonido", "Sound", 82);
  label("rotulo_control", "Steer with the \u25C0 \u25B6 buttons", 132);
  label("rotulo_sensibilidad", "Tilt sensitivity", 168);
  const auto at = [](std::shared_ptr<rt::Clip> o, double x, double y) {
    o->x = x;
    o->y = y;
    return o;
  };
  clip.place(frame, frame, "switch_sound", [at] { return at(toggleSwitch(), kMessageW - 40 - kSwitchW, 72); });
  clip.place(frame, frame, "switch_control", [at] { return at(toggleSwitch(), kMessageW - 40 - kSwitchW, 122); });
  clip.place(frame, frame, "switch_sensitivity", [at] { return at(slider(), 40, 194); });
  // Spans y 118 to 230, over the steering switch (122 to 170) and the slider (194 to 228). It is
  // placed after them so that it lies on top.
  clip.place(frame, frame, "disable_mask", [] {
    auto m = unavailableCover(kMessageW - 40, 112, "Tilt steering is not available on this device.");
    m->x = 20;
    m->y = 118;
    return m;
  });
  clip.place(frame, frame, "btn_back_config", [] {
    auto b = kit::screenButton("btn_back_config", "Back", 0, 150);
    b->y += 14;
    return b;
  });
}

}  // namespace art::scroller
