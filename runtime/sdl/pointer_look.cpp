/*
 * Picks the hand or arrow, letting the cursor setting decide before the stage is searched.
 */
#include "runtime/sdl/pointer_look.hpp"

#include "runtime/stage.hpp"

namespace rt {

PointerLook pointerLookAt(Stage& stage, Cursor cursor, Point p) {
  if (cursor == Cursor::Hand || cursor == Cursor::Button) return PointerLook::Hand;
  // If nothing is picked, the loop is skipped and the arrow stands.
  for (DisplayObject* o = stage.pick(p); o; o = o->parent())
    if (o->buttonMode) return PointerLook::Hand;
  return PointerLook::Arrow;
}

}  // namespace rt
