// The window host on SDL's offscreen driver: events pushed into SDL's queue go through the
// letterbox and the key and text handling into the runtime.
#include <gtest/gtest.h>

#include "testsupport/temp_dir.hpp"

#include <SDL.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <unistd.h>

#include "runtime/clip.hpp"
#include "runtime/color_transform.hpp"
#include "runtime/sdl/tests/headless_sdl.hpp"
#include "runtime/sdl/window_host.hpp"
#include "runtime/stage.hpp"

namespace rt {
namespace {

namespace fs = std::filesystem;

class WindowHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { testing::useHeadlessDrivers(); }

  void SetUp() override {
    host_ = std::make_unique<WindowHost>(WindowHost::Paths{dir_ / "stores", dir_.path()});
  }
  void TearDown() override {
    host_.reset();
  }

  Runtime& runtime() { return host_->runtime(); }
  Stage& stage() { return runtime().stage(); }

  // A clip with a 50 x 50 box at (x, y) on the stage.
  std::shared_ptr<Clip> boxAt(double x, double y) {
    auto clip = make<Clip>();
    clip->x = x;
    clip->y = y;
    clip->graphics().beginFill(0x3366CC);
    clip->graphics().drawRect(0, 0, 50, 50);
    stage().addChild(clip);
    return clip;
  }

  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
  }
  void pushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(host_->window());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  void pushClick(int x, int y) {
    pushButton(SDL_MOUSEBUTTONDOWN, x, y);
    pushButton(SDL_MOUSEBUTTONUP, x, y);
  }
  void pushMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(host_->window());
    e.motion.x = x;
    e.motion.y = y;
    push(e);
  }
  void pushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(host_->window());
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
    push(e);
  }
  void pushKey(Uint32 type, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(host_->window());
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = key;
    push(e);
  }
  bool runUntil(const std::function<bool()>& done) { return host_->runUntil(done, 200); }
  void resizeWindow(int w, int h) {
    SDL_SetWindowSize(host_->window(), w, h);
    ASSERT_TRUE(runUntil([&] { return host_->letterbox().w > 0 && windowIs(w, h); }));
  }
  bool windowIs(int w, int h) {
    int ww = 0, wh = 0;
    SDL_GetWindowSize(host_->window(), &ww, &wh);
    return ww == w && wh == h;
  }

  testsupport::TempDir dir_{"sdl-host"};
  std::unique_ptr<WindowHost> host_;
};

TEST_F(WindowHostTest, TypedAccentedLettersReachTheFocusedField) {
  auto field = make<TextField>(200, 30);
  field->type = TextField::Type::Input;
  stage().addChild(field);
  stage().setFocus(field.get());

  pushText("ñ");
  pushText("é");
  pushText("a");
  ASSERT_TRUE(runUntil([&] { return field->text() == "ñéa"; })) << field->text();
  pushKey(SDL_KEYDOWN, SDLK_BACKSPACE);
  pushKey(SDL_KEYUP, SDLK_BACKSPACE);
  EXPECT_TRUE(runUntil([&] { return field->text() == "ñé"; })) << field->text();
}

TEST_F(WindowHostTest, KeysArriveWithTheirCodesAndRepeat) {
  std::vector<std::pair<int, bool>> downs;
  std::vector<int> ups;
  stage().listen(stage(), EventType::KeyDown, "k", [&](Event& e) { downs.emplace_back(e.keyCode, e.repeat); });
  stage().listen(stage(), EventType::KeyUp, "k", [&](Event& e) { ups.push_back(e.keyCode); });
  pushKey(SDL_KEYDOWN, SDLK_a);
  pushKey(SDL_KEYDOWN, SDLK_a, true);
  pushKey(SDL_KEYUP, SDLK_a);
  pushKey(SDL_KEYDOWN, SDLK_F7);  // unknown to the runtime: not passed on
  pushKey(SDL_KEYDOWN, SDLK_LEFT);
  ASSERT_TRUE(runUntil([&] { return downs.size() >= 3; }));
  EXPECT_EQ(downs, (std::vector<std::pair<int, bool>>{{'A', false}, {'A', true}, {key::Left, false}}));
  EXPECT_EQ(ups, std::vector<int>{'A'});
}

