#pragma once
#include <SDL.h>

namespace rt {

// The runtime's key code (runtime/events.hpp) of an SDL key; -1 for keys the runtime does not
// know, which are then not passed on.
int keyCodeFromSdl(SDL_Keycode key);

}  // namespace rt
