/*
 * Turns SDL keycodes into the runtime's key codes, by offset within the letter and digit runs and
 * through a table for the rest.
 */
#include "runtime/sdl/keymap.hpp"

#include "runtime/events.hpp"

namespace rt {

int keyCodeFromSdl(SDL_Keycode k) {
  // SDL's letter keys are the lower-case ASCII codes; the runtime uses the upper-case ones.
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  // SDL orders the keypad digits 1 to 9 and then 0, so 0 falls outside this run and needs its own
  // case below; SDLK_KP_3 gives '1' + 2 = '3'.
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return '1' + (k - SDLK_KP_1);
  switch (k) {
    case SDLK_KP_0: return '0';
    case SDLK_LEFT: return key::Left;
    case SDLK_RIGHT: return key::Right;
    case SDLK_UP: return key::Up;
    case SDLK_DOWN: return key::Down;
    case SDLK_SPACE: return key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return key::Enter;
    case SDLK_ESCAPE: return key::Escape;
    case SDLK_BACKSPACE: return key::Backspace;
    case SDLK_DELETE: return key::Delete;
    case SDLK_HOME: return key::Home;
    case SDLK_END: return key::End;
    case SDLK_PAGEUP: return key::PageUp;
    case SDLK_PAGEDOWN: return key::PageDown;
    case SDLK_TAB: return key::Tab;
    // Both sides share one code, so the runtime cannot tell left from right.
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return key::Shift;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return key::Control;
    default: return -1;
  }
}

}  // namespace rt