TEST_F(WindowHostTest, AClickThroughTheLetterboxReachesTheClipUnderIt) {
  resizeWindow(1960, 560);  // the stage at scale 1 between two bars of 490
  auto clip = boxAt(100, 100);
  int clicks = 0;
  Point at;
  clip->listen(*clip, EventType::Click, "k", [&](Event& e) {
    ++clicks;
    at = {e.stageX, e.stageY};
  });
  pushClick(120, 120);  // on the left bar: the stage's left edge, not the clip
  pushClick(490 + 120, 130);
  ASSERT_TRUE(runUntil([&] { return clicks > 0; }));
  EXPECT_EQ(clicks, 1);
  EXPECT_DOUBLE_EQ(at.x, 120);
  EXPECT_DOUBLE_EQ(at.y, 130);

  resizeWindow(490, 280);  // half size: window points count twice
  pushClick(60, 60);
  EXPECT_TRUE(runUntil([&] { return clicks == 2; }));
  EXPECT_DOUBLE_EQ(at.x, 120);
}

// The colour the window shows at a window pixel.
std::uint32_t windowPixel(SDL_Window* window, int x, int y) {
  SDL_Surface* s = SDL_GetWindowSurface(window);
  const auto* row = static_cast<const unsigned char*>(s->pixels) + y * s->pitch;
  Uint8 r, g, b;
  SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * s->format->BytesPerPixel), s->format, &r, &g, &b);
  return (r << 16) | (g << 8) | b;
}

TEST_F(WindowHostTest, TheWindowShowsOnlyWhatChangedAndKeepsTheRest) {
  resizeWindow(1960, 560);  // the stage at scale 1 between two bars of 490
  auto clip = boxAt(100, 100);
  ASSERT_TRUE(runUntil([&] { return windowPixel(host_->window(), 490 + 125, 125) == 0x3366CC; }));
  EXPECT_EQ(windowPixel(host_->window(), 100, 100), 0x000000u);        // the left bar
  EXPECT_EQ(windowPixel(host_->window(), 490 + 500, 300), 0xFFFFFFu);  // the stage's background

  clip->x = 300;
  ASSERT_TRUE(runUntil([&] { return windowPixel(host_->window(), 490 + 325, 125) == 0x3366CC; }));
  EXPECT_EQ(windowPixel(host_->window(), 490 + 125, 125), 0xFFFFFFu);  // where it was
  // Shown again: the box where it was and where it is, not the window.
  const PixelRect shown = host_->lastShown();
  EXPECT_LE(shown.x, 490 + 100);
  EXPECT_GE(shown.x + shown.w, 490 + 350);
  EXPECT_LT(shown.w * shown.h, 1960 * 560 / 20);
  EXPECT_EQ(windowPixel(host_->window(), 100, 100), 0x000000u);

  // At half size, through the scaling: the box is at (150, 50) in the window, 25 wide.
  resizeWindow(490, 280);
  ASSERT_TRUE(runUntil([&] { return windowPixel(host_->window(), 162, 62) == 0x3366CC; }));
  clip->y = 300;
  ASSERT_TRUE(runUntil([&] { return windowPixel(host_->window(), 162, 162) == 0x3366CC; }));
  EXPECT_EQ(windowPixel(host_->window(), 162, 62), 0xFFFFFFu);
  EXPECT_LT(host_->lastShown().w * host_->lastShown().h, 490 * 280 / 4);
}

// Colour is a property nothing watches: the window sees it change because a timer ran.
TEST_F(WindowHostTest, WhatATimerChangesShowsThoughNothingWatchedChanged) {
  resizeWindow(980, 560);
  auto clip = boxAt(100, 100);
  ASSERT_TRUE(runUntil([&] { return windowPixel(host_->window(), 125, 125) == 0x3366CC; }));
  host_->runUntil([] { return false; }, 5);  // a while with nothing stirring
  clip->after(50, [clip] { clip->colorTransform = ColorTransform::tint(0xFF0000, 1); });
  EXPECT_TRUE(runUntil([&] { return windowPixel(host_->window(), 125, 125) == 0xFF0000; }));
}

