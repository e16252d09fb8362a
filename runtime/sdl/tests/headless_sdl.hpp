#pragma once
#include <cstdlib>

namespace rt::testing {

// SDL with no screen and no sound card, as in CI: set before SDL starts.
inline void useHeadlessDrivers() {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_RENDER_DRIVER", "software", 1);
}

}  // namespace rt::testing
