// Text, buttons, cards and the small indicators.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/art.hpp"
#include "art/paint.hpp"
#include "runtime/display.hpp"
#include "runtime/stage.hpp"

namespace art {

using namespace paint;

// The format comes in by value, so setting its alignment leaves shared constants such as
// type::body as they were. Content wider than the box wraps onto further lines.
std::shared_ptr<rt::TextField> text(std::string content, rt::TextFormat format, double w, double h,
                                    Align align) {
  auto t = std::make_shared<rt::TextField>(w, h);
  format.align = align;
  t->format = std::move(format);
  t->multiline = t->wordWrap = true;
  t->selectable = false;
  t->setText(std::move(content));
  return t;
}

// ---- buttons --------------------------------------------------------------------------------------

ButtonLook paint::buttonLook(ButtonStyle style, rt::Button::State state) {
  using State = rt::Button::State;
  // At most one of the two is true, and with neither the plain up colours apply.
  const bool over = state == State::Over, down = state == State::Down;
  if (style == ButtonStyle::Primary) {
    const std::uint32_t face = down ? darker(color::accent, 0.1) : over ? lighter(color::accent, 0.12)
                                                                       : color::accent;
    // Only the down state has a press of 2, which captionedLook() uses to sink the face and its
    // caption onto the lip. The flag for the shadow is left at its default here.
    return {lighter(face, 0.12), face, darker(color::accent, 0.28), face, 0xFFFFFF, down ? 2.0 : 0};
  }
  const std::uint32_t face = down ? 0xDDE9FA : over ? 0xEEF4FD : 0xFFFFFF;
  return {face, face, 0xC6D4E8, over || down ? color::accent : 0xB7CBEA, color::accent,
          down ? 2.0 : 0};
}

namespace {

constexpr double kLip = 3;  // px of the darker edge under a raised button

// The last value turns the shadow off, so a disabled button looks flat beside an enabled one.
constexpr ButtonLook kDisabledLook{0xE1E6EC, 0xE1E6EC, 0xCDD4DD, 0xE1E6EC, 0xA3ADB9, 0, false};

// Draws the lip first, 3 px down, and the face over it, so that only the lip's lower edge shows.
// For h = 44 the face is 41 px high and the lip covers 3 to 44. A pressed face covers 2 to 43 and
// leaves 1 px of lip, while the outer size stays the same.
std::shared_ptr<rt::Container> captionedLook(const char* name, const ButtonLook& look,
                                             const std::string& caption, double w, double h) {
  auto c = std::make_shared<rt::Container>();
  c->name = name;
  const double faceH = h - kLip, r = faceH / 2;
  auto& g = c->graphics();
  roundRect(g, 0, kLip, w, faceH, r, look.lip);
  const double top = look.press;
  stroke(g, 1.5, look.border, [&] {
    g.beginGradientFill(verticalGradient(look.top, look.bottom, top, top + faceH));
    // Inset by half of the 1.5 px border, which is drawn centred on its path, so the outline stays
    // within the button's width.
    g.drawRoundRect(0.75, top + 0.75, w - 1.5, faceH - 1.5, r);
    g.endFill();
  });
  rt::TextFormat f = type::body;
  f.bold = true;
  f.color = look.ink;
  auto label = centredLine(caption, f, w, faceH);
  // Added to the y that centredLine() has already set, so the caption sinks with a pressed face.
  label->y += top;
  label->name = "caption";
  c->addChild(label);
  if (look.raised) c->filters.push_back(shadow(1.5));
  return c;
}

}  // namespace

std::shared_ptr<rt::Button> button(std::string caption, double w, double h, ButtonStyle style) {
  using State = rt::Button::State;
  // Builds a new container with its own caption for each look; the looks share no display objects.
  const auto look = [&](const char* name, const ButtonLook& l) {
    return captionedLook(name, l, caption, w, h);
  };
  // The up look holds the disabled one, which setEnabled() shows in its place: a disabled
  // button takes no pointer input, so it stays in its up state.
  auto up = std::make_shared<rt::Container>();
  // setEnabled() finds the two looks by the paths "up.normal" and "up.disabled", so these names
  // must change together with it.
  up->name = "up";
  up->addChild(look("normal", buttonLook(style, State::Up)));
  up->addChild(look("disabled", kDisabledLook)).visible = false;
  return std::make_shared<rt::Button>(up, look("over", buttonLook(style, State::Over)),
                              look("down", buttonLook(style, State::Down)));
}

// Goes back to the up state first, because the disabled look exists only inside that one: a button
// disabled while pressed would otherwise go on showing its down look. A button without these two
// children still changes its flags, and the missing looks are skipped.
void setEnabled(rt::Button& button, bool enabled) {
  button.enabled = enabled;
  button.buttonMode = enabled;
  button.setState(rt::Button::State::Up);
  if (auto* normal = button.find("up.normal")) normal->visible = enabled;
  if (auto* disabled = button.find("up.disabled")) disabled->visible = !enabled;
}

// ---- cards --------------------------------------------------------------------------------------

std::shared_ptr<rt::Container> panel(double w, double h) {
  auto p = std::make_shared<rt::Container>();
  auto card = std::make_shared<rt::Shape>();
  card->name = "card";
  auto& g = card->graphics();
  stroke(g, 1, color::line, [&] {
    g.beginFill(color::panel);
    // The half pixel inset keeps the 1 px outline inside w x h.
    g.drawRoundRect(0.5, 0.5, w - 1, h - 1, 16);
    g.endFill();
  });
  // The card casts the shadow, not whatever content puts on it.
  card->filters.push_back(shadow(4));
  p->addChild(card);
  return p;
}

// Hangs the title from the top and the buttons from the bottom, and gives the message the room
// between. With h = 220 the buttons start at 152 and the message at 66, which leaves it 152 - 12 -
// 66 = 74 px. A lower pop-up takes its height from the message alone.
std::shared_ptr<rt::Container> popup(std::string title, std::string message,
                                     const std::vector<std::string>& buttons, double w, double h) {
  constexpr double kPad = 24, kButtonH = 44, kButtonGap = 16, kTitleH = 34;
  auto p = panel(w, h);
  p->x = std::round(centred(w));
  p->y = std::round(centred(h, rt::Stage::kHeight));

  auto t = centredLine(std::move(title), type::title, w - 2 * kPad, kTitleH);
  t->name = "title";
  t->x = kPad;
  t->y += kPad;
  p->addChild(t);

  const double buttonsTop = h - kPad - kButtonH, messageTop = kPad + kTitleH + 8;
  auto m = text(std::move(message), type::body, w - 2 * kPad, buttonsTop - 12 - messageTop,
                Align::Centre);
  m->name = "message";
  m->x = kPad;
  m->y = messageTop;
  p->addChild(m);

  const double n = static_cast<double>(buttons.size());
  // Buttons are at most 150 px wide and shrink when they would not fit. With w = 420, two could be
  // 178 px and are held to 150; three get about 113 each. The max() keeps an empty list from
  // dividing by zero.
  const double bw = std::min(150.0, (w - 2 * kPad - (n - 1) * kButtonGap) / std::max(1.0, n));
  // Centres the row as a whole: two 150 px buttons and their gap take 316 px of 420, so the first
  // starts at 52 and the second at 218.
  double x = (w - (n * bw + (n - 1) * kButtonGap)) / 2;
  for (std::size_t i = 0; i < buttons.size(); ++i, x += bw + kButtonGap) {
    // The first button in the list is the main one. Names count from 1, so the caller finds it as
    // "button1".
    auto b = button(buttons[i], bw, kButtonH, i == 0 ? ButtonStyle::Primary : ButtonStyle::Secondary);
    b->name = "button" + std::to_string(i + 1);
    b->x = std::round(x);
    b->y = buttonsTop;
    p->addChild(b);
  }
  return p;
}

std::shared_ptr<rt::Container> caption(std::string label, double w, std::uint32_t fill,
                                       bool ticked) {
  constexpr double kHeight = 26, kTick = 22;
  auto c = std::make_shared<rt::Container>();
  roundRect(c->graphics(), 0, 0, w, kHeight, kHeight / 2, fill);
  double textW = w;
  if (ticked) {
    auto& tick = designSpace(*c, kTick);
    tick.x = w - kTick - 2;
    tick.y = (kHeight - kTick) / 2;
    checkSign(tick.graphics(), 0xFFFFFF);
    // The label is centred in the room left of the tick, so the two don't overlap: with w = 110
    // the tick starts at 86, and that is also the label's width.
    textW = tick.x;
  }
  rt::TextFormat f = type::small;
  f.bold = true;
  f.color = 0xFFFFFF;
  auto t = centredLine(std::move(label), f, textW, kHeight);
  t->name = "label";
  c->addChild(t);
  return c;
}

// ---- state clips ----------------------------------------------------------------------------------

std::shared_ptr<rt::Clip> lookPerFrame(int frames, Look look) {
  auto clip = std::make_shared<rt::Clip>(frames);
  placeLooks(*clip, std::move(look));
  return clip;
}

void placeLooks(rt::Clip& clip, Look look) {
  for (int frame = 1; frame <= clip.totalFrames(); ++frame)
    clip.place(frame, frame, "look", [look, frame] { return look(frame); });
}

// For clips whose frames are states and not an animation: they stay on the frame they are sent to
// instead of playing on.
std::shared_ptr<rt::Clip> stateClip(int frames, Look look) {
  auto clip = lookPerFrame(frames, std::move(look));
  clip->restOnEveryFrame();
  return clip;
}

std::shared_ptr<rt::Container> veil(double alpha) {
  auto v = std::make_shared<rt::Container>();
  v->graphics().beginFill(0x1B2635, alpha);
  v->graphics().drawRect(0, 0, rt::Stage::kWidth, rt::Stage::kHeight);
  return v;
}

std::shared_ptr<rt::Container> hitArea(double w, double h) {
  auto area = std::make_shared<rt::Container>();
  // A fill with alpha 0 shows nothing but still gives the container a filled shape of w x h.
  area->graphics().beginFill(0xFFFFFF, 0);
  area->graphics().drawRect(0, 0, w, h);
  return area;
}

std::shared_ptr<rt::Container> shellBackground() {
  auto c = std::make_shared<rt::Container>();
  auto& g = c->graphics();
  g.beginFill(color::background);
  g.drawRect(0, 0, rt::Stage::kWidth, rt::Stage::kHeight);
  g.endFill();
  // The tint goes over the background colour already drawn, so only the top 86 px look different.
  g.beginFill(color::accent, 0.08);
  g.drawRect(0, 0, rt::Stage::kWidth, 86);
  g.endFill();
  return c;
}

// The nudge moves the four points inside the shape, so the arrow can shift while the shape's own x
// stays with its owner.
std::shared_ptr<rt::Shape> pointingArrow(double nudge) {
  auto s = std::make_shared<rt::Shape>();
  polygon(s->graphics(), {{nudge, 0}, {nudge + 26, 14}, {nudge, 28}, {nudge + 7, 14}}, color::warning);
  return s;
}

// ---- indicators -----------------------------------------------------------------------------------

std::shared_ptr<rt::Clip> busyIndicator(double size) {
  constexpr int kDots = 12;
  return lookPerFrame(kDots, [size](int frame) {
    auto s = std::make_shared<rt::Shape>();
    const double c = size / 2, ring = size * 0.38, dot = size * 0.075;
    // Adding kDots before the remainder keeps it from going negative: on frame 1, dot 11 gives (0
    // - 11 + 12) % 12 = 1, just behind the leading dot 0. Each step back takes 0.14 off the alpha,
    // and from the seventh on it stays at 0.15, so the whole ring remains visible.
    for (int i = 0; i < kDots; ++i) {
      // The leading dot is full; the ones behind it fade.
      const int behind = (frame - 1 - i + kDots) % kDots;
      // A quarter turn back puts dot 0 at twelve o'clock; as y grows downwards, the dots run
      // clockwise.
      const double a = 2 * std::numbers::pi * i / kDots - std::numbers::pi / 2;
      circle(s->graphics(), c + ring * std::cos(a), c + ring * std::sin(a), dot, color::accent,
             std::max(0.15, 1 - behind * 0.14));
    }
    return s;
  });
}

std::shared_ptr<rt::Container> progressBar(double fraction, double w, double h) {
  // A fraction that is not finite counts as 0, infinity included. The test comes first because
  // clamp() would let a NaN through to the drawing.
  fraction = std::clamp(std::isfinite(fraction) ? fraction : 0, 0.0, 1.0);
  auto bar = std::make_shared<rt::Container>();
  auto& g = bar->graphics();
  roundRect(g, 0, 0, w, h, h / 2, color::line);
  if (fraction > 0) {
    g.beginGradientFill(verticalGradient(lighter(color::accent, 0.2), color::accent, 0, h));
    g.drawRoundRect(0, 0, w * fraction, h, h / 2);
    g.endFill();
  }
  return bar;
}

std::shared_ptr<rt::Clip> pageMark(int number, double size) {
  // Captures number and size by value, because the clip keeps this function after pageMark() has
  // returned.
  return stateClip(2, [=](int frame) {
    const bool visited = frame == 2;
    auto c = std::make_shared<rt::Container>();
    auto& g = c->graphics();
    const double r = size / 2;
    if (visited) {
      circle(g, r, r, r, color::accent);
    } else {
      // A radius of r - 1 under a 2 px line reaches out to r, the same edge as the filled visited
      // mark, so a mark doesn't change size when visited.
      stroke(g, 2, lighter(color::muted, 0.4), [&] {
        g.beginFill(color::panel);
        g.drawCircle(r, r, r - 1);
        g.endFill();
      });
    }
    rt::TextFormat f = type::small;
    f.bold = true;
    f.color = visited ? 0xFFFFFF : color::muted;
    c->addChild(centredLine(std::to_string(number), f, size, size));
    return c;
  });
}

}  // namespace art
