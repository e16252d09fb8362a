#pragma once
#include <memory>
#include <stdexcept>
#include <string>

namespace rt {

class DisplayObject;

// Where a reference finds its object: one object, or whichever instance a timeline span holds
// now (the span sets and clears it).
struct RefSlot {
  std::weak_ptr<DisplayObject> object;
  std::string name;  // for the message when the object is gone
};

// A typed reference to a display object that cannot dangle: it is empty once the object is gone
// (freed, or its span ended), and using an empty one throws instead of touching freed memory.
// A reference to a span's child follows the span: entering the span again gives the new one.
template <class T>
class Ref {
 public:
  Ref() = default;
  explicit Ref(std::shared_ptr<RefSlot> slot) : slot_(std::move(slot)) {}
  explicit Ref(T& object)
      : slot_(std::make_shared<RefSlot>(RefSlot{object.weak_from_this(), object.name})) {}

  // The object, or null once it is gone. Valid for the rest of the current handler.
  T* get() const {
    if (!slot_) return nullptr;
    return dynamic_cast<T*>(slot_->object.lock().get());
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    T* p = get();
    if (!p) throw std::logic_error("'" + (slot_ ? slot_->name : std::string("?")) + "' is gone");
    return *p;
  }
  bool operator==(const Ref& other) const { return get() == other.get(); }

 private:
  std::shared_ptr<RefSlot> slot_;
};

}  // namespace rt
