/*
 * Builds the pictures for answering by choice: options, item cards, a ball, stars, a pencil, a
 * glowing outline and speakers. Those with states go through stateClip, whose callback draws the
 * look for a frame number, and the caller changes state by moving the clip to that frame. The
 * option look is instead built for one given frame, to be used as such a callback's result. The
 * outline is the one that animates, looping by a script on its last frame. Nothing is shared
 * between calls: the looks depend on the arguments and the frame alone.
 */
#include "art/choice.hpp"

#include <cmath>
#include <numbers>

#include "art/paint.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"

namespace art {

// The row is n options plus n - 1 gaps. For n = 3 it is 3 * 200 + 2 * 24 = 648 long, and option 2
// starts 448 right of the row's left end. The step uses the default option width, so options made
// with another `w` do not line up with it.
double xInRow(int n, int i) {
  constexpr double kSeparacion = 24;
  return centred(n * kOptionWidth + (n - 1) * kSeparacion) + i * (kOptionWidth + kSeparacion);
}

std::shared_ptr<rt::DisplayObject> option(const std::string& texto, int marco, bool correcta, double w) {
  // Frame 1 ignores `correcta`, so the unanswered look gives nothing away; other frame numbers get
  // the marked look.
  if (marco == 1) return button(texto, w, kOptionHeight, ButtonStyle::Secondary);
  auto c = std::make_shared<rt::Container>();
  const std::uint32_t tono = correcta ? color::success : color::warning;
  auto& g = c->graphics();
  g.beginFill(tono);
  g.drawRoundRect(0, 0, w, kOptionHeight, kOptionHeight / 2);
  g.endFill();
  auto s = std::make_shared<rt::Shape>();
  auto& m = s->graphics();
  paint::circle(m, 24, kOptionHeight / 2, 14, 0xFFFFFF);
  // Set after the badge is filled, so that the line draws the sign but does not outline the disc.
  m.lineStyle(4, tono);
  if (correcta) {
    m.moveTo(16, 24);
    m.lineTo(22, 31);
    m.lineTo(32, 17);
  } else {
    m.moveTo(18, 18);
    m.lineTo(30, 30);
    m.moveTo(30, 18);
    m.lineTo(18, 30);
  }
  m.lineStyle(0);
  c->addChild(s);
  rt::TextFormat f = type::body;
  f.color = 0xFFFFFF;
  f.bold = true;
  // The box starts past the badge, which ends at x 38, and stops 12 short of the right end: 44 to
  // 188 for the default width. The text is centred in that space, not in the whole option.
  c->addChild(at(text(texto, f, w - 56, 24, Align::Centre), 44, 13));
  return c;
}

std::shared_ptr<rt::Container> itemCard(const std::string& encabezado, const std::string& texto, double w,
                                       double h) {
  auto c = panel(w, h);
  c->addChild(at(text(encabezado, type::small, w - 40, 18), 20, 10));
  // The text box and the size search use the same w - 40 by h - 36, and must go on doing so or the
  // chosen size may not fit. The default card gives 520 x 60, below the heading.
  c->addChild(at(text(texto, fitting(texto, type::title, w - 40, h - 36), w - 40, h - 36,
                           Align::Centre),
                 20, 32));
  return c;
}

std::shared_ptr<rt::Clip> ball() {
  return stateClip(2, [](int f) {
    auto s = std::make_shared<rt::Shape>();
    auto& g = s->graphics();
    // The goal on the right, the ball at the spot or inside the net.
    g.lineStyle(4, color::muted);
    g.moveTo(150, 70);
    g.lineTo(150, 10);
    g.lineTo(230, 10);
    g.lineTo(230, 70);
    g.lineStyle(1, color::line);
    for (double x = 160; x < 230; x += 12) {
      g.moveTo(x, 12);
      g.lineTo(x, 70);
    }
    for (double y = 22; y < 70; y += 12) {
      g.moveTo(152, y);
      g.lineTo(228, y);
    }
    g.lineStyle(0);
    // At rest the ball's lowest point is 56 + 14 = 70, level with the foot of the goal posts;
    // (190, 40) lies midway between the posts at 150 and 230.
    const double cx = f == 1 ? 30 : 190, cy = f == 1 ? 56 : 40;
    if (f == 2) {
      g.lineStyle(3, color::accent, 0.5);
      for (int i = 0; i < 3; ++i) {
        g.moveTo(60 + i * 20, 44 + i * 4);
        g.lineTo(110 + i * 20, 42 + i * 2);
      }
      g.lineStyle(0);
    }
    g.lineStyle(2, color::ink);
    paint::circle(g, cx, cy, 14, 0xFFFFFF);
    g.lineStyle(0);
    paint::circle(g, cx, cy, 5, color::ink);
    paint::circle(g, cx - 9, cy - 6, 3, color::ink);
    paint::circle(g, cx + 9, cy - 6, 3, color::ink);
    paint::circle(g, cx, cy + 10, 3, color::ink);
    return s;
  });
}

std::shared_ptr<rt::Clip> stars(int pasos) {
  // One frame more than stars, since none lit is a state too. With 3 steps there are 4 frames, and
  // frame 3 lights stars 0 and 1.
  return stateClip(pasos + 1, [pasos](int f) {
    auto s = std::make_shared<rt::Shape>();
    auto& g = s->graphics();
    for (int i = 0; i < pasos; ++i)
      paint::fill(g, i < f - 1 ? 0xF2B53A : color::line, [&] { paint::star(g, 20 + i * 44, 20, 18, 18 * 0.45, 5); });
    return s;
  });
}

std::shared_ptr<rt::Clip> pencil() {
  auto c = std::make_shared<rt::Clip>(1);
  auto s = std::make_shared<rt::Shape>();
  auto& g = s->graphics();
  // Drawn from the tip at (0, 0) up to the right, beside the pointer's hot spot.
  g.beginFill(0x3A3A3A);
  g.moveTo(0, 0);
  g.lineTo(4, -12);
  g.lineTo(12, -4);
  g.closePath();
  g.endFill();
  g.beginFill(0xF6D7A7);
  g.moveTo(4, -12);
  g.lineTo(12, -20);
  g.lineTo(20, -12);
  g.lineTo(12, -4);
  g.closePath();
  g.endFill();
  g.beginFill(0xF2B53A);
  g.moveTo(12, -20);
  g.lineTo(48, -56);
  g.lineTo(56, -48);
  g.lineTo(20, -12);
  g.closePath();
  g.endFill();
  g.beginFill(0xE5598A);
  g.moveTo(48, -56);
  g.lineTo(54, -62);
  g.lineTo(62, -54);
  g.lineTo(56, -48);
  g.closePath();
  g.endFill();
  c->addChild(s);
  // It is drawn beside the pointer, where it could otherwise take presses meant for what lies
  // below.
  c->setPointerInput(false);
  return c;
}

std::shared_ptr<rt::Clip> highlight(double w, double h) {
  constexpr int kPulso = 12;
  auto c = lookPerFrame(kPulso + 1, [w, h](int f) -> std::shared_ptr<rt::DisplayObject> {
    auto s = std::make_shared<rt::Shape>();
    if (f == 1) return s;
    // One half sine over frames 2 to 13: 0 on frame 2, 1 on frame 8, about 0.26 on frame 13, then
    // 0 again after the jump to 2, so the loop has no visible break.
    const double fase = std::sin(std::numbers::pi * (f - 2) / kPulso);
    const double borde = 6 + 6 * fase;
    auto& g = s->graphics();
    g.lineStyle(borde, 0xF2B53A, 0.55 + 0.4 * fase);
    // Pushed out by the line's full width, so the stroke's inner edge stays half a width clear of
    // the box: 3 pixels at the faintest, 6 at the brightest.
    g.drawRoundRect(-borde, -borde, w + 2 * borde, h + 2 * borde, h / 2 + borde);
    g.lineStyle(0);
    return s;
  });
  // A plain pointer, because a shared one held by the clip's own script would keep the clip alive
  // for good. Looping to frame 2 also skips frame 1, where the clip would stop.
  rt::Clip* self = c.get();
  c->restOn(1);
  c->frameScript(kPulso + 1, [self] { self->gotoAndPlay(2); });  // glows on, never back to rest
  c->setPointerInput(false);
  return c;
}

std::shared_ptr<rt::Clip> speaker(const std::string& nombre, const std::string& palabras,
                                   std::uint32_t camisa, std::uint32_t pelo, std::uint32_t piel,
                                   bool nina) {
  return stateClip(2, [=](int f) {
    auto c = std::make_shared<rt::Container>();
    auto s = std::make_shared<rt::Shape>();
    auto& g = s->graphics();
    // Long hair is drawn before the shirt and head so that it falls behind them.
    if (nina) {
      g.beginFill(pelo);
      g.drawRoundRect(28, 14, 64, 80, 26);
      g.endFill();
    }
    g.beginFill(camisa);
    g.drawRoundRect(14, 96, 92, 84, 30);
    g.endFill();
    paint::circle(g, 60, 56, 32, piel);
    g.beginFill(pelo);
    g.drawEllipse(28, 20, 64, 26);
    g.endFill();
    paint::circle(g, 49, 54, 3.5, color::ink);
    paint::circle(g, 71, 54, 3.5, color::ink);
    if (f == 2) {
      g.beginFill(0x8E3B3F);
      g.drawEllipse(51, 68, 18, 12);
      g.endFill();
    } else {
      g.lineStyle(3, 0x8E3B3F);
      g.moveTo(51, 72);
      g.lineTo(69, 72);
      g.lineStyle(0);
    }
    c->addChild(s);
    c->addChild(at(caption(nombre, 120, color::muted), 0, 186));
    // The bubble exists on frame 2 alone and reaches to x 432, so the clip is much wider while
    // speaking.
    if (f == 2) {
      auto burbuja = panel(300, 86);
      burbuja->addChild(at(text(palabras, type::body, 272, 70), 14, 10));
      c->addChild(at(burbuja, 132, 0));
    }
    return c;
  });
}

}  // namespace art
