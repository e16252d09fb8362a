/*
 * Keeps an ordered list of shared children, lowest first, in step with each child's parent
 * pointer, its on-stage flag and a tree version shared by all containers. Adding goes through
 * attach, which first takes the child out of its old container; removals end in removeChildAt,
 * which tells the runtime while the child is still linked. Bounds, path lookup and picking walk
 * the same list, picking from the top down.
 */
#include "runtime/container.hpp"

#include <algorithm>

#include "runtime/report.hpp"
#include "runtime/runtime.hpp"

namespace rt {

void Container::attach(std::shared_ptr<DisplayObject>& child) {
  // The old parent must let go first, as its removal clears parent_ and the on-stage flag set
  // below. It may be this same container, so callers work out their insert index after attach.
  if (Container* old = child->parent_) old->removeChild(*child);
  child->parent_ = this;
  ++treeVersion_;
  if (!onStage()) return;
  child->setOnStage(true);
  if (Runtime::exists()) Runtime::current().noteArrived(*child);
}

DisplayObject& Container::addChild(std::shared_ptr<DisplayObject> child) {
  return addChildAt(std::move(child), Container::npos);
}

DisplayObject& Container::addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
  if (child->parent_ == this) {
    // Already here, so only its place changes and its timeline depth stays. The list holds at
    // least this child, so size() - 1 cannot wrap.
    setChildIndex(*child, std::min(index, children_.size() - 1));
    return *child;
  }
  attach(child);
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  return *children_[index];
}

// Children without a depth are skipped. With depths 1 and 5 and then a code child, depth 3 lands
// at index 1 and depth 9 at index 2, still under the code child. An equal depth goes after the one
// already there.
void Container::insertAtDepth(std::shared_ptr<DisplayObject> child, int depth) {
  attach(child);
  // Before the first timeline child of greater depth, else after the last timeline child.
  std::size_t at = 0;
  bool placed = false;
  for (std::size_t i = 0; i < children_.size(); ++i) {
    auto it = depths_.find(children_[i].get());
    if (it == depths_.end()) continue;
    if (it->second > depth) {
      at = i;
      placed = true;
      break;
    }
    at = i + 1;
  }
  if (!placed && depths_.empty()) at = 0;
  depths_[child.get()] = depth;
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(at), std::move(child));
}

std::shared_ptr<DisplayObject> Container::removeChild(DisplayObject& child) {
  return removeChildAt(childIndex(child));
}

std::shared_ptr<DisplayObject> Container::removeChildAt(std::size_t index) {
  // Also catches npos, which removeChild passes on for an object that is not a child here.
  if (index >= children_.size()) return nullptr;
  std::shared_ptr<DisplayObject> child = children_[index];
  if (child->onStage() && Runtime::exists()) Runtime::current().noteLeaving(*child);
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  depths_.erase(child.get());
  child->parent_ = nullptr;
  ++treeVersion_;
  if (child->onStage()) child->setOnStage(false);
  if (Runtime::exists()) Runtime::current().keepUntilDispatchEnds(child);
  return child;
}

void Container::removeAllChildren() {
  while (!children_.empty()) removeChildAt(children_.size() - 1);
}

void Container::setChildIndex(DisplayObject& child, std::size_t index) {
  std::size_t from = childIndex(child);
  if (from == npos) return;
  auto keep = children_[from];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(from));
  // Clamped after the erase, so the index counts places in the list without the child: raising one
  // of four passes 4 and lands at 3.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
  ++treeVersion_;
  if (onStage() && Runtime::exists()) Runtime::current().noteArrived(*keep);
}

void Container::raiseChild(DisplayObject& child) { setChildIndex(child, children_.size()); }

std::size_t Container::childIndex(const DisplayObject& child) const {
  for (std::size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == &child) return i;
  return npos;
}

bool Container::contains(const DisplayObject& d) const {
  for (const DisplayObject* o = &d; o; o = o->parent()) if (o == this) return true;
  return false;
}

DisplayObject* Container::childAt(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

DisplayObject* Container::find(std::string_view path) const {
  const Container* at = this;
  DisplayObject* found = nullptr;
  while (!path.empty()) {
    if (!at) return nullptr;
    auto dot = path.find('.');
    const std::string_view part = path.substr(0, dot);
    found = nullptr;
    for (auto& c : at->children_)
      if (c->name == part) {
        found = c.get();
        break;
      }
    if (!found) return nullptr;
    // Null for a child that is no container, so a path that goes on below it ends in null on the
    // next round.
    at = found->as<Container>();
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  }
  return found;
}

void Container::missingChild(std::string_view path, DisplayObject* other) const {
  const std::string where = "'" + std::string(path) + "' under '" + name + "' in movie '" +
                            const_cast<Container*>(this)->movieLibrary() + "'";
  const std::string text = other ? where + " is a " + std::string(other->kind()) +
                                       ", not the kind asked for"
                                 : "no child " + where;
  report(Fault::MissingChild, text);
  throw ReportedFault(text);
}

Rect Container::localBounds() const {
  Rect r = graphics_.bounds();
  for (auto& c : children_) {
    if (c.get() == mask.get()) continue;
    r = r.united(c->localMatrix().apply(c->localBounds()));
  }
  return r;
}

DisplayObject* Container::pickUnder(Point stagePoint, Point parentPoint) {
  if (!visible) return nullptr;
  // The mask may hang elsewhere in the tree, so the stage point is brought into its own parent's
  // space.
  if (mask && !mask->hitsDrawing(mask->parent() ? mask->parent()->globalToLocal(stagePoint) : stagePoint))
    return nullptr;
  Point p;
  if (!toLocal(parentPoint, p)) return nullptr;
  for (std::size_t i = children_.size(); i-- > 0;) {
    DisplayObject* c = children_[i].get();
    if (c == mask.get()) continue;
    // The topmost hit ends the search, even when both pointer flags are off and the result is
    // null.
    if (DisplayObject* hit = c->pickUnder(stagePoint, p))
      return pointerChildren ? hit : (pointerEnabled ? this : nullptr);
  }
  if (pointerEnabled && !graphics_.empty() && graphics_.bounds().contains(p)) return this;
  return nullptr;
}

void Container::setOnStage(bool on) {
  DisplayObject::setOnStage(on);
  for (auto& c : children_) c->setOnStage(on);
}

}  // namespace rt
