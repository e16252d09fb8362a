/*
 * Draws the parts of a talking-face animation as separate vector pictures, so that the caller can
 * place the mouth on the face and move the ball itself.
 */
#include "art/video.hpp"

#include "art/paint.hpp"
#include "runtime/display.hpp"

namespace art::video {

std::shared_ptr<rt::Clip> mouth() {
  return lookPerFrame(8, [](int f) {
    // The opening grows 4, 8, 12, 16 and shrinks 16, 12, 8, 4, so the step from frame 8 back to
    // frame 1 shows no jump.
    const double open = f <= 4 ? f * 4 : (9 - f) * 4;
    auto s = std::make_shared<rt::Shape>();
    paint::fill(s->graphics(), 0x8A2F3B, [&] { s->graphics().drawEllipse(-30, -open / 2, 60, open + 2); });
    return s;
  });
}

std::shared_ptr<rt::Container> narratorFace() {
  auto c = panel(520, 280);
  auto face = std::make_shared<rt::Shape>();
  auto& g = face->graphics();
  paint::circle(g, 260, 140, 110, 0xF3C9A0);
  paint::fill(g, color::ink, [&] {
    g.drawCircle(220, 110, 12);
    g.drawCircle(300, 110, 12);
  });
  c->addChild(face);
  return c;
}

std::shared_ptr<rt::Shape> rollingBall() {
  auto s = std::make_shared<rt::Shape>();
  paint::circle(s->graphics(), 0, 0, 18, color::warning);
  return s;
}

}  // namespace art::video
