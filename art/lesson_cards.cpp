// The pictures that lesson pages show whole: answer feedback, presentation slides, page captions.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art/art.hpp"
#include "art/paint.hpp"

namespace art {

using namespace paint;

namespace {

constexpr std::uint32_t kGold = 0xF2BE3A, kPink = 0xE5598A, kPurple = 0x8A63C9;

// One colour per lesson, far apart on the colour wheel.
constexpr std::uint32_t kLessonColors[] = {0x3B7DDD, 0x3AA55D, 0xEC7A3C, 0x8A63C9,
                                           0x2A9DA6, 0xD9534F, 0xD99A1E, 0xE5598A};

// Lessons count from 1 and the colours repeat after eight, so lesson 9 looks like lesson 1. C++
// gives a negative remainder for a negative number, hence the added n: lesson 0 gives -1, then 7,
// the last colour, instead of an index before the array.
std::uint32_t lessonColor(int lesson) {
  constexpr int n = std::size(kLessonColors);
  return kLessonColors[((lesson - 1) % n + n) % n];
}

// A line of bold white text on a rounded strip of `fill`, with a darker lip under it.
std::shared_ptr<rt::Container> ribbon(std::string label, double w, double h, std::uint32_t fill) {
  constexpr double kLip = 3;
  auto c = std::make_shared<rt::Container>();
  auto& g = c->graphics();
  // The lip is as tall as the face but 3 px lower, and drawn first, so only its lower edge shows.
  // h must be more than 3.
  roundRect(g, 0, kLip, w, h - kLip, (h - kLip) / 2, darker(fill, 0.22));
  g.beginGradientFill(verticalGradient(lighter(fill, 0.14), fill, 0, h - kLip));
  g.drawRoundRect(0, 0, w, h - kLip, (h - kLip) / 2);
  g.endFill();
  rt::TextFormat f = type::title;
  f.size = std::clamp((h - kLip) * 0.5, 12.0, 30.0);
  f.color = 0xFFFFFF;
  auto t = centredLine(std::move(label), f, w, h - kLip);
  t->name = "label";
  c->addChild(t);
  return c;
}

// A gold five-pointed star with a smiling face, in a 100 x 100 design space.
void smilingStar(rt::Graphics& g) {
  constexpr double kCx = 50, kCy = 54;
  fill(g, darker(kGold, 0.15), [&] { star(g, kCx, kCy + 3, 46, 23, 5); });
  rt::Fill face = verticalGradient(0xFFE27A, kGold, 5, 90);
  stroke(g, 3, darker(kGold, 0.18), [&] {
    g.beginGradientFill(face);
    star(g, kCx, kCy, 46, 23, 5);
    g.endFill();
  });
  for (const double side : {-1.0, 1.0}) {
    // The ellipse is placed by its top-left corner, so taking off half its width, 2.6, centres the
    // eyes at x = 42 and 58.
    fill(g, 0x6B4A12, [&] { g.drawEllipse(kCx + side * 8 - 2.6, kCy - 6, 5.2, 7.5); });
    circle(g, kCx + side * 14, kCy + 6, 3.5, 0xF28B82, 0.5);
  }
  // Angles are in degrees and y runs downwards, so 25 to 155 sweeps the underside of the circle
  // and makes a smile.
  stroke(g, 3, 0x6B4A12, [&] { arc(g, kCx, kCy + 1, 7, 25, 155); });
}

// Bits of paper thrown about, as fractions of the area they fall on.
struct Confetto {
  double x, y, angleDeg;
  std::uint32_t color;
  bool round;
};
// A fixed table rather than random places, so the same picture comes out on every call. The angle
// has no effect on round bits.
constexpr Confetto kConfetti[] = {
    {0.08, 0.18, 20, color::accent, false}, {0.20, 0.55, -35, kPink, false},
    {0.14, 0.85, 0, kGold, true},           {0.30, 0.10, 60, color::success, true},
    {0.27, 0.78, 15, kPurple, false},       {0.70, 0.08, -20, kPink, true},
    {0.75, 0.60, 40, color::accent, true},  {0.86, 0.25, -50, kGold, false},
    {0.92, 0.70, 10, color::success, false}, {0.66, 0.88, 70, color::warning, false},
    {0.04, 0.48, 45, color::warning, true}, {0.96, 0.45, -10, kPurple, true},
};

void confetti(rt::Graphics& g, double w, double h, double bit) {
  for (const Confetto& c : kConfetti) {
    const double x = c.x * w, y = c.y * h;
    if (c.round) {
      circle(g, x, y, bit * 0.45, c.color);
      continue;
    }
    const double a = c.angleDeg * std::numbers::pi / 180, ca = std::cos(a), sa = std::sin(a);
    const double hw = bit * 0.7, hh = bit * 0.3;
    // The corners (±hw, ±hh) turned by the angle about (x, y). With bit = 10 a strip is 14 x 6,
    // and a round bit has radius 4.5.
    polygon(g,
            {{x - hw * ca + hh * sa, y - hw * sa - hh * ca},
             {x + hw * ca + hh * sa, y + hw * sa - hh * ca},
             {x + hw * ca - hh * sa, y + hw * sa + hh * ca},
             {x - hw * ca - hh * sa, y - hw * sa + hh * ca}},
            c.color);
  }
}

}  // namespace

std::shared_ptr<rt::Container> praise(std::string text, double w, double h) {
  auto c = std::make_shared<rt::Container>();
  // The caption takes 26% of the height within limits, and the star gets what is left after a 4 px
  // gap. In a 300 x 200 picture that is 52 for the caption and 144 for the burst, and the star is
  // 144 as well, since half the width is 150. h must be above 32 or nothing is left for the star.
  const double captionH = std::clamp(h * 0.26, 28.0, 56.0), burstH = h - captionH - 4;
  const double starSize = std::min(burstH, w * 0.5);
  auto& g = c->graphics();
  confetti(g, w, burstH, std::max(6.0, starSize * 0.12));
  // Pale rays behind the star.
  fill(g, lighter(kGold, 0.6), [&] { star(g, w / 2, burstH / 2, starSize * 0.5, starSize * 0.34, 12); },
       0.8);
  auto holder = std::make_shared<rt::Container>();
  holder->x = (w - starSize) / 2;
  holder->y = (burstH - starSize) / 2;
  smilingStar(designSpace(*holder, starSize).graphics());
  c->addChild(holder);

  // As wide as its words need, within the picture.
  const double captionW = std::min(
      w, std::max({w * 0.7, captionH * 5, textWidth(text, type::title) * 1.15 + captionH}));
  // The string is given away only here, after the width above was measured from it. In a 300 x 200
  // picture short words get a ribbon of 260, five times its height, and long ones widen it up to
  // 300.
  auto label = ribbon(std::move(text), captionW, captionH, color::success);
  label->x = (w - captionW) / 2;
  label->y = h - captionH;
  c->addChild(label);
  return c;
}

std::shared_ptr<rt::Container> tryAgain(std::string text, double w, double h) {
  constexpr double kBorder = 2.5;
  auto c = std::make_shared<rt::Container>();
  auto card = std::make_shared<rt::Shape>();
  auto& g = card->graphics();
  const double r = std::min(20.0, h / 4);
  // The border straddles its path, so the path is set in by half its width to stay within w x h.
  stroke(g, kBorder, lighter(color::warning, 0.35), [&] {
    g.beginFill(lighter(color::warning, 0.86));
    g.drawRoundRect(kBorder / 2, kBorder / 2, w - kBorder, h - kBorder, r);
    g.endFill();
  });
  // The shadow is on the card's shape alone, so the badge and the words cast none.
  card->filters.push_back(shadow(3));
  c->addChild(card);

  // A round badge with the arrow of another go, the words under it.
  rt::TextFormat f = type::title;
  f.size = std::clamp(h * 0.15, 14.0, 30.0);
  f.color = darker(color::warning, 0.38);
  const double pad = std::min(18.0, h * 0.1), lineH = textHeight(f);
  // The badge takes the height left by the line and two pads, or 40% of the width if that is less.
  // The words start 0.6 of a pad plus their height above the foot, so at least 0.4 of a pad, 7 px
  // when pad is 18, parts them from the badge.
  const double badge = std::min(h - 2 * pad - lineH, w * 0.4);
  auto holder = std::make_shared<rt::Container>();
  holder->x = (w - badge) / 2;
  holder->y = pad;
  auto& s = designSpace(*holder, badge).graphics();
  circle(s, 50, 50, 50, color::warning);
  retrySign(s, 0xFFFFFF);
  c->addChild(holder);

  auto t = centredLine(std::move(text), f, w - 2 * pad, lineH);
  t->name = "label";
  t->x = pad;
  t->y = h - pad * 0.6 - lineH;
  c->addChild(t);
  return c;
}

std::shared_ptr<rt::Container> slide(std::string title, std::string subtitle, int lesson, double w,
                                     double h) {
  const std::uint32_t tint = lessonColor(lesson);
  // Only the height sets the scale. The shapes are measured from the right edge and the text from
  // the left, so a wider card opens space between them; the leftmost dots need w to be at least
  // about 407 * k.
  const double k = h / 400;  // the layout is drawn for a card 400 px high
  auto card = panel(w, h);

  // Shapes on the right of the card, all within it.
  auto shapes = std::make_shared<rt::Shape>();
  auto& g = shapes->graphics();
  circle(g, w - 190 * k, 215 * k, 150 * k, lighter(tint, 0.84));
  circle(g, w - 320 * k, 318 * k, 48 * k, lighter(tint, 0.66));
  stroke(g, 14 * k, lighter(tint, 0.5), [&] { g.drawCircle(w - 78 * k, 92 * k, 34 * k); });
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 4; ++col)
      circle(g, w - (400 - 28 * col) * k, (62 + 28 * row) * k, 6.4 * k, lighter(tint, 0.45));
  fill(g, lighter(tint, 0.3), [&] { star(g, w - 150 * k, 170 * k, 30 * k, 13 * k, 5); });
  fill(g, tint, [&] { star(g, w - 96 * k, 300 * k, 16 * k, 7 * k, 5); }, 0.55);
  // Added before the text, so that words lie over the shapes where the two meet. On an 800 x 400
  // card the text box reaches x = 528 while the large circle starts at 460.
  card->addChild(shapes);

