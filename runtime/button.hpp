#pragma once
#include <memory>
#include <string_view>

#include "runtime/container.hpp"

namespace rt {

// A button with up, over and down looks; `hitArea` (or the up look) decides where it is hit.
class Button : public Container {
 public:
  Button(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over = nullptr,
         std::shared_ptr<DisplayObject> down = nullptr);
  std::string_view kind() const override { return "button"; }
  unsigned typeBits() const override { return Container::typeBits() | type_bit::Button; }
  Watched<bool> enabled{*this, true};
  enum class State { Up, Over, Down };
  State state() const { return state_; }
  const DisplayObject* hitArea() const { return looks_[0].get(); }  // the up look
  void setState(State s);

 protected:
  DisplayObject* pickUnder(Point stagePoint, Point parentPoint) override;

 private:
  std::shared_ptr<DisplayObject> looks_[3];
  State state_ = State::Up;
};

template <>
struct TypeBitOf<Button> {
  static constexpr unsigned value = type_bit::Button;
};

}  // namespace rt
