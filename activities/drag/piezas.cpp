/*
 * Draws the visible pieces of the drag pages with vector graphics, without image files. Most are
 * clips whose frame number is their state: frame 1 is the resting look and frame 2 the placed,
 * ticked or filled one, so a page changes a piece by sending it to a frame. Others play a short
 * run of frames and come to rest, and the plain decorations go through deAdorno so that they take
 * no pointer input. Sizes and colours are fixed here, while most places are left to the caller.
 */
#include "activities/drag/piezas.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "art/art.hpp"
#include "pages/framework/clips_compartidos.hpp"
#include "runtime/display.hpp"

namespace curso::arrastre {

namespace {

namespace color = art::color;

void rect(rt::Graphics& g, double x, double y, double w, double h, std::uint32_t c, double r = 0) {
  g.beginFill(c);
  if (r > 0) g.drawRoundRect(x, y, w, h, r);
  else g.drawRect(x, y, w, h);
  g.endFill();
}

// A tick mark in a s x s box at (x, y).
void tick(rt::Graphics& g, double x, double y, double s, std::uint32_t c) {
  // The stroke grows with the box but is at least 2 thick: a box of 16 gives 2.56.
  g.lineStyle(std::max(2.0, s * 0.16), c);
  g.moveTo(x + s * 0.18, y + s * 0.52);
  g.lineTo(x + s * 0.42, y + s * 0.76);
  g.lineTo(x + s * 0.84, y + s * 0.26);
  // Clears the stroke, so that shapes drawn later on the same graphics get no outline.
  g.lineStyle(0);
}

void starPath(rt::Graphics& g, double cx, double cy, double outer, double inner) {
  for (int k = 0; k < 10; ++k) {
    // The ten points are 36 degrees apart, starting straight up because y grows downwards. Even
    // points lie on the outer radius and odd ones on the inner.
    const double a = -std::numbers::pi / 2 + k * std::numbers::pi / 5;
    const double r = k % 2 == 0 ? outer : inner;
    if (k == 0) g.moveTo(cx + r * std::cos(a), cy + r * std::sin(a));
    else g.lineTo(cx + r * std::cos(a), cy + r * std::sin(a));
  }
  g.closePath();
}

constexpr std::uint32_t kGold = 0xF2B233;

}  // namespace

std::shared_ptr<rt::DisplayObject> deAdorno(std::shared_ptr<rt::DisplayObject> o) {
  // A container has its input switched by its own call; anything else has just the one flag.
  if (auto* c = dynamic_cast<rt::Container*>(o.get())) c->setPointerInput(false);
  else o->pointerEnabled = false;
  return o;
}

std::shared_ptr<rt::Clip> ficha(const std::string& texto, double ancho) {
  auto c = art::stateClip(2, [texto, ancho](int f) -> std::shared_ptr<rt::DisplayObject> {
    if (f == 1) return art::caption(texto, ancho, color::accent);
    return art::caption(texto, ancho, color::success, true);
  });
  // One whole: a press anywhere on it is the item's.
  c->pointerChildren = false;
  return c;
}

std::shared_ptr<rt::Clip> hueco(double ancho) {
  return art::stateClip(2, [ancho](int f) {
    auto s = rt::make<rt::Shape>();
    auto& g = s->graphics();
    // Drawn within the item's box exactly (no stroke past it), so that only a real overlap hits.
    rect(g, 0, 0, ancho, kAltoFicha, f == 1 ? color::muted : color::success, kAltoFicha / 2);
    // The inner shape is inset by 2 on each side and its radius is 2 smaller, which leaves an even
    // rim 2 wide.
    rect(g, 2, 2, ancho - 4, kAltoFicha - 4, f == 1 ? color::background : 0xDDF2E3, kAltoFicha / 2 - 2);
    return s;
  });
}

std::shared_ptr<rt::DisplayObject> rotulo(const std::string& texto, double ancho) {
  auto t = art::text(texto, art::type::body, ancho, kAltoFicha, art::Align::Right);
  t->y = 3;
  auto c = rt::make<rt::Container>();
  c->addChild(t);
  return deAdorno(c);
}

std::shared_ptr<rt::DisplayObject> frase(const std::string& texto, double ancho, bool titulo) {
  auto c = rt::make<rt::Container>();
  c->addChild(art::text(texto, titulo ? art::type::title : art::type::body, ancho, titulo ? 32 : 24));
  return deAdorno(c);
}

std::shared_ptr<rt::DisplayObject> fondo(double ancho, double alto) {
  return deAdorno(art::panel(ancho, alto));
}

std::shared_ptr<rt::Clip> visto(bool anillo) {
  constexpr int kMarcos = 12, kIn = 3;
  auto c = art::lookPerFrame(kMarcos, [anillo](int f) -> std::shared_ptr<rt::DisplayObject> {
    auto s = rt::make<rt::Shape>();
    if (f < kIn) return s;  // unseen at rest
    // Frame 3 gives 1/6 and frame 8 gives 1; frames 9 to 12 hold the full size.
    const double t = std::min(1.0, (f - kIn + 1) / 6.0);  // grows in, then stands
    auto& g = s->graphics();
    if (anillo) {
      // While the ring's radius grows to 11, its opacity falls to one half.
      g.lineStyle(2, kGold, 1 - 0.5 * t);
      g.drawCircle(11, 11, 4 + 7 * t);
      g.lineStyle(0);
    } else {
      g.beginFill(color::success);
      g.drawCircle(11, 11, 11 * t);
      g.endFill();
      // The tick has a fixed size, so it waits for the full disc on frame 8; before that it would
      // stick out of it.
      if (t >= 1) tick(g, 3, 3, 16, 0xFFFFFF);
    }
    return s;
  });
  c->addLabel("in", kIn);
  // The clip rests unseen on frame 1, and a run from "in" ends on frame 12 with the mark still
  // showing.
  c->restOn(1);
  c->restOn(kMarcos);
  return c;
}

std::shared_ptr<rt::Clip> casilla(int numero) {
  return art::stateClip(2, [numero](int f) {
    auto c = rt::make<rt::Container>();
    auto& g = c->graphics();
    rect(g, 0, 0, 24, 24, f == 1 ? color::line : color::success, 5);
    // On frame 2 both squares have the same colour, so the rim disappears and the tick takes the
    // place of the number.
    rect(g, 2, 2, 20, 20, f == 1 ? color::panel : color::success, 4);
    if (f == 2) tick(g, 4, 4, 16, 0xFFFFFF);
    else c->addChild(art::text(std::to_string(numero), art::type::small, 24, 24, art::Align::Centre));
    return c;
  });
}

std::shared_ptr<rt::Clip> marca(int numero) {
  return art::pageMark(numero, 24);
}

std::shared_ptr<rt::Clip> estrellas(int n, double tamano) {
  // Frame f shows f - 1 gold stars, hence the extra frame for none lit. Advancing by one frame
  // lights one star: with n = 3, frame 3 shows two.
  return art::stateClip(n + 1, [n, tamano](int f) {
    auto s = rt::make<rt::Shape>();
    auto& g = s->graphics();
    for (int k = 0; k < n; ++k) {
      const double cx = tamano / 2 + k * (tamano + 4), cy = tamano / 2;
      g.beginFill(k < f - 1 ? kGold : color::line);
      starPath(g, cx, cy, tamano / 2, tamano / 4.5);
      g.endFill();
    }
    return s;
  });
}

std::shared_ptr<rt::Clip> pieza(int numero, const std::string& texto) {
  static constexpr std::uint32_t kColores[] = {0xE57373, 0xF2B233, 0x81C784, 0x4FC3F7, 0x9575CD,
                                               0xFF8A65, 0x4DB6AC, 0xAED581, 0x7986CB, 0xF06292};
  // Numbers count from 1, and 11 takes the first colour again. A number below 1 would give a
  // negative index.
  const std::uint32_t c = kColores[(numero - 1) % 10];
  return art::stateClip(2, [c, texto](int f) {
    auto p = rt::make<rt::Container>();
    auto& g = p->graphics();
    if (f == 1) {
      rect(g, 0, 0, 96, 60, color::line, 6);
      rect(g, 2, 2, 92, 56, color::background, 5);
    } else {
      rect(g, 0, 0, 96, 60, c, 6);
      auto t = art::text(texto, art::type::small, 96, 20, art::Align::Centre);
      t->y = 36;
      p->addChild(t);
      g.beginFill(0xFFFFFF, 0.85);
      starPath(g, 48, 20, 14, 6);
      g.endFill();
    }
    return p;
  });
}

std::shared_ptr<rt::Clip> aviso(int marcos, const std::string& texto, double x, double y) {
  auto c = rt::make<rt::Clip>(marcos);
  // Nothing is placed on frame 1, where the clip rests, so the notice is unseen until it is played
  // from frame 2. Its last frame sends it back to 1, ready to be shown again.
  c->place(2, marcos, "look", [texto] { return art::caption(texto, 120, kGold); });
  c->restOn(1);
  // The script holds a plain pointer because a shared one, stored inside the clip itself, would
  // keep the clip alive for good.
  c->frameScript(marcos, [p = c.get()] { p->gotoAndStop(1); });
  c->x = x;
  c->y = y;
  return c;
}

std::shared_ptr<rt::DisplayObject> globo() {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  g.beginFill(0xE57373);
  g.drawEllipse(0, 0, 90, 110);
  g.endFill();
  g.lineStyle(2, color::muted);
  g.moveTo(45, 110);
  g.curveTo(35, 135, 48, 160);
  g.lineStyle(0);
  auto t = art::caption("Well done!", 110, color::success);
  // The caption is 110 wide and the balloon 90, so a shift of -10 puts both centres at x = 45.
  t->x = -10;
  t->y = 42;
  c->addChild(t);
  c->x = 660;
  c->y = 150;
  return c;
}

std::shared_ptr<rt::DisplayObject> escenaExito(int set) {
  auto p = art::praise("Correct! Set " + std::to_string(set) + " done", 320, 170);
  // Centres the 320 wide panel on a width of 980, which gives x = 330.
  p->x = (980 - 320) / 2.0;
  p->y = 150;
  return p;
}

std::shared_ptr<rt::Clip> personaje(const std::string& nombre) {
  constexpr int kMarcos = 24;
  auto c = art::lookPerFrame(kMarcos, [nombre](int f) {
    // Grows to 1.3 times its size half-way and shrinks back.
    const double s = 1 + 0.3 * std::sin(std::numbers::pi * (f - 1) / (kMarcos - 1));
    auto holder = rt::make<rt::Container>();
    auto a = art::avatar(5, 90 * s);  // short spiky hair and glasses
    // Keeps the figure centred on x = 45 with its foot at y = 90 as it grows: at 1.3 times the
    // size it is placed at (-13.5, -27). The name below therefore stays still and uncovered.
    a->x = 45 - 45 * s;
    a->y = 90 - 90 * s;
    holder->addChild(a);
    auto t = art::text(nombre, art::type::small, 90, 18, art::Align::Centre);
    t->y = 94;
    holder->addChild(t);
    return holder;
  });
  // The last frame is the only one set to rest, so playing from frame 2 gives one swing that ends
  // at normal size.
  c->restOn(kMarcos);
  return c;
}

}  // namespace curso::arrastre