  // The lesson's badge and name, then the title and subtitle under them.
  const double pad = 48 * k, badgeSize = 72 * k;
  auto badge = std::make_shared<rt::Container>();
  badge->name = "badge";
  badge->x = pad;
  badge->y = 38 * k;
  circle(badge->graphics(), badgeSize / 2, badgeSize / 2, badgeSize / 2, tint);
  rt::TextFormat number = type::title;
  number.size = 32 * k;
  number.color = 0xFFFFFF;
  badge->addChild(centredLine(std::to_string(lesson), number, badgeSize, badgeSize));
  rt::TextFormat word = type::small;
  word.bold = true;
  word.size = 15 * k;
  word.color = darker(tint, 0.1);
  auto lessonWord = text("LESSON " + std::to_string(lesson), word, 240 * k, textHeight(word));
  lessonWord->x = badgeSize + 16 * k;
  lessonWord->y = (badgeSize - lessonWord->boxHeight) / 2;
  badge->addChild(lessonWord);
  card->addChild(badge);

  const double textW = w * 0.6, titleTop = badge->y + badgeSize + 28 * k;
  rt::TextFormat big = type::title;
  big.size = 38 * k;
  // The title must be measured before it is moved into its box. The box is one or two lines high,
  // and the subtitle starts below it.
  const int titleLines = textWidth(title, big) > textW ? 2 : 1;
  auto t = text(std::move(title), big, textW, textHeight(big, titleLines));
  t->name = "title";
  t->x = pad;
  t->y = titleTop;
  card->addChild(t);
  rt::TextFormat sub = type::body;
  sub.size = 21 * k;
  sub.color = color::muted;
  const double subtitleTop = titleTop + t->boxHeight + 8 * k;
  // The subtitle's box fills what remains above the bottom margin: on a card 400 high, 206 px less
  // the height of the title's box.
  auto st = text(std::move(subtitle), sub, textW, h - subtitleTop - pad);
  st->name = "subtitle";
  st->x = pad;
  st->y = subtitleTop;
  card->addChild(st);
  return card;
}

std::shared_ptr<rt::Container> pageCaption(std::string label) {
  rt::TextFormat f = type::small;
  f.bold = true;  // as caption() draws it
  // Measured before the label is moved away; the extra 28 px is room around the words.
  const double w = textWidth(label, f) + 28;
  return caption(std::move(label), w);
}

}  // namespace art
