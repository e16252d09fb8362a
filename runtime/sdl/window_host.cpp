#include "runtime/sdl/window_host.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <system_error>

#include "runtime/loader.hpp"
#include "runtime/render/fingerprint.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/sdl/keymap.hpp"
#include "runtime/stage.hpp"
#include "runtime/store.hpp"

namespace rt {

namespace {
constexpr char kTitle[] = "Level 8 - Unit 2";
constexpr int kNetworkPollMs = 5;  // how often transfers in flight are looked at
// The longest the loop sleeps at frame rate 0 with no timer due: a safety net for anything
// that waits for a poll without announcing itself.
constexpr int kLongestWaitMs = 250;

std::string sdlError() { return SDL_GetError(); }
}  // namespace

struct WindowHost::Video {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;

  Video() {
    // The stage is drawn on the CPU and the window only scales that one image. SDL's software
    // renderer does so without loading a GL driver, which alone would take some 90 MB (more than
    // all the rest of the course). SDL's own variables still choose otherwise.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      const std::string why = sdlError();
      SDL_Quit();
      throw HostError("no display available (" + why + ")");
    }
    // With no X11 or Wayland display SDL falls back to drivers that show nothing; those only
    // count when asked for by name (as the tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") &&
        !(asked && SDL_strcasecmp(asked, driver.c_str()) == 0)) {
      SDL_Quit();
      throw HostError("no display available (no X11 or Wayland display found)");
    }
    window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, Stage::kWidth,
                              Stage::kHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window) renderer = SDL_CreateRenderer(window, -1, 0);
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (renderer)
      texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                  Stage::kWidth, Stage::kHeight);
    if (!texture) {
      const std::string why = sdlError();
      release();
      throw HostError("cannot open the window (" + why + ")");
    }
    // Every frame is one opaque image (the renderer paints the background): copied, not blended.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  }
  ~Video() { release(); }
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

  void release() {
    if (hand) SDL_FreeCursor(hand);
    if (arrow) SDL_FreeCursor(arrow);
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    hand = arrow = nullptr;
    texture = nullptr;
    renderer = nullptr;
    window = nullptr;
    SDL_Quit();
  }
};

WindowHost::Paths WindowHost::Paths::standard() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return {StoreService::defaultDir(), ec ? std::filesystem::current_path() : exe.parent_path()};
}

WindowHost::WindowHost(const Paths& paths) : video_(std::make_unique<Video>()), sound_(clock_) {
  runtime_ = std::make_unique<Runtime>(
      RuntimeBackends{clock_, sound_, app_, paths.storeDir, paths.contentDir});
  renderer_ = std::make_unique<Renderer>(Stage::kWidth, Stage::kHeight);
  runtime_->setCaretLocator(
      [this](const TextField& f, Point p) { return renderer_->caretIndexAt(f, p); });
  runtime_->settings().changed = [this] { settingsChanged_ = true; };

  // A channel that ends on the audio thread wakes the loop, so that its completion is not left
  // waiting for the next frame or timer.
  const Uint32 type = SDL_RegisterEvents(1);
  if (type != static_cast<Uint32>(-1)) {
    sound_.setWakeUp([type] {
      SDL_Event e{};
      e.type = type;
      SDL_PushEvent(&e);
    });
  }
  // Typed characters arrive as text, so that accents and "ñ" come through as the keyboard
  // layout makes them.
  SDL_StartTextInput();
  SDL_GetWindowSize(video_->window, &width_, &height_);
}

WindowHost::~WindowHost() {
  sound_.setWakeUp(nullptr);
  runtime_->setCaretLocator({});
  renderer_.reset();
  runtime_.reset();  // before the backends it plays on
}

SDL_Window* WindowHost::window() const { return video_->window; }

Letterbox WindowHost::letterbox() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(video_->window, &w, &h);
  return Letterbox::fit(w, h, Stage::kWidth, Stage::kHeight);
}

bool WindowHost::finished() const { return quit_ || app_.exitRequested(); }

int WindowHost::run() {
  while (!finished()) turn();
  return 0;
}

bool WindowHost::runUntil(const std::function<bool()>& done, int maxTurns) {
  for (int i = 0; i < maxTurns && !finished(); ++i) {
    if (done()) return true;
    turn();
  }
  return done();
}

int WindowHost::waitBudgetMs() {
  const double now = clock_.nowMs();
  double budget = kLongestWaitMs;
  if (const auto frame = pacer_.msUntilNext(now, runtime_->stage().frameRate()))
    budget = std::min(budget, *frame);
  if (const auto due = runtime_->timers().nextDueMs()) budget = std::min(budget, *due - now);
  if (runtime_->movies().busy()) budget = 0;
  return static_cast<int>(std::ceil(std::max(0.0, budget)));
}

