// The pure parts of the window host: where the stage sits in the window, which key is which,
// when frames are due and how the pointer looks.
#include <gtest/gtest.h>

#include <optional>

#include "runtime/display.hpp"
#include "runtime/events.hpp"
#include "runtime/sdl/frame_pacer.hpp"
#include "runtime/sdl/keymap.hpp"
#include "runtime/sdl/letterbox.hpp"
#include "runtime/sdl/pointer_look.hpp"
#include "runtime/stage.hpp"

namespace rt {
namespace {

struct LetterboxCase {
  int windowW, windowH;
  double wx, wy;      // a window point
  double sx, sy;      // where it lands on the stage
  int x, y, w, h;     // the stage's rectangle in the window
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, MapsWindowPointsOntoTheStage) {
  const auto& c = GetParam();
  const auto box = Letterbox::fit(c.windowW, c.windowH, Stage::kWidth, Stage::kHeight);
  EXPECT_EQ(box.x, c.x);
  EXPECT_EQ(box.y, c.y);
  EXPECT_EQ(box.w, c.w);
  EXPECT_EQ(box.h, c.h);
  const Point p = box.toStage(c.wx, c.wy);
  EXPECT_NEAR(p.x, c.sx, 0.01);
  EXPECT_NEAR(p.y, c.sy, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, LetterboxTest,
    ::testing::Values(
        LetterboxCase{980, 560, 490, 280, 490, 280, 0, 0, 980, 560},        // the stage's own size
        LetterboxCase{1960, 1120, 980, 560, 490, 280, 0, 0, 1960, 1120},    // twice as big
        LetterboxCase{490, 280, 245, 140, 490, 280, 0, 0, 490, 280},        // half as big
        LetterboxCase{1960, 560, 490, 0, 0, 0, 490, 0, 980, 560},           // wide: bars left, right
        LetterboxCase{1960, 560, 1470, 560, 980, 560, 490, 0, 980, 560},    // its far corner
        LetterboxCase{1960, 560, 100, 100, 0, 100, 490, 0, 980, 560},       // on the left bar
        LetterboxCase{980, 1120, 490, 580, 490, 300, 0, 280, 980, 560},     // tall: bars above, below
        LetterboxCase{980, 1120, 490, 10, 490, 0, 0, 280, 980, 560},        // on the top bar
        LetterboxCase{980, 1120, 490, 1100, 490, 560, 0, 280, 980, 560},    // on the bottom bar
        LetterboxCase{1000, 600, 500, 300, 490, 280.28, 0, 14, 1000, 571},   // an odd size
        LetterboxCase{980, 560, -40, -5, 0, 0, 0, 0, 980, 560},             // left of the window
        LetterboxCase{980, 560, 3000, 900, 980, 560, 0, 0, 980, 560},       // beyond it
        LetterboxCase{0, 0, 10, 10, 0, 0, 0, 0, 0, 0}));                    // a window of no size

struct KeyCase {
  SDL_Keycode sdl;
  int code;
};

TEST(KeyMapTest, GivesTheRuntimesCodes) {
  const KeyCase cases[] = {
      {SDLK_a, 'A'},           {SDLK_z, 'Z'},          {SDLK_w, 'W'},
      {SDLK_d, 'D'},           {SDLK_0, '0'},          {SDLK_9, '9'},
      {SDLK_KP_0, '0'},        {SDLK_KP_7, '7'},       {SDLK_LEFT, key::Left},
      {SDLK_RIGHT, key::Right}, {SDLK_UP, key::Up},    {SDLK_DOWN, key::Down},
      {SDLK_SPACE, key::Space}, {SDLK_RETURN, key::Enter}, {SDLK_KP_ENTER, key::Enter},
      {SDLK_ESCAPE, key::Escape}, {SDLK_BACKSPACE, key::Backspace}, {SDLK_DELETE, key::Delete},
      {SDLK_HOME, key::Home},  {SDLK_END, key::End},   {SDLK_TAB, key::Tab},
      {SDLK_LSHIFT, key::Shift}, {SDLK_RSHIFT, key::Shift}, {SDLK_PAGEUP, key::PageUp},
      {SDLK_F1, -1},           {SDLK_CAPSLOCK, -1},    {SDLK_UNKNOWN, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(keyCodeFromSdl(c.sdl), c.code) << SDL_GetKeyName(c.sdl);
}

TEST(FramePacerTest, TicksAtTheRateAndSkipsWhenBehind) {
  struct Step {
    double nowMs, fps;
    bool tick;
  };
  const Step steps[] = {
      {1000, 24, true},      // the first frame comes at once
      {1000, 24, false},
      {1041, 24, false},     // 1000 + 41.67 not reached
      {1042, 24, true},
      {1600, 24, true},      // far behind: one frame ...
      {1600, 24, false},     // ... not a burst of the missed ones
      {1641, 24, false},
      {1642, 24, true},      // and the schedule goes on from there
      {1700, 0, false},      // frame rate 0: no frames at all
      {5000, 0, false},
      {5000, 24, false},     // resumed: the first frame after one period
      {5042, 24, true},
      {5043, 12, false},     // a new rate, a new schedule
      {5126, 12, false},
      {5127, 12, true},
  };
  FramePacer pacer;
  for (const auto& s : steps) EXPECT_EQ(pacer.takeFrame(s.nowMs, s.fps), s.tick) << "at " << s.nowMs;
}

TEST(FramePacerTest, SaysHowLongUntilTheNextFrame) {
  EXPECT_EQ(FramePacer().msUntilNext(0, 0), std::nullopt);
  FramePacer pacer;
  EXPECT_DOUBLE_EQ(*pacer.msUntilNext(100, 25), 0);  // the first frame is due at once
  EXPECT_TRUE(pacer.takeFrame(100, 25));
  EXPECT_DOUBLE_EQ(*pacer.msUntilNext(130, 25), 10);
  EXPECT_DOUBLE_EQ(*pacer.msUntilNext(150, 25), 0);  // late: due now
  EXPECT_TRUE(pacer.takeFrame(150, 25));
  EXPECT_DOUBLE_EQ(*pacer.msUntilNext(150, 25), 30);
}

TEST(PointerLookTest, HandOverButtonModeObjectsOrWhenAskedFor) {
  auto stage = std::make_shared<Stage>();
  auto button = make<Container>();
  button->buttonMode = true;
  button->x = 100;
  button->y = 100;
  auto face = make<Shape>();  // what the pointer actually touches, inside the button
  face->graphics().beginFill(0xFF0000);
  face->graphics().drawRect(0, 0, 50, 50);
  button->addChild(face);
  stage->addChild(button);
  auto plain = make<Shape>();
  plain->graphics().beginFill(0x00FF00);
  plain->graphics().drawRect(300, 100, 50, 50);
  stage->addChild(plain);

  struct Case {
    Cursor cursor;
    Point at;
    PointerLook look;
  };
  const Case cases[] = {
      {Cursor::Auto, {120, 120}, PointerLook::Hand},   // over the button's face
      {Cursor::Auto, {320, 120}, PointerLook::Arrow},  // over a plain shape
      {Cursor::Auto, {600, 400}, PointerLook::Arrow},  // over nothing
      {Cursor::Hand, {600, 400}, PointerLook::Hand},
      {Cursor::Button, {320, 120}, PointerLook::Hand},
  };
  for (const auto& c : cases)
    EXPECT_EQ(pointerLookAt(*stage, c.cursor, c.at), c.look) << c.at.x << "," << c.at.y;

  button->visible = false;  // a hidden button is not under the pointer
  EXPECT_EQ(pointerLookAt(*stage, Cursor::Auto, {120, 120}), PointerLook::Arrow);
}

}  // namespace
}  // namespace rt
