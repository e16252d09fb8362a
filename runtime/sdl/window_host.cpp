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
  SDL_Cursor* arrow = nullptr;
  SDL_Cursor* hand = nullptr;

  Video() {
    // The stage is drawn on the CPU and goes straight into the window's own pixels (SDL's window
    // surface), shown again only where they changed. Without an accelerated framebuffer SDL
    // loads no GL driver, which alone would take some 90 MB (more than all the rest of the
    // course). SDL's own variables still choose otherwise.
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
    if (!window || !SDL_GetWindowSurface(window)) {
      const std::string why = sdlError();
      release();
      throw HostError("cannot open the window (" + why + ")");
    }
    arrow = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
    hand = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
  }
  ~Video() { release(); }
  Video(const Video&) = delete;
  Video& operator=(const Video&) = delete;

  void release() {
    if (hand) SDL_FreeCursor(hand);
    if (arrow) SDL_FreeCursor(arrow);
    if (window) SDL_DestroyWindow(window);
    hand = arrow = nullptr;
    window = nullptr;
    SDL_Quit();
  }
};

WindowHost::Paths WindowHost::Paths::standard() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return {StoreService::defaultDir(), ec ? std::filesystem::current_path() : exe.parent_path()};
}

WindowHost::WindowHost(const Paths& paths)
    : video_(std::make_unique<Video>()), sound_(clock_), fullScreen_(video_->window) {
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
  size_ = realWindowSize(video_->window);
}

WindowHost::~WindowHost() {
  sound_.setWakeUp(nullptr);
  runtime_->setCaretLocator({});
  renderer_.reset();
  runtime_.reset();  // before the backends it plays on
}

SDL_Window* WindowHost::window() const { return video_->window; }