bool WindowHost::takeEvents(int waitMs) {
  SDL_Event e;
  bool got = SDL_PollEvent(&e) != 0;
  if (!got && waitMs > 0) {
    if (runtime_->http().inFlight() > 0) {
      // Transfers in flight: sleep on the network instead, a few ms at a time, so that both
      // replies and input are taken promptly.
      runtime_->http().wait(std::min(waitMs, kNetworkPollMs));
      got = SDL_PollEvent(&e) != 0;
    } else {
      got = SDL_WaitEventTimeout(&e, waitMs) != 0;
    }
  }
  if (!got) return false;
  do handle(e);
  while (SDL_PollEvent(&e));
  return true;
}

void WindowHost::handle(const SDL_Event& e) {
  const auto toStage = [this](int x, int y) { return letterbox().toStage(x, y); };
  switch (e.type) {
    case SDL_QUIT:  // the window closed, or SIGINT / SIGTERM (SDL turns them into this)
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        windowResized(e.window.data1, e.window.data2);
      else if (e.window.event == SDL_WINDOWEVENT_EXPOSED)
        needsPresent_ = true;
      break;
    case SDL_MOUSEMOTION: {
      const Point p = toStage(e.motion.x, e.motion.y);
      runtime_->pointerMove(p.x, p.y);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.button != SDL_BUTTON_LEFT) break;
      const Point p = toStage(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        runtime_->pointerDown(p.x, p.y);
      else
        runtime_->pointerUp(p.x, p.y);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int code = keyCodeFromSdl(e.key.keysym.sym);
      if (code < 0) break;
      if (e.type == SDL_KEYDOWN)
        runtime_->keyDown(code, e.key.repeat != 0);
      else
        runtime_->keyUp(code);
      break;
    }
    case SDL_TEXTINPUT:
      runtime_->textInput(e.text.text);
      break;
    default:
      break;  // the sound wake-up and the rest: the turn itself does what is due
  }
}

void WindowHost::windowResized(int w, int h) {
  needsPresent_ = true;
  if (w == width_ && h == height_) return;
  width_ = w;
  height_ = h;
  runtime_->dispatch([&] { runtime_->settings().notifyResize(w, h); });
}

void WindowHost::applySettings() {
  settingsChanged_ = false;
  needsPresent_ = true;
  const auto& settings = runtime_->settings();
  if (settings.fullScreen() != fullScreen_) {
    fullScreen_ = settings.fullScreen();
    SDL_SetWindowFullscreen(video_->window, fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }
  SDL_SetTextureScaleMode(video_->texture, settings.quality() == RenderQuality::Low
                                               ? SDL_ScaleModeNearest
                                               : SDL_ScaleModeLinear);
}

void WindowHost::updatePointerLook() {
  Stage& stage = runtime_->stage();
  const PointerLook look = pointerLookAt(stage, runtime_->settings().cursor(), stage.pointer());
  if (look == look_) return;
  look_ = look;
  SDL_SetCursor(look == PointerLook::Hand ? video_->hand : video_->arrow);
}

void WindowHost::present(std::uint64_t scene) {
  needsPresent_ = false;
  presentedScene_ = scene;
  renderer_->render(runtime_->stage(), runtime_->settings().quality());
  // Only what the renderer drew again goes up; the texture keeps the rest from before.
  if (const Renderer::Area drawn = renderer_->lastDrawn(); !drawn.empty()) {
    const SDL_Rect rect{drawn.x, drawn.y, drawn.w, drawn.h};
    SDL_UpdateTexture(video_->texture, &rect,
                      renderer_->pixels() + drawn.y * renderer_->stride() + drawn.x * 4,
                      renderer_->stride());
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(video_->renderer, &w, &h);
  const Letterbox box = Letterbox::fit(w, h, Stage::kWidth, Stage::kHeight);
  const SDL_Rect stageRect{box.x, box.y, box.w, box.h};
  SDL_SetRenderDrawColor(video_->renderer, 0, 0, 0, 255);  // the bars
  SDL_RenderClear(video_->renderer);
  SDL_RenderCopy(video_->renderer, video_->texture, nullptr, &stageRect);
  SDL_RenderPresent(video_->renderer);
}

void WindowHost::turn() {
  const bool hadEvents = takeEvents(waitBudgetMs());
  app_.reapChildren();
  runtime_->betweenFrames();
  if (pacer_.takeFrame(clock_.nowMs(), runtime_->stage().frameRate())) {
    runtime_->tick();
    runtime_->betweenFrames();
  }
  const bool settingsChanged = settingsChanged_;
  if (settingsChanged) applySettings();

  // Frames, input, timers and replies show only through the stage, playing or paused: while
  // its fingerprint stands, nothing is drawn or uploaded and the pointer's look is not hit-tested
  // again.
  const std::uint64_t scene = sceneFingerprint(runtime_->stage(), runtime_->settings().quality());
  const bool sceneChanged = scene != presentedScene_;
  if (hadEvents || settingsChanged || sceneChanged) updatePointerLook();
  if (needsPresent_ || sceneChanged) present(scene);
}

}  // namespace rt
