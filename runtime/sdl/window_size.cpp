#include "runtime/sdl/window_size.hpp"

#include <SDL.h>
#include <SDL_syswm.h>  // with SDL's X11 driver built in, brings Xlib

namespace rt {

WindowSize realWindowSize(SDL_Window* window) {
  WindowSize size;
  SDL_GetWindowSize(window, &size.w, &size.h);
  SDL_GetWindowSizeInPixels(window, &size.pixelW, &size.pixelH);
#if defined(SDL_VIDEO_DRIVER_X11)
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  XWindowAttributes attributes;
  if (SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11 &&
      XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
    // On X11 SDL counts the pointer in the window's pixels.
    size = {attributes.width, attributes.height, attributes.width, attributes.height};
  }
#endif
  return size;
}

}  // namespace rt
