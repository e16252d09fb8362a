#pragma once
// Drawing helpers: what the artwork's pictures are drawn with, open to content too, so that a
// figure is drawn one way wherever it is needed.
//
// The runtime fills everything drawn since the last style change as one even-odd path, so each
// helper gives its figure a fill of its own: overlapping figures then never cut holes in each
// other.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "art/art.hpp"
#include "runtime/display.hpp"

namespace art::paint {

// `a` moved towards `b` by t (0..1), channel by channel.
std::uint32_t mix(std::uint32_t a, std::uint32_t b, double t);
inline std::uint32_t lighter(std::uint32_t c, double t) { return mix(c, 0xFFFFFF, t); }
inline std::uint32_t darker(std::uint32_t c, double t) { return mix(c, 0x000000, t); }

// Fills whatever `path` draws with one colour.
template <class F>
void fill(rt::Graphics& g, std::uint32_t color, F path, double alpha = 1) {
  g.beginFill(color, alpha);
  path();
  g.endFill();
}
// Strokes whatever `path` draws (and fills it too, if `path` begins a fill of its own).
template <class F>
void stroke(rt::Graphics& g, double width, std::uint32_t color, F path, double alpha = 1) {
  g.endFill();
  g.lineStyle(width, color, alpha);
  path();
  g.lineStyle(0);
}

void circle(rt::Graphics& g, double cx, double cy, double r, std::uint32_t color, double alpha = 1);
void roundRect(rt::Graphics& g, double x, double y, double w, double h, double radius,
               std::uint32_t color, double alpha = 1);
void polygon(rt::Graphics& g, std::initializer_list<rt::Point> points, std::uint32_t color);

// Path pieces, to be filled or stroked by the caller. Angles in degrees, clockwise from 3 o'clock
// (y grows downwards). arc() starts a new figure; arcTo() goes on from the pen with a line to
// the arc's start.
void arc(rt::Graphics& g, double cx, double cy, double r, double fromDeg, double toDeg);
void arcTo(rt::Graphics& g, double cx, double cy, double r, double fromDeg, double toDeg);
void star(rt::Graphics& g, double cx, double cy, double outer, double inner, int points);

// A vertical gradient from `top` at y0 to `bottom` at y1.
rt::Fill verticalGradient(std::uint32_t top, std::uint32_t bottom, double y0, double y1);
// A backdrop w x h of a vertical gradient, taking no pointer input (a game's sky).
std::shared_ptr<rt::Container> gradientBackdrop(double w, double h, std::uint32_t top, std::uint32_t bottom);
// A soft shadow below a card; `depth` is how far it seems to float.
rt::DropShadowFilter shadow(double depth);

// The colours of a push button of `style` in `state`, and how far its face sinks.
struct ButtonLook {
  std::uint32_t top, bottom, lip, border, ink;
  double press = 0;    // px the face sinks
  bool raised = true;  // casts a shadow
};
ButtonLook buttonLook(ButtonStyle style, rt::Button::State state);

// Signs for round badges and buttons, drawn in a 100 x 100 design space around (50, 50).
void playSign(rt::Graphics& g, std::uint32_t c);
void checkSign(rt::Graphics& g, std::uint32_t c);
void retrySign(rt::Graphics& g, std::uint32_t c);

// The height of a text box that holds `lines` lines of `format`.
double textHeight(const rt::TextFormat& format, int lines = 1);
// Roughly how wide one line of `content` is drawn in `format`, for boxes sized to their text.
double textWidth(const std::string& content, const rt::TextFormat& format);

// The title type in white at `size`, for text on dark cards and strips.
rt::TextFormat onDark(double size, bool bold = true);

// One line of text centred in the box w x h, in a smaller type size if it is too long for it.
std::shared_ptr<rt::TextField> centredLine(std::string content, const rt::TextFormat& format,
                                           double w, double h);

// A new child of `parent` that draws in a 100 x 100 design space scaled to size x size.
rt::Container& designSpace(rt::Container& parent, double size);

}  // namespace art::paint
