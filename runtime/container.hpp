#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/display_object.hpp"
#include "runtime/graphics.hpp"
#include "runtime/ref.hpp"

namespace rt {

class Container : public DisplayObject {
 public:
  Watched<bool> pointerChildren{*this, true};  // false: the container takes its children's hits

  // Pointer input of this container and of everything in it, at once. Off, neither it nor any
  // part of it takes a pointer event: they reach whatever lies below.
  void setPointerInput(bool on) { pointerEnabled = pointerChildren = on; }

  std::string_view kind() const override { return "container"; }
  unsigned typeBits() const override { return type_bit::Container; }

  DisplayObject& addChild(std::shared_ptr<DisplayObject> child);
  DisplayObject& addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index);
  // Detaches at once; the object is freed when the last holder lets go, and never while the
  // current dispatch still runs.
  std::shared_ptr<DisplayObject> removeChild(DisplayObject& child);
  std::shared_ptr<DisplayObject> removeChildAt(std::size_t index);
  void removeAllChildren();
  void setChildIndex(DisplayObject& child, std::size_t index);  // move to an index
  void raiseChild(DisplayObject& child);                         // to the top
  std::size_t childIndex(const DisplayObject& child) const;      // npos if not a child
  bool contains(const DisplayObject& descendant) const;
  std::size_t numChildren() const { return children_.size(); }
  DisplayObject* childAt(std::size_t index) const;
  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  // Adds a child made by code, above the timeline's children; the reference follows it.
  template <class T>
  Ref<T> add(std::shared_ptr<T> child) {
    T& added = *child;
    addChild(std::move(child));
    return Ref<T>(added);
  }
  template <class T, class... Args>
  Ref<T> add(Args&&... args) {
    return add(std::make_shared<T>(std::forward<Args>(args)...));
  }

  // The child of that instance name and kind, by a dotted path ("popMensajes.btn_ok"; finding
  // by name is per container, the first of that name). A missing one is reported, naming the
  // movie, and ends the handler that asked.
  template <class T = DisplayObject>
  T& get(std::string_view path) const {
    DisplayObject* found = find(path);
    if (auto* typed = dynamic_cast<T*>(found)) return *typed;
    missingChild(path, found);
  }

  // An optional child: the one of that name and kind, or null (nothing is reported). The
  // pointer is good for the current handler only; keep a Ref to hold on to it.
  template <class T = DisplayObject>
  T* tryGet(std::string_view path) const {
    return dynamic_cast<T*>(find(path));
  }

  // The same search, for the runtime and tools: null when there is none. The pointer is good
  // for the current handler only; content keeps a Ref.
  DisplayObject* find(std::string_view path) const;

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }
  Rect localBounds() const override;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Counts every change of any container's children (added, removed, moved among siblings):
  // a list taken from the tree holds while it is the same.
  static std::uint64_t treeVersion() { return treeVersion_; }

 protected:
  void setOnStage(bool on) override;
  DisplayObject* pickUnder(Point stagePoint, Point parentPoint) override;
  // Timeline children keep their depth; children added by code have none and stay above.
  void insertAtDepth(std::shared_ptr<DisplayObject> child, int depth);

 private:
  [[noreturn]] void missingChild(std::string_view path, DisplayObject* foundOfOtherKind) const;
  void attach(std::shared_ptr<DisplayObject>& child);
  std::vector<std::shared_ptr<DisplayObject>> children_;
  std::map<const DisplayObject*, int> depths_;
  static inline std::uint64_t treeVersion_ = 0;
  Graphics graphics_{this};
};

// Visits `root` and everything below it in display pre-order (parents before children, lower
// children first).
template <class F>
void walk(DisplayObject& root, F&& visit) {
  visit(root);
  if (auto* c = root.as<Container>())
    for (std::size_t i = 0; i < c->children().size(); ++i) walk(*c->children()[i], visit);
}

template <>
struct TypeBitOf<Container> {
  static constexpr unsigned value = type_bit::Container;
};

}  // namespace rt