TEST_F(WindowHostTest, AResizeIsNotifiedWithTheWindowsSize) {
  std::vector<std::pair<int, int>> sizes;
  runtime().settings().onResize(newOwnerId(), "k", [&](int w, int h) { sizes.emplace_back(w, h); });
  SDL_SetWindowSize(host_->window(), 1200, 700);
  ASSERT_TRUE(runUntil([&] { return !sizes.empty(); }));
  EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{1200, 700}}));
}

TEST_F(WindowHostTest, ThePointerLooksLikeAHandOverButtons) {
  boxAt(300, 100);  // not a button
  auto button = boxAt(100, 100);
  button->buttonMode = true;
  pushMotion(120, 120);
  EXPECT_TRUE(runUntil([&] { return host_->pointerLook() == PointerLook::Hand; }));
  pushMotion(320, 120);
  EXPECT_TRUE(runUntil([&] { return host_->pointerLook() == PointerLook::Arrow; }));
  runtime().settings().setCursor(Cursor::Hand);  // asked for everywhere, with no movement
  EXPECT_TRUE(runUntil([&] { return host_->pointerLook() == PointerLook::Hand; }));
  runtime().settings().setCursor(Cursor::Auto);
  EXPECT_TRUE(runUntil([&] { return host_->pointerLook() == PointerLook::Arrow; }));
  // An object that moves under a still pointer changes the look at the next frame.
  button->x = 300;
  EXPECT_TRUE(runUntil([&] { return host_->pointerLook() == PointerLook::Hand; }));
}

TEST_F(WindowHostTest, AtFrameRateZeroNothingTicksButInputFlows) {
  stage().setFrameRate(0);
  auto clip = boxAt(100, 100);
  int clicks = 0;
  clip->listen(*clip, EventType::Click, "k", [&](Event&) { ++clicks; });
  pushClick(120, 120);
  ASSERT_TRUE(runUntil([&] { return clicks == 1; }));
  EXPECT_EQ(runtime().ticks(), 0u);
  stage().setFrameRate(24);
  EXPECT_TRUE(runUntil([&] { return runtime().ticks() > 0; }));
}

TEST_F(WindowHostTest, FullScreenFollowsTheSetting) {
  runtime().settings().setFullScreen(true);
  EXPECT_TRUE(runUntil([&] {
    return (SDL_GetWindowFlags(host_->window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
           SDL_WINDOW_FULLSCREEN_DESKTOP;
  }));
  runtime().settings().setFullScreen(false);
  EXPECT_TRUE(runUntil([&] {
    return (SDL_GetWindowFlags(host_->window()) & SDL_WINDOW_FULLSCREEN) == 0;
  }));
}

TEST_F(WindowHostTest, TheLoopEndsWhenTheCourseExits) {
  runtime().timers().after(newOwnerId(), 30, [&] { runtime().app().exit(); });
  EXPECT_EQ(host_->run(), 0);
}

TEST_F(WindowHostTest, TheLoopEndsWhenTheWindowCloses) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_EQ(host_->run(), 0);
}

TEST_F(WindowHostTest, TheLoopEndsOnSigterm) {
  std::raise(SIGTERM);  // SDL turns it into a quit event
  EXPECT_EQ(host_->run(), 0);
}

TEST(WindowHostStartTest, WithoutADisplayItSaysSoInsteadOfRunningUnseen) {
  // SDL would fall back to its offscreen driver; that counts only when asked for by name.
  const char* display = std::getenv("DISPLAY");
  const std::string savedDisplay = display ? display : "";
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  unsetenv("SDL_VIDEODRIVER");
  const testsupport::TempDir dir("sdl-nodisplay");
  try {
    WindowHost host(WindowHost::Paths{dir / "stores", dir.path()});
    ADD_FAILURE() << "a window host without a display";
  } catch (const HostError& e) {
    EXPECT_EQ(std::string(e.what()).rfind("no display available (", 0), 0u) << e.what();
  }
  if (display) setenv("DISPLAY", savedDisplay.c_str(), 1);
  testing::useHeadlessDrivers();
}

}  // namespace
}  // namespace rt
