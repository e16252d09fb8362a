#pragma once
#include <optional>

#include "runtime/sdl/window_size.hpp"

namespace rt {

// Full screen that either really covers the display or leaves the window as it was. SDL may take
// a request for full screen and not get it: without a window manager it reports the display's
// size while the window stays as it was. With a window manager the window grows a little later.
// So after a request the window's real size is watched for a while, and if it does not come to
// cover the display, the window goes back to windowed at the size it had.
class FullScreenSwitch {
 public:
  static constexpr double kGrantMs = 1000;  // how long a window manager may take

  explicit FullScreenSwitch(SDL_Window* window) : window_(window) {}

  bool on() const { return on_; }  // asked of SDL, and not given up
  // While a request waits to be granted: when it is given up.
  std::optional<double> deadlineMs() const { return deadlineMs_; }

  // Full screen on or off. When SDL refuses, the window stays as it was (on() says which).
  void set(bool on, double nowMs);
  // While a request waits: ends the wait once the window covers the display, or at the deadline
  // goes back to windowed. Whether it gave up now.
  bool check(double nowMs);

 private:
  bool coversDisplay() const;
  void backToWindowed();

  SDL_Window* window_;
  bool on_ = false;
  std::optional<double> deadlineMs_;
  WindowSize windowed_;  // the real size before full screen
};

}  // namespace rt
