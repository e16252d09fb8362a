// The timed catch games' artwork: the cow catcher's day and the pixie catcher's night.
#include "art/game_catch.hpp"

#include <algorithm>
#include <cmath>

#include "art/art.hpp"
#include "art/game_kit.hpp"
#include "art/paint.hpp"
#include "runtime/display.hpp"

namespace art::catcher {

using namespace paint;

namespace {

constexpr double kPi = 3.14159265358979323846;

// The dark ground of the start screen and the game-over card. Text on it has to use the light
// onDark formats, since the palette's ink is the card's own colour.
std::shared_ptr<rt::Container> card(double w, double h) {
  auto c = rt::make<rt::Container>();
  roundRect(c->graphics(), 0, 0, w, h, 18, color::ink, 0.94);
  c->filters.push_back(shadow(4));
  return c;
}

void addLine(rt::Container& c, const std::string& s, const rt::TextFormat& f, double y, double h,
             const std::string& name = "") {
  auto t = centredLine(s, f, kCardW - 40, h);
  t->x = 20;
  // Added rather than assigned, so that whatever offset centredLine gave the text inside its box
  // of height h is kept.
  t->y += y;
  t->name = name;
  c.addChild(t);
}

// The ground's height above its bottom at x: rolling hills, flat around the portal. No hill
// rises above the portal's plateau, so the ground's box stays below the portal's foot, and none
// sinks so low that a cow in a valley walks under the game's buttons.
double groundHeight(double x) {
  const double d = std::abs(x - kPortalX);
  // The two waves add at most 45 either way, so the hills stay between 60 and 150 and never pass
  // the plateau of 150. Raising an amplitude or the 105 breaks that bound.
  const double hills = 105 + 28 * std::sin(x / 130) + 17 * std::sin(x / 53 + 1);
  const double plateau = 150;
  // Up to 90 pixels from the portal the ground is flat, from 210 on it is pure hills, and between
  // them it blends linearly: at 150 pixels t is 0.5, halfway between the plateau and the hill.
  const double t = std::clamp((d - 90) / 120, 0.0, 1.0);  // 0 at the portal, 1 away from it
  return plateau + (hills - plateau) * t;
}

}  // namespace

// ---- shared -----------------------------------------------------------------------------------

namespace {
// The rectangle's corner is given relative to the clip's origin, which is all that tells area
// (origin at the corner) from centredArea (origin in the middle).
std::shared_ptr<rt::Clip> hiddenBox(double x, double y, double w, double h) {
  auto c = rt::make<rt::Clip>();
  c->graphics().beginFill(0xFF00FF, 0.3);
  c->graphics().drawRect(x, y, w, h);
  c->graphics().endFill();
  return c;
}
}  // namespace

std::shared_ptr<rt::Clip> area(double w, double h) { return hiddenBox(0, 0, w, h); }
std::shared_ptr<rt::Clip> centredArea(double w, double h) { return hiddenBox(-w / 2, -h / 2, w, h); }

std::shared_ptr<rt::Clip> startScreen(const std::string& title, const std::vector<std::string>& lines) {
  auto clip = rt::make<rt::Clip>();
  auto c = card(kCardW, kCardH);
  addLine(*c, title, onDark(28), 24, 44);
  // Each line takes 28 pixels from y = 92, so three lines start at 92, 120 and 148. The list is
  // not cut to the card: it has to end above kCardH - 78, where the button's shape begins.
  double y = 92;
  for (const std::string& l : lines) {
    addLine(*c, l, onDark(16, false), y, 26);
    y += 28;
  }
  // Only a picture of a button, painted on the card; the click belongs to the whole clip. The
  // caption below uses the same top and height so that it is centred in it.
  roundRect(c->graphics(), (kCardW - 220) / 2, kCardH - 78, 220, 50, 25, color::accent);
  addLine(*c, "Click to play", onDark(20), kCardH - 78, 50);
  clip->addChild(c);
  clip->buttonMode = true;
  clip->pointerChildren = false;  // the screen itself takes the click
  return clip;
}

// Two back-to-back spans: with 60 frames and goFrame 40, "Ready?" covers 1 to 39 and "Go!" 40 to
// 60. goFrame must therefore lie between 2 and `frames`, or one of the spans is empty.
std::shared_ptr<rt::Clip> readyGo(int frames, int goFrame) {
  auto clip = rt::make<rt::Clip>(frames);
  auto look = [](const char* word, std::uint32_t fill) {
    // Returns the function that builds the look rather than the look itself, since place takes a
    // maker. The pointer `word` is captured as it is, so it has to be a string literal or outlive
    // the clip.
    return [word, fill] {
      auto c = rt::make<rt::Container>();
      roundRect(c->graphics(), -130, -50, 260, 100, 50, fill, 0.92);
      auto t = centredLine(word, onDark(42), 260, 100);
      t->x = -130;
      // The text box is 260 x 100; these shifts put its middle on the origin, as the rounded
      // shape's is.
      t->y -= 50;
      c->addChild(t);
      c->setPointerInput(false);
      return c;
    };
  };
  clip->place(1, goFrame - 1, "look", look("Ready?", color::ink));
  clip->place(goFrame, frames, "look", look("Go!", color::success));
  clip->setPointerInput(false);
  return clip;
}

std::shared_ptr<rt::Container> gameOverCard(const std::string& caption) {
  auto c = card(kCardW, kCardH);
  addLine(*c, "Game over", onDark(28), 20, 44);
  addLine(*c, caption, onDark(16, false), 70, 26);
  auto score = centredLine("0", onDark(44), kCardW - 40, 60);
  score->x = 20;
  score->y += 100;
  // The field starts at "0" and is reached by this name to be filled with the result, so the name
  // is part of the card's contract with its user.
  score->name = "totalScore_txt";
  c->addChild(score);
  auto hint = centredLine("The next page comes in a moment.", onDark(18), kCardW - 40, 40);
  hint->x = 20;
  hint->y += kCardH - 48;
  hint->name = "hint";
  // Hidden until the card's user finds it by name and shows it.
  hint->visible = false;
  c->addChild(hint);
  return c;
}

namespace {
// q is the frame number that stateClip passes, 1 to 3, so the frame on show is itself the quality.
std::shared_ptr<rt::Container> qualityLook(int q) {
  auto c = rt::make<rt::Container>();
  c->name = "look";
  auto& g = designSpace(*c, kit::kToggle).graphics();
  stroke(g, 6, 0xFFFFFF, [&] {
    g.beginFill(color::accent);
    g.drawCircle(50, 50, 46);
    g.endFill();
  });
  // Three rising bars, as many lit as the quality.
  for (int i = 0; i < 3; ++i) {
    // Heights 18, 32 and 46; the top is taken as 70 - h so that all three bars share one foot at
    // 70. On frame 2 bars 0 and 1 are lit and bar 2 is faint.
    const double h = 18 + 14 * i;
    roundRect(g, 26 + i * 18, 70 - h, 12, h, 3, 0xFFFFFF, i < q ? 1 : 0.35);
  }
  c->filters.push_back(shadow(1.5));
  return c;
}
}  // namespace

std::shared_ptr<rt::Clip> qualityToggle() {
  auto clip = stateClip(3, qualityLook);
  clip->buttonMode = true;
  clip->pointerChildren = false;  // the toggle itself takes the pointer, never its look
  return clip;
}

// ---- the cow catcher --------------------------------------------------------------------------

std::shared_ptr<rt::Container> daySky(double h) {
  // The origin is at the bottom left: the sky reaches up from y = 0 to -h, and the sun hangs from
  // the top edge, so it keeps its place there for any height.
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  g.beginGradientFill(verticalGradient(0x6FB6F0, 0xD8EEFB, -h, 0));
  g.drawRect(0, -h, kSkyW, h);
  g.endFill();
  circle(g, 220, -h + 90, 46, 0xFFE27A);
  circle(g, 220, -h + 90, 62, 0xFFE27A, 0.3);
  return c;
}

std::shared_ptr<rt::Container> landscape() {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  g.beginGradientFill(verticalGradient(0x7CC35A, 0x3F8A3A, -270, 0));
  g.moveTo(0, 0);
  // Heights are negated because y grows downwards. The last sample falls on the right edge only if
  // kLandscapeW is a multiple of 20; otherwise the outline slopes from the last sample to the
  // bottom corner.
  for (double x = 0; x <= kLandscapeW; x += 20) g.lineTo(x, -groundHeight(x));
  g.lineTo(kLandscapeW, 0);
  g.closePath();
  g.endFill();
  return c;
}

std::shared_ptr<rt::Container> details() {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  // At the portal's own x the ground is exactly the plateau, so top is -150. Everything of the
  // portal is measured from it and follows the ground if the plateau changes.
  const double top = -groundHeight(kPortalX);
  // The portal: a swirling ring on two posts.
  roundRect(g, kPortalX - 62, top - 150, 10, 150, 4, 0x6B5B95);
  roundRect(g, kPortalX + 52, top - 150, 10, 150, 4, 0x6B5B95);
  // Both ends of the gradient share one centre, top - 85, which is the middle of the ellipse drawn
  // next (top - 150 to top - 20); moving one means moving the other.
  g.beginGradientFill([&] {
    rt::Fill f;
    f.kind = rt::Fill::Kind::Radial;
    f.x0 = f.x1 = kPortalX;
    f.y0 = f.y1 = top - 85;
    f.r = 60;
    f.stops = {{0xFFFFFF, 1, 0}, {0xB28DFF, 1, 0.55}, {0x5B3FA8, 1, 1}};
    return f;
  }());
  g.drawEllipse(kPortalX - 55, top - 150, 110, 130);
  g.endFill();
  stroke(g, 6, 0xF4D35E, [&] { g.drawEllipse(kPortalX - 55, top - 150, 110, 130); });
  // 60 wide and centred on the portal, so narrower than the ring's 110: touching the ring's edge
  // is not yet being in this area.
  auto portalArea = area(60, 150);
  portalArea->name = "hitArea_mc";
  portalArea->x = kPortalX - 30;
  portalArea->y = top - 165;
  c->addChild(portalArea);
  // The sign with the seconds left, where every scroll of the layer keeps it in view, below the
  // score's row of icons.
  roundRect(g, 700, kSignY, 150, 56, 14, color::ink, 0.85);
  auto t = centredLine("60", onDark(30), 150, 56);
  t->name = "timeLeft_txt";
  t->x = 700;
  t->y += kSignY;
  c->addChild(t);
  return c;
}

// k varies the width, the tone and the number of puffs. With k = 4 the cloud is 210 wide with 4
// puffs, at t = 0, 1/3, 2/3 and 1; the divisor is one less than the number of puffs. k counts from
// 0 upwards.
std::shared_ptr<rt::Container> cloudLook(int k) {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  const double w = 90 + 30 * k;
  const std::uint32_t tone = k % 2 ? 0xFFFFFF : 0xF1F5FA;
  for (int i = 0; i < 3 + k % 3; ++i) {
    const double t = double(i) / (2 + k % 3);
    circle(g, -w / 2 + 20 + t * (w - 40), -4 - 14 * std::sin(t * kPi), 22 + 6 * std::sin(t * kPi), tone);
  }
  roundRect(g, -w / 2, -6, w, 26, 13, tone);
  return c;
}

std::shared_ptr<rt::Clip> ufo() {
  auto clip = rt::make<rt::Clip>();
  auto beam = stateClip(kBeamFrames, [](int f) {
    auto b = rt::make<rt::Container>();
    // The beam grows with the frame: on the last one it is 130 long and 100 across at its foot,
    // always 28 across at the hull. The factors are written as doubles so that the division keeps
    // its fraction.
    const double len = 130.0 * f / kBeamFrames, spread = 14 + 36.0 * f / kBeamFrames;
    b->graphics().beginFill(0xFFF6A8, 0.45);
    b->graphics().moveTo(-14, 8);
    b->graphics().lineTo(14, 8);
    b->graphics().lineTo(spread, 8 + len);
    b->graphics().lineTo(-spread, 8 + len);
    b->graphics().closePath();
    b->graphics().endFill();
    return b;
  });
  beam->name = "beam_mc";
  clip->addChild(beam);
  auto& g = clip->graphics();
  g.beginFill(0x9FD8F5, 0.9);
  g.drawEllipse(-24, -30, 48, 40);
  g.endFill();
  g.beginGradientFill(verticalGradient(0xC9D2DC, 0x6C7A89, -10, 16));
  g.drawEllipse(-60, -10, 120, 28);
  g.endFill();
  for (int i = 0; i < 5; ++i) circle(g, -40 + i * 20, 4, 4, i % 2 ? 0xFFD166 : 0xEF476F);
  // Covers x -35 to 35 and y 20 to 130, below the hull and inside the full beam, which reaches
  // 138. It stays the same size on every frame of the beam. The portal's area has the same name,
  // so look each up in its own parent.
  auto hit = area(70, 110);
  hit->name = "hitArea_mc";
  hit->x = -35;
  hit->y = 20;
  clip->addChild(hit);
  return clip;
}

// The origin is on the ground between the feet, so a cow placed at the ground's height stands on
// it. The looks share one body; the look only changes the legs, the head's height and the marks
// around it.
std::shared_ptr<rt::Container> cow(CowLook look) {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  const bool panic = look == CowLook::Panic, caught = look == CowLook::Caught;
  const double legSpread = look == CowLook::Move ? 6 : panic ? 10 : 0;
  const std::uint32_t legs = 0x4A4A4A;
  // Legs, body with patches, head (lowered to graze when standing).
  for (double lx : {-16.0, -8.0, 10.0, 18.0}) {
    // Legs left of the middle swing left and the others right, with only the foot moved: in panic
    // the leg at -16 has its foot 10 pixels further left while its top stays under the body.
    const double dx = (lx < 0 ? -1 : 1) * legSpread * (caught ? -0.5 : 1);
    polygon(g, {{lx - 2, -14}, {lx + 2, -14}, {lx + 2 + dx, 0}, {lx - 2 + dx, 0}}, legs);
  }
  roundRect(g, -26, -38, 52, 26, 12, 0xFFFFFF);
  circle(g, -10, -28, 7, 0x2B2B2B);
  circle(g, 8, -22, 5, 0x2B2B2B);
  // Standing still lowers the head by 20 pixels; the muzzle, eye and horn are all placed from
  // headY and go along.
  const double headY = look == CowLook::Stop ? -20 : -40;
  roundRect(g, 20, headY, 20, 18, 7, 0xFFFFFF);
  roundRect(g, 30, headY + 9, 12, 9, 4, 0xF4A6B6);
  circle(g, 27, headY + 6, 2.2, 0x2B2B2B);
  polygon(g, {{22, headY}, {20, headY - 6}, {26, headY}}, 0xD9C27A);
  if (panic) {  // an exclamation above its head
    roundRect(g, 28, -74, 7, 20, 3, color::warning);
    circle(g, 31.5, -48, 4, color::warning);
  }
  if (caught) circle(g, 0, -26, 36, 0xFFF6A8, 0.35);
  if (look == CowLook::Portal) {
    star(g, -20, -46, 8, 3, 5);
    g.beginFill(0xB28DFF, 0.8);
    star(g, 22, -52, 7, 3, 5);
    g.endFill();
  }
  return c;
}

std::shared_ptr<rt::Container> cowIcon() {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  circle(g, 0, 0, 18, 0xFFFFFF);
  stroke(g, 2.5, color::ink, [&] { g.drawCircle(0, 0, 18); });
  circle(g, -6, -5, 5, 0x2B2B2B);
  roundRect(g, -9, 4, 18, 9, 4, 0xF4A6B6);
  circle(g, 5, -4, 2, 0x2B2B2B);
  return c;
}

// The origin is at the middle of the left edge, so the box spans half its height above and below
// it; the text is pulled up by the same half to match.
std::shared_ptr<rt::Container> cowScore() {
  auto c = rt::make<rt::Container>();
  roundRect(c->graphics(), 0, -kCowScoreH / 2, kCowScoreW, kCowScoreH, kCowScoreH / 2, color::ink, 0.85);
  auto t = centredLine("0", onDark(22), kCowScoreW, kCowScoreH);
  t->name = "txt";
  t->y -= kCowScoreH / 2;
  c->addChild(t);
  c->setPointerInput(false);
  return c;
}

std::shared_ptr<rt::Container> sparkle() {
  auto c = rt::make<rt::Container>();
  c->graphics().beginFill(0xFFE066);
  star(c->graphics(), 0, 0, 14, 5, 4);
  c->graphics().endFill();
  return c;
}

std::shared_ptr<rt::Container> beamSpot() {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  g.beginFill(0xFFF6A8, 0.7);
  g.drawEllipse(-50, -30, 100, 60);
  g.endFill();
  return c;
}

// Centred on its origin, so the mark's position is the very point it stands for.
std::shared_ptr<rt::Container> mark() {
  auto c = rt::make<rt::Container>();
  c->graphics().beginFill(0xFF00FF);
  c->graphics().drawRect(-3, -3, 6, 6);
  c->graphics().endFill();
  return c;
}

// ---- the pixie catcher ------------------------------------------------------------------------

std::shared_ptr<rt::Container> nightSky(double share) {
  auto c = rt::make<rt::Container>();
  // Keeps the colour mix and the stars' alpha in range even when the caller's share runs past the
  // end.
  const double s = std::clamp(share, 0.0, 1.0);
  auto& g = c->graphics();
  g.beginGradientFill(verticalGradient(mix(0x3E5C9A, 0x0B1026, s), mix(0xE7A27A, 0x27305A, s), 0, 500));
  g.drawRect(0, 0, 980, 500);
  g.endFill();
  for (int i = 0; i < 40; ++i) {  // stars come out as it darkens
    // A fixed scatter rather than a random one: the sky can be rebuilt with another share and each
    // star keeps its place. Star 10, for example, is at x = 1375 - 980 = 395 and y = 713 - 600 =
    // 113.
    const double x = std::fmod(i * 137.5, 980), y = std::fmod(i * 71.3, 300);
    circle(g, x, y, 1.2 + (i % 3) * 0.5, 0xFFFFFF, s * (0.4 + 0.15 * (i % 4)));
  }
  return c;
}

std::shared_ptr<rt::Container> moon() {
  auto c = rt::make<rt::Container>();
  circle(c->graphics(), 0, 0, 56, 0xFFF3C4, 0.25);
  circle(c->graphics(), 0, 0, 40, 0xFFF3C4);
  circle(c->graphics(), -12, -8, 7, 0xEADFAE);
  circle(c->graphics(), 10, 12, 5, 0xEADFAE);
  return c;
}

std::shared_ptr<rt::Container> backLayer(int k) {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  const std::uint32_t tones[] = {0x2C3E63, 0x1F3A3A, 0x1B4D2E};
  // Indexed by k, as the tones are, so k must be 0, 1 or 2, from the far layer to the near one.
  // The waves move an outline at most 45 from its base: layer 0 stays between 285 and 375.
  const double base[] = {330, 390, 450};
  g.beginFill(tones[k]);
  g.moveTo(0, 500);
  // 980 is a multiple of 20, so the last sample meets the right edge. k also stretches the long
  // wave and shifts both, so that the three outlines do not run in parallel.
  for (double x = 0; x <= 980; x += 20)
    g.lineTo(x, base[k] - 30 * std::sin(x / (90 + 40 * k) + k) - 15 * std::sin(x / 37.0 + 2 * k));
  g.lineTo(980, 500);
  g.closePath();
  g.endFill();
  if (k == 1)
    for (double x = 40; x < 980; x += 130) polygon(g, {{x, 400}, {x + 22, 300}, {x + 44, 400}}, 0x163030);
  return c;
}

namespace {
// One drawing serves both hands: side is -1 for the left and 1 for the right and mirrors the
// offsets. closed runs from 0 (open) to 1 (shut).
std::shared_ptr<rt::Container> hand(double closed, int side) {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  // The palm's centre goes from 46 pixels off the middle to 16. A palm is 44 wide, so the shut
  // hands overlap by 12 pixels.
  const double x = side * (46 - 30 * closed);  // the palms come together as they close
  // Used as a height, not a rotation: open, the left palm sits about 4 pixels higher and the right
  // one as much lower, and they are level once shut.
  const double tilt = side * 14 * (1 - closed);
  g.beginFill(0xF1C27D);
  g.drawEllipse(x - 22, -30 + tilt * 0.3, 44, 60);
  g.endFill();
  for (int i = 0; i < 4; ++i)
    roundRect(g, x - 18 + i * 10 + side * 2, -52 + std::abs(i - 1.5) * 4, 8, 26, 4, 0xE8B36E);
  // Offset against `side`, so it is always on the inner edge, facing the other hand.
  roundRect(g, x - side * 26 - 5, -10, 12, 28, 6, 0xE8B36E);  // the thumb
  return c;
}
}  // namespace

std::shared_ptr<rt::Container> leftHand(double closed) { return hand(closed, -1); }
std::shared_ptr<rt::Container> rightHand(double closed) { return hand(closed, 1); }

std::shared_ptr<rt::Container> handGlow(int f) {
  auto c = rt::make<rt::Container>();
  const double t = f / 120.0;
  for (int i = 0; i < 6; ++i) {
    // Four turns in 120 frames, one every 30, with the six dots 60 degrees apart. Frame 120 ends
    // on a whole turn, so a loop of that length joins up without a jump.
    const double a = (t * 4 + i / 6.0) * 2 * kPi;
    circle(c->graphics(), 70 * std::cos(a), 60 * std::sin(a), 2.5, 0xFFF6A8, 0.6);
  }
  c->setPointerInput(false);
  return c;
}

// Painted back to front: the wings first, then the body and the head over them.
std::shared_ptr<rt::Container> pixie() {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  g.beginFill(0xCFF3FF, 0.7);
  g.drawEllipse(-22, -16, 20, 26);
  g.drawEllipse(2, -16, 20, 26);
  g.endFill();
  roundRect(g, -5, -6, 10, 22, 5, 0x7ED957);
  circle(g, 0, -12, 7, 0xFFD9B3);
  circle(g, 0, -16, 7.5, 0xE07A5F, 0.9);
  return c;
}

std::shared_ptr<rt::Container> glitter() {
  auto c = rt::make<rt::Container>();
  c->graphics().beginFill(0xFFFF66);
  star(c->graphics(), 0, 0, 5, 1.8, 4);
  c->graphics().endFill();
  return c;
}

std::shared_ptr<rt::Container> orbLook(int f) {
  auto c = rt::make<rt::Container>();
  // One full sine wave over kOrbFrames, so the last frame leads into the first without a jump. The
  // halo's radius swings between 6 + 3 = 9 and 12, widest a quarter of the way through.
  const double pulse = 0.5 + 0.5 * std::sin(f * 2 * kPi / kOrbFrames);
  circle(c->graphics(), 0, 0, 9 + 3 * pulse, 0xFFF6A8, 0.35);
  circle(c->graphics(), 0, 0, 6, 0xFFF9D6);
  return c;
}

// The jar comes as two pictures on the same box, both centred on the origin, so that what is
// inside can be drawn between them; place both at the same point.
std::shared_ptr<rt::Container> jarBack() {
  auto c = rt::make<rt::Container>();
  roundRect(c->graphics(), -kJarW / 2, -kJarH / 2, kJarW, kJarH, 24, 0x9FC9E8, 0.35);
  return c;
}

std::shared_ptr<rt::Container> jarFront() {
  auto c = rt::make<rt::Container>();
  auto& g = c->graphics();
  // Outline only, with no fill, so that the contents show through; the lid and the shine are the
  // only filled parts in front.
  stroke(g, 4, 0xDDEFFF, [&] { g.drawRoundRect(-kJarW / 2, -kJarH / 2, kJarW, kJarH, 24); }, 0.9);
  roundRect(g, -kJarW / 2 + 10, -kJarH / 2 - 18, kJarW - 20, 20, 6, 0xA0724A);
  roundRect(g, -kJarW / 2 + 14, -kJarH / 2 + 14, 10, kJarH - 40, 5, 0xFFFFFF, 0.35);
  return c;
}

std::shared_ptr<rt::Container> jarGlow() {
  auto c = rt::make<rt::Container>();
  // The radius is three quarters of the jar's width, so the glow reaches a quarter of a width past
  // each side.
  circle(c->graphics(), 0, 0, kJarW * 0.75, 0xFFF6A8, 0.35);
  return c;
}

std::shared_ptr<rt::Container> scoreBadge() {
  auto c = rt::make<rt::Container>();
  roundRect(c->graphics(), 0, 0, kBadgeW, kBadgeH, kBadgeH / 2, color::ink, 0.8);
  // The label takes the left part, from 8 to kBadgeTextX; the number's field is not a child here.
  auto label = centredLine("Points", onDark(16, false), kBadgeTextX - 8, kBadgeH);
  label->x = 8;
  c->addChild(label);
  return c;
}

std::shared_ptr<rt::TextField> scoreText() {
  // As wide as the rest of the badge less an 8-pixel margin, so it fits when its user places it at
  // x = kBadgeTextX. It is handed out on its own so that the number can be changed directly.
  return centredLine("0", onDark(24), kBadgeW - kBadgeTextX - 8, kBadgeH);
}

}  // namespace art::catcher
