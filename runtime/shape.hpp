#pragma once
#include <string_view>

#include "runtime/display_object.hpp"
#include "runtime/graphics.hpp"

namespace rt {

class Shape : public DisplayObject {
 public:
  std::string_view kind() const override { return "shape"; }
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Rect localBounds() const override { return graphics_.bounds(); }

 private:
  Graphics graphics_;
};

}  // namespace rt
