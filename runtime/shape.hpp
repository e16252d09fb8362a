/*
 * A display object whose only content is one Graphics: its bounds are whatever that Graphics
 * reports, and the Graphics is handed a pointer back to the Shape that holds it.
 */
#pragma once
#include <string_view>

#include "runtime/display_object.hpp"
#include "runtime/graphics.hpp"

namespace rt {

class Shape : public DisplayObject {
 public:
  std::string_view kind() const override { return "shape"; }
  unsigned typeBits() const override { return type_bit::Shape; }
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Rect localBounds() const override { return graphics_.bounds(); }

 private:
  Graphics graphics_{this};
};

template <>
struct TypeBitOf<Shape> {
  static constexpr unsigned value = type_bit::Shape;
};

}  // namespace rt
