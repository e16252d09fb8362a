/*
 * Builds the pieces of the drag-and-drop pages: items, slots, labels, marks, puzzle pieces and
 * messages. Things with lasting states are state clips that the caller moves between frames, while
 * tickMark, notice and character play through once and come to rest. Passive parts pass through
 * decoration, which turns off their pointer input so that they do not get in the way of a drag.
 * Most objects are left at the origin for the caller to place, but notice, balloon and setDone set
 * their own position.
 */
#include "art/drag.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "art/art.hpp"
#include "art/paint.hpp"
#include "runtime/display.hpp"

namespace art::drag {

namespace {

// A radius of 0 gives square corners. Borders in this namespace are made by filling two of these,
// the second inset by 2, so they stay inside the stated size.
void rect(rt::Graphics& g, double x, double y, double w, double h, std::uint32_t c, double r = 0) {
  g.beginFill(c);
  if (r > 0) g.drawRoundRect(x, y, w, h, r);
  else g.drawRect(x, y, w, h);
  g.endFill();
}

// A tick mark in a s x s box at (x, y).
void tick(rt::Graphics& g, double x, double y, double s, std::uint32_t c) {
  // The line thickens with the box but never falls below 2: a box of 16 gives 2.56, one of 10
  // would give 1.6 and gets 2. The style is cleared at the end so that later shapes are not
  // outlined.
  g.lineStyle(std::max(2.0, s * 0.16), c);
  g.moveTo(x + s * 0.18, y + s * 0.52);
  g.lineTo(x + s * 0.42, y + s * 0.76);
  g.lineTo(x + s * 0.84, y + s * 0.26);
  g.lineStyle(0);
}

constexpr std::uint32_t kGold = 0xF2B233;

}  // namespace

// Containers have their own call for this, while other objects have just the flag, hence the cast.
// It changes the object it is given and returns it, so calls can be chained; the object must not
// be null.
std::shared_ptr<rt::DisplayObject> decoration(std::shared_ptr<rt::DisplayObject> o) {
  if (auto* c = dynamic_cast<rt::Container*>(o.get())) c->setPointerInput(false);
  else o->pointerEnabled = false;
  return o;
}

// Both frames have the same width and differ in colour and tick, so changing state does not move
// the item or alter the space it takes up.
std::shared_ptr<rt::Clip> item(const std::string& texto, double ancho) {
  auto c = stateClip(2, [texto, ancho](int f) -> std::shared_ptr<rt::DisplayObject> {
    if (f == 1) return caption(texto, ancho, color::accent);
    return caption(texto, ancho, color::success, true);
  });
  // One whole: a press anywhere on it is the item's.
  c->pointerChildren = false;
  return c;
}

std::shared_ptr<rt::Clip> slot(double ancho) {
  return stateClip(2, [ancho](int f) {
    auto s = std::make_shared<rt::Shape>();
    auto& g = s->graphics();
    // Drawn within the item's box exactly (no stroke past it), so that only a real overlap hits.
    rect(g, 0, 0, ancho, kItemHeight, f == 1 ? color::muted : color::success, kItemHeight / 2);
    // The inner radius is 2 smaller as well, which keeps the border equally thick round the ends.
    rect(g, 2, 2, ancho - 4, kItemHeight - 4, f == 1 ? color::background : 0xDDF2E3, kItemHeight / 2 - 2);
    return s;
  });
}

std::shared_ptr<rt::DisplayObject> label(const std::string& texto, double ancho) {
  auto t = text(texto, type::body, ancho, kItemHeight, Align::Right);
  // Lowers the text a little within the item's height; the container around it keeps its own
  // origin free for the caller to place.
  t->y = 3;
  auto c = std::make_shared<rt::Container>();
  c->addChild(t);
  return decoration(c);
}

std::shared_ptr<rt::DisplayObject> line(const std::string& texto, double ancho, bool titulo) {
  auto c = std::make_shared<rt::Container>();
  c->addChild(text(texto, titulo ? type::title : type::body, ancho, titulo ? 32 : 24));
  return decoration(c);
}

std::shared_ptr<rt::DisplayObject> card(double ancho, double alto) {
  return decoration(panel(ancho, alto));
}

std::shared_ptr<rt::Clip> tickMark(bool anillo) {
  constexpr int kMarcos = 24, kIn = 3;
  auto c = lookPerFrame(kMarcos, [anillo](int f) -> std::shared_ptr<rt::DisplayObject> {
    auto s = std::make_shared<rt::Shape>();
    // Unseen at rest and once played: it tells of a hit as it happens, not of a position, which
    // the next set's item takes.
    if (f < kIn || f == kMarcos) return s;
    // Frame 3 gives 1/6 and frame 8 gives 1, which then holds until frame 23. Over that time the
    // ring grows from about 5.2 to 11 in radius and fades to half, or the disc grows to 11 and
    // gets its tick once full.
    const double t = std::min(1.0, (f - kIn + 1) / 6.0);  // grows in, then stands
    auto& g = s->graphics();
    if (anillo) {
      g.lineStyle(2, kGold, 1 - 0.5 * t);
      g.drawCircle(11, 11, 4 + 7 * t);
      g.lineStyle(0);
    } else {
      g.beginFill(color::success);
      g.drawCircle(11, 11, 11 * t);
      g.endFill();
      if (t >= 1) tick(g, 3, 3, 16, 0xFFFFFF);
    }
    return s;
  });
  // The label lets callers start the mark by name without knowing the frame number. Both ends are
  // rests, so it waits unseen and stops unseen after one run.
  c->addLabel("in", kIn);
  c->restOn(1);
  c->restOn(kMarcos);
  return c;
}

std::shared_ptr<rt::Clip> checkBox(int numero) {
  return stateClip(2, [numero](int f) {
    auto c = std::make_shared<rt::Container>();
    auto& g = c->graphics();
    // When checked, border and inside share one colour and read as a solid box; the tick then
    // takes the number's place.
    rect(g, 0, 0, 24, 24, f == 1 ? color::line : color::success, 5);
    rect(g, 2, 2, 20, 20, f == 1 ? color::panel : color::success, 4);
    if (f == 2) tick(g, 4, 4, 16, 0xFFFFFF);
    else c->addChild(text(std::to_string(numero), type::small, 24, 24, Align::Centre));
    return c;
  });
}

std::shared_ptr<rt::Clip> positionMark(int numero) {
  return pageMark(numero, 24);
}

std::shared_ptr<rt::Clip> starRow(int n, double tamano) {
  // Frame f lights f - 1 stars, so n stars need n + 1 frames. With a size of 20 the centres are at
  // 10, 34 and 58: the first star's box starts at x 0 and gaps of 4 follow.
  return stateClip(n + 1, [n, tamano](int f) {
    auto s = std::make_shared<rt::Shape>();
    auto& g = s->graphics();
    for (int k = 0; k < n; ++k) {
      const double cx = tamano / 2 + k * (tamano + 4), cy = tamano / 2;
      g.beginFill(k < f - 1 ? kGold : color::line);
      paint::star(g, cx, cy, tamano / 2, tamano / 4.5, 5);
      g.endFill();
    }
    return s;
  });
}

std::shared_ptr<rt::Clip> piece(int numero, const std::string& texto) {
  static constexpr std::uint32_t kColores[] = {0xE57373, 0xF2B233, 0x81C784, 0x4FC3F7, 0x9575CD,
                                               0xFF8A65, 0x4DB6AC, 0xAED581, 0x7986CB, 0xF06292};
  // Numbers start at 1, and 0 would index before the table. Colours repeat after ten, so piece 11
  // looks like piece 1.
  const std::uint32_t c = kColores[(numero - 1) % 10];
  return stateClip(2, [c, texto](int f) {
    auto p = std::make_shared<rt::Container>();
    auto& g = p->graphics();
    if (f == 1) {
      rect(g, 0, 0, 96, 60, color::line, 6);
      rect(g, 2, 2, 92, 56, color::background, 5);
    } else {
      rect(g, 0, 0, 96, 60, c, 6);
      auto t = text(texto, type::small, 96, 20, Align::Centre);
      t->y = 36;
      p->addChild(t);
      g.beginFill(0xFFFFFF, 0.85);
      paint::star(g, 48, 20, 14, 6, 5);
      g.endFill();
    }
    return p;
  });
}

std::shared_ptr<rt::Clip> notice(int marcos, const std::string& texto, double x, double y) {
  auto c = std::make_shared<rt::Clip>(marcos);
  // Frame 1 holds no child, so the notice is invisible at rest. Played, it shows from frame 2 on,
  // and the last frame's script sends it back to the empty frame. `marcos` must therefore be at
  // least 2.
  c->place(2, marcos, "look", [texto] { return caption(texto, 120, kGold); });
  c->restOn(1);
  c->frameScript(marcos, [p = c.get()] { p->gotoAndStop(1); });
  c->x = x;
  c->y = y;
  return c;
}

std::shared_ptr<rt::DisplayObject> balloon() {
  auto c = std::make_shared<rt::Container>();
  auto& g = c->graphics();
  g.beginFill(0xE57373);
  g.drawEllipse(0, 0, 90, 110);
  g.endFill();
  g.lineStyle(2, color::muted);
  g.moveTo(45, 110);
  g.curveTo(35, 135, 48, 160);
  g.lineStyle(0);
  auto t = caption("Well done!", 110, color::success);
  // Wider than the balloon on purpose: -10 to 100 has its middle at 45, the same as the 90 wide
  // balloon.
  t->x = -10;
  t->y = 42;
  c->addChild(t);
  c->x = 660;
  c->y = 150;
  return c;
}

std::shared_ptr<rt::DisplayObject> setDone(int set) {
  auto p = praise("Correct! Set " + std::to_string(set) + " done", 320, 170);
  // Centres the 320 wide burst in a width of 980, giving x = 330; the width passed to praise and
  // the one here must agree.
  p->x = (980 - 320) / 2.0;
  p->y = 150;
  return p;
}

std::shared_ptr<rt::Clip> character(const std::string& nombre) {
  constexpr int kMarcos = 24;
  auto c = lookPerFrame(kMarcos, [nombre](int f) {
    // Grows to 1.3 times its size half-way and shrinks back.
    const double s = 1 + 0.3 * std::sin(std::numbers::pi * (f - 1) / (kMarcos - 1));
    auto holder = std::make_shared<rt::Container>();
    auto a = avatar(5, 90 * s);  // short spiky hair and glasses
    // The offsets hold the picture's middle at x 45 and its foot at y 90 while it grows. At s =
    // 1.3 it is 117 across and sits at (-13.5, -27), so it rises upwards and never covers the name
    // at y 94.
    a->x = 45 - 45 * s;
    a->y = 90 - 90 * s;
    holder->addChild(a);
    auto t = text(nombre, type::small, 90, 18, Align::Centre);
    t->y = 94;
    holder->addChild(t);
    return holder;
  });
  // Frame 1 is no rest, so the clip plays as soon as it is shown, once, and ends at its first size
  // because the sine is 0 at both ends.
  c->restOn(kMarcos);
  return c;
}

}  // namespace art::drag
