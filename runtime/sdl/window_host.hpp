#pragma once
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/runtime.hpp"
#include "runtime/sdl/frame_pacer.hpp"
#include "runtime/sdl/full_screen.hpp"
#include "runtime/sdl/letterbox.hpp"
#include "runtime/sdl/pointer_look.hpp"
#include "runtime/sdl/sdl_sound.hpp"
#include "runtime/sdl/stage_scaler.hpp"
#include "runtime/sdl/system_app.hpp"
#include "runtime/sdl/window_size.hpp"

struct SDL_Window;
struct SDL_Surface;
union SDL_Event;

namespace rt {

class Renderer;

// The host could not start: no display, or no window on it. what() says why, for the user.
class HostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The course in a desktop window: the stage scaled to fit the window with its aspect kept, the
// real clock, sound and browser, and the event loop that paces the frames.
class WindowHost {
 public:
  struct Paths {
    std::filesystem::path storeDir, contentDir;
    // The user's store folder and the folder of the running program (where the movies are).
    static Paths standard();
  };

  // Throws HostError when there is no display or no window can be opened.
  explicit WindowHost(const Paths& paths = Paths::standard());
  ~WindowHost();
  WindowHost(const WindowHost&) = delete;
  WindowHost& operator=(const WindowHost&) = delete;

  Runtime& runtime() { return *runtime_; }
  SDL_Window* window() const;

  // The event loop, until the window is closed, the process is asked to end (SIGINT, SIGTERM)
  // or the course exits. Returns the exit status.
  int run();
  bool finished() const;  // whether the loop would end now

  // For tests: turns of the loop until `done` holds (checked before each turn) or maxTurns have
  // run; whether it holds.
  bool runUntil(const std::function<bool()>& done, int maxTurns);
  // For test tools: the loop for `ms` of real time, or until `done` holds (checked before each
  // turn) or the loop would end; whether `done` holds.
  bool runFor(double ms, const std::function<bool()>& done = {});

  PointerLook pointerLook() const { return look_; }
  Letterbox letterbox() const;  // for the window's real size, in the pointer's coordinates
  // For tests: the part of the window that the last frame drawn showed again.
  PixelRect lastShown() const { return lastShown_; }

 private:
  struct Video;  // SDL itself, the window and the pointers

  void turn(double deadlineMs = HUGE_VAL);
  int waitBudgetMs(double deadlineMs);
  bool takeEvents(int waitMs);
  void handle(const SDL_Event& e);
  void windowChanged();
  void applySettings();
  void updatePointerLook();
  void present(std::uint64_t scene);
  void writeWindow(SDL_Surface& surface, const PixelRect& area, bool bars);

  std::unique_ptr<Video> video_;  // first in, last out: SDL outlives everything below
  SystemClock clock_;
  SdlSoundBackend sound_;
  SystemAppBackend app_;
  std::unique_ptr<Runtime> runtime_;
  std::unique_ptr<Renderer> renderer_;
  FramePacer pacer_;
  PointerLook look_ = PointerLook::Arrow;
  bool quit_ = false;
  bool settingsChanged_ = true;
  bool needsPresent_ = true;          // a frame whatever the scene: exposed, resized, new settings
  bool surfaceStale_ = true;          // SDL may have built the window surface anew: write it whole
  std::uint64_t presentedScene_ = 0;  // the scene fingerprint of the frame on screen
  std::uint64_t stirsSeen_ = ~std::uint64_t{0};  // the runtime's stirs when it was last taken
  FullScreenSwitch fullScreen_;
  WindowSize size_;  // the window's real size, looked at again on each window event
  StageScaler scaler_;
  std::vector<std::uint32_t> staging_;  // the window in the stage's layout, for other layouts
  PixelRect lastShown_;
};

}  // namespace rt
