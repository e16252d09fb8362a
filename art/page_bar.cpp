// The page bar of a lesson page: round page and icon buttons, and the marks of recorded pages.
#include <algorithm>
#include <functional>

#include "art/art.hpp"
#include "art/paint.hpp"

namespace art {

using namespace paint;

namespace {

// Draws a button's symbol on its round face, a square `side` across, in the look's ink.
using Symbol = std::function<void(rt::Container& face, std::uint32_t ink, double side)>;

// A round button of the push buttons' colours: a disc over a darker lip, the symbol on it.
std::shared_ptr<rt::Button> roundButton(ButtonStyle style, double size, const Symbol& symbol) {
  const double lip = std::max(2.0, size * 0.08), d = size - lip, r = d / 2;
  const auto look = [&](const char* name, rt::Button::State state) {
    const ButtonLook l = buttonLook(style, state);
    auto c = std::make_shared<rt::Container>();
    c->name = name;
    auto& g = c->graphics();
    const double x = lip / 2;  // the disc stands in the middle of the box
    circle(g, x + r, lip + r, r, l.lip);
    stroke(g, 1.5, l.border, [&] {
      g.beginGradientFill(verticalGradient(l.top, l.bottom, l.press, l.press + d));
      g.drawCircle(x + r, l.press + r, r - 0.75);
      g.endFill();
    });
    auto face = std::make_shared<rt::Container>();
    face->x = x;
    face->y = l.press;
    symbol(*face, l.ink, d);
    c->addChild(face);
    if (l.raised) c->filters.push_back(shadow(1.5));
    return c;
  };
  using State = rt::Button::State;
  return std::make_shared<rt::Button>(look("up", State::Up), look("over", State::Over),
                              look("down", State::Down));
}

void pauseSign(rt::Graphics& g, std::uint32_t c) {
  roundRect(g, 34, 31, 11, 38, 4, c);
  roundRect(g, 55, 31, 11, 38, 4, c);
}

// The unit menu: its module tiles in a grid.
void menuSign(rt::Graphics& g, std::uint32_t c) {
  for (const double x : {30.0, 53.0})
    for (const double y : {30.0, 53.0}) roundRect(g, x, y, 17, 17, 4.5, c);
}

}  // namespace

std::shared_ptr<rt::Button> pageButton(int page, double size) {
  return roundButton(ButtonStyle::Secondary, size,
                     [page](rt::Container& face, std::uint32_t ink, double side) {
                       rt::TextFormat f = type::body;
                       f.bold = true;
                       f.size = std::max(10.0, side * 0.45);
                       f.color = ink;
                       auto number = centredLine(std::to_string(page), f, side, side);
                       number->name = "number";
                       face.addChild(number);
                     });
}

std::shared_ptr<rt::Button> iconButton(Icon icon, double size) {
  return roundButton(ButtonStyle::Primary, size,
                     [icon](rt::Container& face, std::uint32_t ink, double side) {
                       auto& g = designSpace(face, side).graphics();
                       switch (icon) {
                         case Icon::Pause: pauseSign(g, ink); break;
                         case Icon::Play: playSign(g, ink); break;
                         case Icon::Menu: menuSign(g, ink); break;
                       }
                     });
}

std::shared_ptr<rt::Clip> visitedMark(double size) {
  return stateClip(2, [size](int frame) {
    const bool recorded = frame == 2;
    auto c = std::make_shared<rt::Container>();
    auto& g = designSpace(*c, size).graphics();
    // A white rim keeps the mark apart from the button it sits on.
    stroke(g, 12, 0xFFFFFF, [&] {
      g.beginFill(recorded ? color::success : color::panel);
      g.drawCircle(50, 50, 44);
      g.endFill();
    });
    if (recorded) checkSign(g, 0xFFFFFF);
    else stroke(g, 9, color::line, [&] { g.drawCircle(50, 50, 34); });
    return c;
  });
}

}  // namespace art
