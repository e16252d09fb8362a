// The two narrators of the lesson pages: school students from the waist up, in four poses.
#include "art/art.hpp"
#include "art/paint.hpp"

namespace art {

using namespace paint;

namespace {

enum class Pose { Silent = 1, Speaking, Waving, Thinking };  // numbered as the clip's frames

// The girl has long hair, a hairband, and a bow at her round collar where the boy has a tie.
struct Student {
  std::uint32_t skin, hair, shirt, trim;
  bool girl;
};
constexpr Student kBoy{0xF4C7A1, 0x5C3B28, 0x4C86DB, 0xD9534F, false};
constexpr Student kGirl{0xDDA476, 0x2E2523, 0x8A63C9, 0xE5598A, true};

constexpr std::uint32_t kEyes = 0x2B2B33, kMouth = 0x8E3B3F, kTongue = 0xF08A8A;

// In the narrator's 100 x 130 design space: the head is a disc at (50, 46) of radius 25.
constexpr double kHx = 50, kHy = 46, kHr = 25;

void hairBehind(rt::Graphics& g, const Student& s) {
  if (s.girl) roundRect(g, 21, 24, 58, 66, 24, s.hair);
}

// Shoulders and chest of a school jumper, cut off at the foot of the box.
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
  polygon(g, {{40, 79}, {60, 79}, {50, 94}}, 0xFFFFFF);  // the shirt in the jumper's V
  if (s.girl) {
    for (const double side : {-1.0, 1.0})
      fill(g, 0xFFFFFF, [&] {
        g.moveTo(50, 85);
        g.curveTo(50 + side * 15, 93, 50 + side * 12, 78);
        g.closePath();
      });
    polygon(g, {{50, 86}, {42, 81}, {42, 91}}, s.trim);
    polygon(g, {{50, 86}, {58, 81}, {58, 91}}, s.trim);
    circle(g, 50, 86, 2.6, darker(s.trim, 0.15));
  } else {
    polygon(g, {{39, 78}, {50, 85}, {42, 91}}, 0xFFFFFF);
    polygon(g, {{61, 78}, {50, 85}, {58, 91}}, 0xFFFFFF);
    polygon(g, {{47, 85}, {53, 85}, {52, 89}, {48, 89}}, darker(s.trim, 0.1));
    polygon(g, {{48, 89}, {52, 89}, {54, 106}, {50, 110}, {46, 106}}, s.trim);
  }
  // The school's crest on the chest.
  fill(g, lighter(s.shirt, 0.75), [&] {
    g.moveTo(63, 98);
    g.lineTo(73, 98);
    g.lineTo(73, 104);
    g.curveTo(73, 109, 68, 111);
    g.curveTo(63, 109, 63, 104);
    g.closePath();
  });
  fill(g, 0xE0A526, [&] { star(g, 68, 103.5, 3.4, 1.5, 5); });
  for (const double side : {-1.0, 1.0}) {
    // The seam where the arm hangs beside the chest.
    stroke(g, 1.6, darker(s.shirt, 0.2), [&] {
      g.moveTo(50 + side * 28, 104);
      g.curveTo(50 + side * 27, 117, 50 + side * 28, 129);
    });
  }
}

void head(rt::Graphics& g, const Student& s) {
  if (!s.girl)  // her hair hides them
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

// An open mouth: a half disc of radius r under the line at y, the tongue at its foot.
void openMouth(rt::Graphics& g, double y, double r) {
  fill(g, kMouth, [&] {
    g.moveTo(kHx - r, y);
    g.lineTo(kHx + r, y);
    arcTo(g, kHx, y, r, 0, 180);
    g.closePath();
  });
  fill(g, kTongue, [&] { g.drawEllipse(kHx - r / 2, y + r * 0.55, r, r * 0.4); });
}

void mouth(rt::Graphics& g, const Student& s, Pose pose) {
  const double my = kHy + 11;
  switch (pose) {
    case Pose::Silent:
      stroke(g, 2.4, darker(s.skin, 0.5), [&] { arc(g, kHx, my - 5, 8, 30, 150); });
      break;
    case Pose::Speaking: openMouth(g, my, 6); break;
    case Pose::Waving:
      openMouth(g, my - 1, 9);
      roundRect(g, kHx - 7, my - 1, 14, 3, 1.5, 0xFFFFFF);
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
    if (s.girl) {
      // Parted in the middle.
      g.curveTo(kHx + 14, kHy - 14, kHx, kHy - 18);
      g.curveTo(kHx - 14, kHy - 14, kHx - kHr - 2, kHy + 3);
    } else {
      // A fringe of three locks.
      g.curveTo(kHx + 22, kHy - 10, kHx + 12, kHy - 9);
      g.curveTo(kHx + 6, kHy - 17, kHx - 2, kHy - 8);
      g.curveTo(kHx - 9, kHy - 17, kHx - 16, kHy - 8);
      g.curveTo(kHx - kHr, kHy - 10, kHx - kHr - 2, kHy + 3);
    }
    g.closePath();
  });
  if (s.girl) {
    stroke(g, 4.5, s.trim, [&] { arc(g, kHx, kHy, kHr - 1, 205, 335); });
  } else {
    // A tuft that sticks up.
    fill(g, s.hair, [&] {
      g.moveTo(kHx - 6, kHy - kHr);
      g.curveTo(kHx - 4, kHy - kHr - 9, kHx + 6, kHy - kHr - 10);
      g.curveTo(kHx + 1, kHy - kHr - 5, kHx + 5, kHy - kHr);
      g.closePath();
    });
  }
}

// A hand, its thumb to `thumbSide`, outlined so that it shows against the face.
void hand(rt::Graphics& g, const Student& s, double x, double y, double thumbSide) {
  circle(g, x + thumbSide * 6, y + 2, 3.2, darker(s.skin, 0.04));
  stroke(g, 1, darker(s.skin, 0.18), [&] {
    g.beginFill(s.skin);
    g.drawCircle(x, y, 7);
    g.endFill();
  });
}

void arms(rt::Graphics& g, const Student& s, Pose pose) {
  const std::uint32_t sleeve = darker(s.shirt, 0.12);
  if (pose == Pose::Waving) {
    stroke(g, 12, sleeve, [&] {
      g.moveTo(81, 97);
      g.lineTo(91, 80);
      g.lineTo(87, 55);
    });
    hand(g, s, 87, 46, -1);
    // Lines of the hand's movement.
    stroke(g, 2, color::muted, [&] {
      arc(g, 87, 46, 12, -75, -45);
      arc(g, 87, 46, 12, -20, 10);
    }, 0.7);
  }
  if (pose == Pose::Thinking) {
    // The forearm rises from an elbow below the box to the chin; its edges end within the box.
    constexpr rt::Point kElbowL{21, 129.2}, kElbowR{33, 129.2}, kWristR{47, 78}, kWristL{37, 75};
    polygon(g, {kElbowL, kElbowR, kWristR, kWristL}, sleeve);
    stroke(g, 1.6, darker(s.shirt, 0.28), [&] {
      g.moveTo(kElbowL.x, kElbowL.y);
      g.lineTo(kWristL.x, kWristL.y);
      g.moveTo(kElbowR.x, kElbowR.y);
      g.lineTo(kWristR.x, kWristR.y);
    });
    hand(g, s, 43, 69, 1);
  }
}

// The marks beside the head: speech waves, or a bubble of thought.
void marks(rt::Graphics& g, Pose pose) {
  if (pose == Pose::Speaking) {
    for (int i = 0; i < 3; ++i)
      stroke(g, 3, color::accent, [&] { arc(g, kHx, kHy + 10, 33 + 6 * i, -28, 28); },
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
      g.drawEllipse(75, 1, 24, 13);
      g.endFill();
    });
    for (int i = 0; i < 3; ++i) circle(g, 81.5 + 6 * i, 7, 1.6, color::muted);
  }
}

std::shared_ptr<rt::Container> narratorLook(const Student& s, Pose pose, double size) {
  auto c = std::make_shared<rt::Container>();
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
  return stateClip(4, [&s, size](int frame) { return narratorLook(s, static_cast<Pose>(frame), size); });
}

}  // namespace art
