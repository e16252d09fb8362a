// The two narrators of the lesson pages: school students from the waist up, in four poses.
#include "art/art.hpp"
#include "art/paint.hpp"

namespace art {

using namespace paint;

namespace {

enum class Pose { Silent = 1, Speaking, Waving, Thinking };  // numbered as the clip's frames

struct Student {
  std::uint32_t skin, hair, shirt, straps;
  bool longHair;
};
constexpr Student kBoy{0xF4C7A1, 0x5C3B28, 0x4C86DB, 0xE0A526, false};
constexpr Student kGirl{0xDDA476, 0x2E2523, 0x8A63C9, 0xE5598A, true};

constexpr std::uint32_t kEyes = 0x2B2B33, kMouth = 0x8E3B3F, kTongue = 0xF08A8A;

// In the narrator's 100 x 130 design space: the head is a disc at (50, 46) of radius 25.
constexpr double kHx = 50, kHy = 46, kHr = 25;

void hairBehind(rt::Graphics& g, const Student& s) {
  if (s.longHair) roundRect(g, 21, 24, 58, 66, 24, s.hair);
}

// Shoulders and chest, cut off at the foot of the box, with the straps of a school bag.
void torso(rt::Graphics& g, const Student& s) {
  roundRect(g, 43, 62, 14, 20, 5, darker(s.skin, 0.08));
  fill(g, s.shirt, [&] {
    g.moveTo(12, 130);
    g.lineTo(14, 101);
    g.cubicTo(14, 89, 22, 81, 36, 79);
    g.lineTo(64, 79);
    g.cubicTo(78, 81, 86, 89, 86, 101);
    g.lineTo(88, 130);
    g.closePath();
  });
  polygon(g, {{42, 79}, {58, 79}, {50, 88}}, darker(s.skin, 0.08));
  // Collar points; the girl's are round.
  if (s.longHair) {
    fill(g, 0xFFFFFF, [&] {
      g.moveTo(50, 86);
      g.curveTo(36, 92, 38, 78);
      g.closePath();
    });
    fill(g, 0xFFFFFF, [&] {
      g.moveTo(50, 86);
      g.curveTo(64, 92, 62, 78);
      g.closePath();
    });
  } else {
    polygon(g, {{39, 78}, {50, 87}, {41, 93}}, 0xFFFFFF);
    polygon(g, {{61, 78}, {50, 87}, {59, 93}}, 0xFFFFFF);
  }
  for (const double side : {-1.0, 1.0}) {
    stroke(g, 6, s.straps, [&] {
      g.moveTo(50 + side * 17, 81);
      g.curveTo(50 + side * 19, 105, 50 + side * 17, 130);
    });
    // The seam where the arm hangs beside the chest.
    stroke(g, 1.6, darker(s.shirt, 0.2), [&] {
      g.moveTo(50 + side * 28, 104);
      g.curveTo(50 + side * 27, 118, 50 + side * 28, 130);
    });
  }
}

void head(rt::Graphics& g, const Student& s) {
  for (const double side : {-1.0, 1.0}) circle(g, kHx + side * kHr, kHy + 4, 6, darker(s.skin, 0.06));
  circle(g, kHx, kHy, kHr, s.skin);
  for (const double side : {-1.0, 1.0})
    circle(g, kHx + side * 14, kHy + 12, 4.5, 0xF28B82, 0.35);
}

void eyes(rt::Graphics& g, const Student& s, Pose pose) {
  const std::uint32_t brows = darker(s.hair, 0.1);
  for (const double side : {-1.0, 1.0}) {
    const double ex = kHx + side * 9, ey = kHy + 3;
    if (pose == Pose::Waving) {
      // Eyes shut with laughing.
      stroke(g, 2.4, kEyes, [&] { arc(g, ex, ey + 2, 4, 200, 340); });
    } else {
      // Thinking, the eyes look up and aside.
      const double look = pose == Pose::Thinking ? 1.4 : 0;
      circle(g, ex, ey, 4, 0xFFFFFF);
      circle(g, ex + look, ey - look, 3, kEyes);
      circle(g, ex + look + 1, ey - look - 1, 1, 0xFFFFFF);
    }
    const double raise = pose == Pose::Thinking && side > 0 ? 3 : pose == Pose::Waving ? 1.5 : 0;
    stroke(g, 2, brows, [&] { arc(g, ex, ey - 2 - raise, 7, 240, 300); });
  }
}

void mouth(rt::Graphics& g, const Student& s, Pose pose) {
  const double my = kHy + 11;
  switch (pose) {
    case Pose::Silent:
      stroke(g, 2.4, darker(s.skin, 0.5), [&] { arc(g, kHx, my - 5, 8, 30, 150); });
      break;
    case Pose::Speaking:
      fill(g, kMouth, [&] {
        g.moveTo(kHx - 6, my);
        g.lineTo(kHx + 6, my);
        arcTo(g, kHx, my, 6, 0, 180);
        g.closePath();
      });
      fill(g, kTongue, [&] { g.drawEllipse(kHx - 3.5, my + 3, 7, 2.8); });
      break;
    case Pose::Waving:
      fill(g, kMouth, [&] {
        g.moveTo(kHx - 9, my - 1);
        g.lineTo(kHx + 9, my - 1);
        arcTo(g, kHx, my - 1, 9, 0, 180);
        g.closePath();
      });
      roundRect(g, kHx - 7, my - 1, 14, 3, 1.5, 0xFFFFFF);
      fill(g, kTongue, [&] { g.drawEllipse(kHx - 4, my + 4.5, 8, 3); });
      break;
    case Pose::Thinking:
      stroke(g, 2.4, darker(s.skin, 0.5), [&] {
        g.moveTo(kHx - 3, my + 2);
        g.curveTo(kHx + 2, my + 3, kHx + 6, my);
      });
      break;
  }
}

void hairCap(rt::Graphics& g, const Student& s) {
  fill(g, s.hair, [&] {
    g.moveTo(kHx - kHr - 2, kHy + 3);
    arcTo(g, kHx, kHy, kHr + 2, 180, 360);
    g.lineTo(kHx + kHr + 2, kHy + 3);
    if (s.longHair) {
      // Parted in the middle.
      g.curveTo(kHx + 14, kHy - 14, kHx, kHy - 18);
      g.curveTo(kHx - 14, kHy - 14, kHx - kHr - 2, kHy + 3);
    } else {
      // A fringe swept to one side, with a tuft on top.
      g.curveTo(kHx + 18, kHy - 6, kHx + 4, kHy - 12);
      g.curveTo(kHx - 10, kHy - 10, kHx - kHr - 2, kHy + 3);
    }
    g.closePath();
  });
  if (s.longHair) {
    stroke(g, 4.5, s.straps, [&] { arc(g, kHx, kHy, kHr - 1, 205, 335); });
  } else {
    polygon(g, {{kHx - 6, kHy - kHr}, {kHx - 2, kHy - kHr - 8}, {kHx + 4, kHy - kHr}}, s.hair);
    polygon(g, {{kHx + 1, kHy - kHr}, {kHx + 8, kHy - kHr - 6}, {kHx + 10, kHy - kHr + 1}}, s.hair);
  }
}

// A hand, palm out, its thumb to `thumbSide`.
void hand(rt::Graphics& g, const Student& s, double x, double y, double thumbSide) {
  circle(g, x + thumbSide * 6, y + 2, 3.2, darker(s.skin, 0.04));
  circle(g, x, y, 7, s.skin);
}

void arms(rt::Graphics& g, const Student& s, Pose pose) {
  const std::uint32_t sleeve = darker(s.shirt, 0.08);
  if (pose == Pose::Waving) {
    stroke(g, 12, sleeve, [&] {
      g.moveTo(78, 100);
      g.curveTo(93, 88, 88, 56);
    });
    hand(g, s, 87, 44, -1);
    // Lines of the hand's movement.
    stroke(g, 2, color::muted, [&] {
      arc(g, 87, 44, 12, -75, -45);
      arc(g, 87, 44, 12, -20, 10);
    }, 0.7);
  }
  if (pose == Pose::Thinking) {
    stroke(g, 12, sleeve, [&] {
      g.moveTo(22, 100);
      g.lineTo(29, 117);
      g.lineTo(38, 80);
    });
    hand(g, s, 40, 73, 1);
  }
}

// The marks beside the head: speech waves, or a bubble of thought.
void marks(rt::Graphics& g, Pose pose) {
  if (pose == Pose::Speaking) {
    for (int i = 0; i < 3; ++i)
      stroke(g, 3, color::accent, [&] { arc(g, kHx, kHy + 10, 34 + 7 * i, -28, 28); },
             1 - 0.25 * i);
  }
  if (pose == Pose::Thinking) {
    const std::uint32_t edge = darker(color::line, 0.08);
    for (const rt::Point p : {rt::Point{76, 24}, rt::Point{81, 16.5}}) {
      const double r = p.y < 20 ? 3.5 : 2.4;
      stroke(g, 1.4, edge, [&] {
        g.beginFill(color::panel);
        g.drawCircle(p.x, p.y, r);
        g.endFill();
      });
    }
    stroke(g, 1.4, edge, [&] {
      g.beginFill(color::panel);
      g.drawEllipse(75, 0, 25, 14);
      g.endFill();
    });
    for (int i = 0; i < 3; ++i) circle(g, 81.5 + 6 * i, 7, 1.6, color::muted);
  }
}

std::shared_ptr<rt::Container> narratorLook(const Student& s, Pose pose, double size) {
  auto c = rt::make<rt::Container>();
  auto& g = designSpace(*c, size).graphics();
  hairBehind(g, s);
  torso(g, s);
  head(g, s);
  eyes(g, s, pose);
  mouth(g, s, pose);
  hairCap(g, s);
  arms(g, s, pose);
  marks(g, pose);
  return c;
}

}  // namespace

std::shared_ptr<rt::Clip> narrator(Narrator who, double size) {
  const Student& s = who == Narrator::Girl ? kGirl : kBoy;
  auto clip = rt::make<rt::Clip>(4);
  for (int frame = 1; frame <= 4; ++frame)
    clip->place(frame, frame, "look",
                [&s, frame, size] { return narratorLook(s, static_cast<Pose>(frame), size); });
  clip->stop();
  return clip;
}

}  // namespace art
