/*
 * Keeps up to three looks as children, shows the one for the current state and takes hits by the
 * up look alone.
 */
#include "runtime/button.hpp"

namespace rt {


Button::Button(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
               std::shared_ptr<DisplayObject> down)
    : looks_{up, over ? over : up, down ? down : (over ? over : up)} {
  buttonMode = true;
  pointerChildren = false;
  // One object may fill several slots; the parent check keeps it from being added twice.
  for (int i = 0; i < 3; ++i)
    if (looks_[i] && looks_[i]->parent() != this) addChild(looks_[i]);
  setState(State::Up);
}

void Button::setState(State s) {
  state_ = s;
  // All are hidden first, as hiding the others afterwards could hide a shared look again.
  for (int i = 0; i < 3; ++i)
    if (looks_[i]) looks_[i]->visible = false;
  if (auto& l = looks_[static_cast<int>(s)]) l->visible = true;
}

DisplayObject* Button::pickUnder(Point stagePoint, Point parentPoint) {
  if (!visible || !pointerEnabled || !enabled) return nullptr;
  // Hit by its up look's area, whichever look shows.
  const DisplayObject* area = looks_[0].get();
  if (!area) return nullptr;
  // A look under another parent has different local coordinates, so it is tested in stage
  // coordinates.
  if (area->parent() != this) return area->hitTestPoint(stagePoint.x, stagePoint.y, true) ? this : nullptr;
  Point p;
  return toLocal(parentPoint, p) && area->hitsDrawing(p) ? this : nullptr;
}

}  // namespace rt
