#pragma once

struct SDL_Window;

namespace rt {

// A window's size as the display server really has it. SDL may report another: without a window
// manager it takes a request for full screen, reports the display's size and builds its surface
// at that size, while the window stays as it was.
struct WindowSize {
  int w = 0, h = 0;            // in the pointer's coordinates (SDL's screen units)
  int pixelW = 0, pixelH = 0;  // of what is drawn
  bool operator==(const WindowSize&) const = default;
};

// On X11 asked of the X server (a round trip); elsewhere SDL's own figures.
WindowSize realWindowSize(SDL_Window* window);

}  // namespace rt
