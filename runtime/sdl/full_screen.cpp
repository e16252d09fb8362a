#include "runtime/sdl/full_screen.hpp"

#include <SDL.h>

namespace rt {

void FullScreenSwitch::set(bool on, double nowMs) {
  if (on == on_) return;
  deadlineMs_.reset();
  if (!on) {
    if (SDL_SetWindowFullscreen(window_, 0) == 0) backToWindowed();
    return;
  }
  windowed_ = realWindowSize(window_);
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
  on_ = true;
  deadlineMs_ = nowMs + kGrantMs;
  check(nowMs);
}

bool FullScreenSwitch::check(double nowMs) {
  if (!deadlineMs_) return false;
  if (coversDisplay()) {
    deadlineMs_.reset();
    return false;
  }
  if (nowMs < *deadlineMs_) return false;
  deadlineMs_.reset();
  SDL_SetWindowFullscreen(window_, 0);
  backToWindowed();
  return true;
}

bool FullScreenSwitch::coversDisplay() const {
  SDL_Rect bounds;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
  const WindowSize size = realWindowSize(window_);
  return size.w >= bounds.w && size.h >= bounds.h;
}

// SDL may go on reporting the display's size after leaving full screen, and build its surface
// at that size, until the window is given its size again.
void FullScreenSwitch::backToWindowed() {
  on_ = false;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  if (w != windowed_.w || h != windowed_.h) SDL_SetWindowSize(window_, windowed_.w, windowed_.h);
}

}  // namespace rt
