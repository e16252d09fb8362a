#pragma once
#include <memory>
#include <optional>
#include <vector>

#include "runtime/container.hpp"
#include "runtime/text_field.hpp"

namespace rt {

// The root of the display tree. Child 0 is the shell's main timeline.
class Stage : public Container {
 public:
  static constexpr int kWidth = 980, kHeight = 560;
  static constexpr double kDefaultFrameRate = 24;

  Stage();
  std::string_view kind() const override { return "stage"; }
  unsigned typeBits() const override { return Container::typeBits() | type_bit::Stage; }

  double frameRate() const { return frameRate_; }
  void setFrameRate(double fps) { frameRate_ = fps < 0 ? 0 : fps; }

  // Keyboard focus: the input text field that takes typing (null: none).
  TextField* focus() const { return focus_.lock().get(); }
  void setFocus(TextField* field);

  // Pointer position in stage space, as last reported.
  Point pointer() const { return pointer_; }

  // The object being dragged, if any.
  DisplayObject* dragged() const { return drag_.target.lock().get(); }

  DisplayObject* pick(Point stagePoint) override;

 private:
  friend class Runtime;
  friend class DisplayObject;
  struct Drag {
    std::weak_ptr<DisplayObject> target;
    bool lockCenter = false;
    Point grabOffset;  // object origin minus pointer, in the parent's space
    std::optional<Rect> limits;
  };
  double frameRate_ = kDefaultFrameRate;
  std::weak_ptr<TextField> focus_;
  Point pointer_;
  Drag drag_;
};

template <>
struct TypeBitOf<Stage> {
  static constexpr unsigned value = type_bit::Stage;
};

}  // namespace rt
