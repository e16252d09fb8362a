// Forty avatars: round portraits made of five features picked from the index.
#include <cmath>
#include <numbers>

#include "art/art.hpp"
#include "art/paint.hpp"

namespace art {

using namespace paint;

namespace {

// featuresOf wraps the index by the lengths of these tables (8, 5, 6 and 8), written there as
// plain numbers, so a table and its modulus change together.
constexpr std::uint32_t kBackgrounds[] = {0xBFD7F6, 0xC6EAD3, 0xFBE2AE, 0xF8CDD5,
                                          0xDACCF4, 0xBCE6EA, 0xF9D4BA, 0xE1ECB5};
constexpr std::uint32_t kSkins[] = {0xFFE1CB, 0xF4C7A1, 0xDDA476, 0xB47A50, 0x7F5238};
constexpr std::uint32_t kHairs[] = {0x2E2523, 0x5C3B28, 0x9A6438, 0xE4BA5E, 0xC6602F, 0x5E6FA8};
constexpr std::uint32_t kShirts[] = {0x4C86DB, 0x3AA55D, 0xEC7A3C, 0xD9534F,
                                     0x8A63C9, 0x2A9DA6, 0xE0A526, 0x5B6B82};
constexpr std::uint32_t kEyes = 0x2B2B33, kBow = 0xE5598A;

// featuresOf casts remainders straight to these enums, modulo 7 here and modulo 5 for Extra, so
// their values must run from 0 without gaps. Reordering them changes the look of existing avatars.
enum class Hair { Short, Long, Curly, Bun, Spiky, Swoop, Pigtails };
enum class Extra { None, Glasses, Bow, Freckles, Headband };

struct Features {
  std::uint32_t background, skin, hairColor, shirt;
  Hair hair;
  Extra extra;
};

// Coprime cycles of 8 and 7 make (background, hair style) unique for every index, and the
// other three are spread so that any two avatars differ in at least three of five features.
Features featuresOf(int index) {
  // Zero-based, so that avatar 1 takes the first entries. Avatar 5 has i = 4: background 4, skin
  // 4, hair colour 20 % 6 = 2, shirt 7, style 4 (Spiky), extra 16 % 5 = 1 (Glasses). Without the i
  // / 5 term the extra would follow from the skin, both depending on i % 5 alone.
  const int i = index - 1;
  return {kBackgrounds[i % 8], kSkins[i % 5], kHairs[(5 * i + 5 * (i / 8)) % 6],
          kShirts[(i + 3) % 8], static_cast<Hair>(i % 7),
          static_cast<Extra>((4 * i + 3 * (i / 5)) % 5)};
}

// In the avatar's 100 x 100 design space: the head is a disc at (50, 46) of radius 23.
constexpr double kHx = 50, kHy = 46, kHr = 23;

// Painted before the shirt, neck and face, which cover its inner parts. Styles without a case here
// have nothing behind the head.
void hairBehind(rt::Graphics& g, const Features& f) {
  if (f.hair == Hair::Long) roundRect(g, 23, 26, 54, 58, 22, f.hairColor);
  if (f.hair == Hair::Bun) circle(g, kHx, 19, 11, f.hairColor);
  if (f.hair == Hair::Pigtails) {
    circle(g, 21, 56, 10, f.hairColor);
    circle(g, 79, 56, 10, f.hairColor);
  }
}

// The hair over the top of the head, down to a fringe.
void hairCap(rt::Graphics& g, const Features& f) {
  // With y growing downwards, 180 to 360 degrees passes over the crown. The path returns along the
  // fringe: one sweep for Swoop, otherwise two curves meeting at (50, 34), above the eyes at y 50.
  fill(g, f.hairColor, [&] {
    g.moveTo(kHx - kHr - 2, kHy + 4);
    arcTo(g, kHx, kHy, kHr + 2, 180, 360);
    g.lineTo(kHx + kHr + 2, kHy + 4);
    if (f.hair == Hair::Swoop) {
      g.curveTo(kHx + 10, kHy - 14, kHx - kHr + 2, kHy - 4);
    } else {
      g.curveTo(kHx + 12, kHy - 16, kHx, kHy - 12);
      g.curveTo(kHx - 12, kHy - 16, kHx - kHr - 2, kHy + 4);
    }
    g.closePath();
  });
  if (f.hair == Hair::Curly)
    for (int i = 0; i <= 6; ++i) {
      // Seven curls from 190 to about 350 degrees. On a radius of 24 their centres lie some 11
      // apart, so discs of radius 8 overlap without gaps.
      const double a = (190 + i * 26.7) * std::numbers::pi / 180;
      circle(g, kHx + (kHr + 1) * std::cos(a), kHy + (kHr + 1) * std::sin(a), 8, f.hairColor);
    }
  if (f.hair == Hair::Spiky)
    polygon(g,
            {{27, 38}, {29, 22}, {36, 27}, {39, 13}, {46, 22}, {51, 9}, {56, 21}, {63, 13},
             {65, 26}, {72, 21}, {73, 38}},
            f.hairColor);
}

void face(rt::Graphics& g, const Features& f) {
  // The ears go first, so that the head's disc hides their inner halves.
  circle(g, kHx - kHr, kHy + 4, 6, darker(f.skin, 0.06));
  circle(g, kHx + kHr, kHy + 4, 6, darker(f.skin, 0.06));
  circle(g, kHx, kHy, kHr, f.skin);
  for (const double side : {-1.0, 1.0}) {
    circle(g, kHx + side * 9, kHy + 4, 3.2, kEyes);
    circle(g, kHx + side * 9 + 1, kHy + 3, 1, 0xFFFFFF);
    circle(g, kHx + side * 14, kHy + 11, 4, 0xF28B82, 0.35);
  }
  stroke(g, 2.4, darker(f.skin, 0.5), [&] { arc(g, kHx, kHy + 8, 8, 25, 155); });
}

void extra(rt::Graphics& g, const Features& f) {
  switch (f.extra) {
    case Extra::None: break;
    case Extra::Glasses:
      stroke(g, 2, 0x34495E, [&] {
        g.drawCircle(kHx - 9, kHy + 4, 6.5);
        g.drawCircle(kHx + 9, kHy + 4, 6.5);
        g.moveTo(kHx - 2.5, kHy + 3);
        g.lineTo(kHx + 2.5, kHy + 3);
      });
      break;
    case Extra::Bow:
      polygon(g, {{66, 22}, {80, 15}, {78, 31}}, kBow);
      polygon(g, {{66, 22}, {55, 13}, {56, 29}}, kBow);
      circle(g, 66, 22, 3.5, darker(kBow, 0.15));
      break;
    case Extra::Freckles:
      for (const double side : {-1.0, 1.0})
        for (const rt::Point p : {rt::Point{12, 9}, rt::Point{16, 8}, rt::Point{14, 12}})
          circle(g, kHx + side * p.x, kHy + p.y, 1.3, darker(f.skin, 0.4));
      break;
    case Extra::Headband:
      stroke(g, 4.5, f.shirt, [&] { arc(g, kHx, kHy, kHr + 1, 200, 340); });
      break;
  }
}

}  // namespace

std::shared_ptr<rt::Container> avatar(int index, double size) {
  // Checked before featuresOf, where an index of 0 would give i = -1 and read before the tables.
  if (index < 1 || index > kAvatars) index = 1;
  const Features f = featuresOf(index);
  auto root = std::make_shared<rt::Container>();
  auto& space = designSpace(*root, size);
  circle(space.graphics(), 50, 50, 50, f.background);

  // The shoulders are cut to the round frame by a mask beside them.
  auto window = std::make_shared<rt::Shape>();
  circle(window->graphics(), 50, 50, 50, 0);
  space.addChild(window);
  auto portrait = std::make_shared<rt::Shape>();
  portrait->mask = window;
  auto& g = portrait->graphics();
  // Painted back to front. The neck spans y 62 to 80, so it overlaps the shirt's top at 76 and the
  // face then hides its upper end.
  hairBehind(g, f);
  fill(g, f.shirt, [&] { g.drawEllipse(16, 76, 68, 56); });
  roundRect(g, 43, 62, 14, 18, 5, darker(f.skin, 0.08));
  face(g, f);
  hairCap(g, f);
  extra(g, f);
  space.addChild(portrait);
  return root;
}

std::shared_ptr<rt::Container> ringedAvatar(int index, double size) {
  auto a = avatar(index, size);
  // Drawn on the outer container in its own pixels, so the line stays 3 wide at whatever size. For
  // size 64 the radius is 34, which puts the ring just outside the picture and past its box.
  a->graphics().lineStyle(3, color::accent);
  a->graphics().drawCircle(size / 2, size / 2, size / 2 + 2);
  return a;
}

}  // namespace art
