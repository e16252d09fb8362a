/*
 * The stage gives focus only to input text fields, clearing it for anything else, and picks itself
 * when nothing inside is hit.
 */
#include "runtime/stage.hpp"

namespace rt {

Stage::Stage() { pointerEnabled = true; }

void Stage::setFocus(TextField* field) {
  if (field && field->type == TextField::Type::Input)
    focus_ = std::static_pointer_cast<TextField>(field->shared_from_this());
  else
    focus_.reset();
}

DisplayObject* Stage::pick(Point p) {
  DisplayObject* hit = Container::pick(p);
  return hit ? hit : this;
}

}  // namespace rt