Letterbox WindowHost::letterbox() const {
  return Letterbox::fit(size_.w, size_.h, Stage::kWidth, Stage::kHeight);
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

bool WindowHost::runFor(double ms, const std::function<bool()>& done) {
  const double end = clock_.nowMs() + ms;
  while (!finished() && !(done && done()) && clock_.nowMs() < end) turn(end);
  return done && done();
}

// How long the loop may sleep for input: until the next frame or timer, and not past `deadlineMs`.
int WindowHost::waitBudgetMs(double deadlineMs) {
  const double now = clock_.nowMs();
  double budget = std::min<double>(kLongestWaitMs, deadlineMs - now);
  if (const auto frame = pacer_.msUntilNext(now, runtime_->stage().frameRate()))
    budget = std::min(budget, *frame);
  if (const auto due = runtime_->timers().nextDueMs()) budget = std::min(budget, *due - now);
  if (const auto due = fullScreen_.deadlineMs()) budget = std::min(budget, *due - now);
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
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
          windowChanged();
          break;
        default:
          break;
      }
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

// The window may have a new size or a new surface, which SDL builds anew, often at the same
// address: whatever its address, the surface is written whole. The sizes SDL gives in its events
// are not trusted (see WindowSize).
void WindowHost::windowChanged() {
  surfaceStale_ = true;
  needsPresent_ = true;
  const WindowSize size = realWindowSize(video_->window);
  const bool resized = size.w != size_.w || size.h != size_.h;
  size_ = size;
  if (resized) runtime_->dispatch([&] { runtime_->settings().notifyResize(size.w, size.h); });
}

void WindowHost::applySettings() {
  settingsChanged_ = false;
  needsPresent_ = true;
  auto& settings = runtime_->settings();
  if (settings.fullScreen() != fullScreen_.on()) {
    fullScreen_.set(settings.fullScreen(), clock_.nowMs());
    windowChanged();
    settings.setFullScreen(fullScreen_.on());  // refused: the setting says so
  }
}

void WindowHost::updatePointerLook() {
  Stage& stage = runtime_->stage();
  const PointerLook look = pointerLookAt(stage, runtime_->settings().cursor(), stage.pointer());
  if (look == look_) return;
  look_ = look;
  SDL_SetCursor(look == PointerLook::Hand ? video_->hand : video_->arrow);
}

void WindowHost::present(std::uint64_t scene) {
  const bool showWhole = needsPresent_;
  needsPresent_ = false;
  presentedScene_ = scene;
  const RenderQuality quality = runtime_->settings().quality();
  renderer_->render(runtime_->stage(), quality);
  lastShown_ = {};
  // A surface SDL may have built anew, another size or a new filter: the whole window is written
  // again, bars included. Otherwise only what the renderer drew again.
  SDL_Surface* surface = SDL_GetWindowSurface(video_->window);
  if (!surface) return;  // no size to show in; written whole once it has one
  // The picture fits the window's real size. SDL's surface has the size SDL believes in, which
  // may be larger for a while; only its corner of the window's size is seen.
  const int w = std::min(surface->w, size_.pixelW), h = std::min(surface->h, size_.pixelH);
  const Letterbox box = Letterbox::fit(w, h, Stage::kWidth, Stage::kHeight);
  const auto filter = quality == RenderQuality::Low ? StageScaler::Filter::Nearest
                                                    : StageScaler::Filter::Linear;
  const bool whole = surfaceStale_ || !(box == scaler_.box()) || filter != scaler_.filter();
  surfaceStale_ = false;
  if (whole) scaler_ = StageScaler(box, filter);
  const Renderer::Area drawn = renderer_->lastDrawn();
  const PixelRect area = whole ? PixelRect{box.x, box.y, box.w, box.h}
                               : scaler_.windowArea({drawn.x, drawn.y, drawn.w, drawn.h});
  if (whole || !area.empty()) writeWindow(*surface, area, whole);
  if (whole || showWhole) {
    SDL_UpdateWindowSurface(video_->window);
    lastShown_ = {0, 0, w, h};
  } else if (!area.empty()) {
    const SDL_Rect rect{area.x, area.y, area.w, area.h};
    SDL_UpdateWindowSurfaceRects(video_->window, &rect, 1);
    lastShown_ = area;
  }
}

// Writes the stage's part `area` of the window surface (and, when `bars`, paints the rest
// black). A surface of another layout than the stage's 32-bit words takes the pixels through a
// copy of the window in that layout.
void WindowHost::writeWindow(SDL_Surface& surface, const PixelRect& area, bool bars) {
  const auto* stage = reinterpret_cast<const std::uint32_t*>(renderer_->pixels());
  const Uint32 format = surface.format->format;
  const bool direct = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
  if (SDL_MUSTLOCK(&surface) && SDL_LockSurface(&surface) != 0) return;
  if (bars) SDL_FillRect(&surface, nullptr, SDL_MapRGB(surface.format, 0, 0, 0));
  if (direct) {
    scaler_.scale(stage, renderer_->stride(), static_cast<std::uint32_t*>(surface.pixels),
                  surface.pitch, area);
  } else {
    const int pitch = surface.w * 4;
    staging_.resize(static_cast<std::size_t>(surface.w) * surface.h);
    scaler_.scale(stage, renderer_->stride(), staging_.data(), pitch, area);
    auto* to = static_cast<unsigned char*>(surface.pixels) + area.y * surface.pitch +
               area.x * surface.format->BytesPerPixel;
    SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_ARGB8888,
                      staging_.data() + static_cast<std::size_t>(area.y) * surface.w + area.x,
                      pitch, format, to, surface.pitch);
  }
  if (SDL_MUSTLOCK(&surface)) SDL_UnlockSurface(&surface);
}

void WindowHost::turn(double deadlineMs) {
  const bool hadEvents = takeEvents(waitBudgetMs(deadlineMs));
  if (fullScreen_.check(clock_.nowMs())) {  // not granted: windowed again, and the setting says so
    windowChanged();
    runtime_->settings().setFullScreen(false);
  }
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
  // again. While nothing stirred, not even the fingerprint is taken.
  bool sceneChanged = false;
  std::uint64_t scene = presentedScene_;
  if (runtime_->stirs() != stirsSeen_ || hadEvents || settingsChanged || needsPresent_) {
    stirsSeen_ = runtime_->stirs();
    scene = sceneFingerprint(runtime_->stage(), runtime_->settings().quality());
    sceneChanged = scene != presentedScene_;
  }
  if (hadEvents || settingsChanged || sceneChanged) updatePointerLook();
  if (needsPresent_ || sceneChanged) present(scene);
}

}  // namespace rt
