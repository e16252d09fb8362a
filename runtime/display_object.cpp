/*
 * Gives a tree node its coordinates, event handlers, hit tests and dragging. Stage positions are
 * built by climbing the parent chain, while drawing tests and picking go down: each level takes a
 * point in its parent's space, turns it into its own with toLocal, and hands that to the children.
 * Handlers are filed by event type, owner and key, so that an owner's entries can be dropped
 * together. The runtime is asked for only when it exists.
 */
#include "runtime/display_object.hpp"

#include <algorithm>

#include "runtime/clip.hpp"
#include "runtime/report.hpp"
#include "runtime/runtime.hpp"
#include "runtime/shape.hpp"
#include "runtime/stage.hpp"

namespace rt {

DisplayObject* DisplayObject::parentObject() const { return parent_; }

void propertyChanged(DisplayObject& o) {
  if (o.onStage() && Runtime::exists()) Runtime::current().noteMoved(o);
}

DisplayObject::DisplayObject() : owner_(newOwnerId()) {}

DisplayObject::~DisplayObject() {
  if (Runtime::exists()) Runtime::current().releaseOwner(owner_);
}

Clip* DisplayObject::movieRoot() {
  for (DisplayObject* o = this; o; o = o->parent_)
    if (o->movieRoot_) return o->as<Clip>();
  return nullptr;
}

Stage* DisplayObject::stage() const {
  if (!onStage_) return nullptr;
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return const_cast<Stage*>(o->as<Stage>());
}

Matrix DisplayObject::localMatrix() const {
  return Matrix::compose(x, y, scaleX, scaleY, rotation, skewX, skewY);
}

Matrix DisplayObject::stageMatrix() const {
  Matrix m = localMatrix();
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->localMatrix() * m;
  return m;
}

Point DisplayObject::localToGlobal(Point p) const { return stageMatrix().apply(p); }
Point DisplayObject::globalToLocal(Point p) const { return stageMatrix().inverted().apply(p); }

Rect DisplayObject::stageBounds() const { return stageMatrix().apply(localBounds()); }

Rect DisplayObject::boundsIn(const DisplayObject* space) const {
  Rect r = stageBounds();
  if (!space || r.empty()) return r;
  return space->stageMatrix().inverted().apply(r);
}

bool DisplayObject::hitTestPoint(double sx, double sy, bool shapeExact) const {
  if (!shapeExact) return stageBounds().contains({sx, sy});
  // coversDrawing wants the point in the parent's space; without a parent that is the stage point
  // itself.
  return coversDrawing(parent_ ? parent_->globalToLocal({sx, sy}) : Point{sx, sy});
}

// Asks a drawing's covers, where hitsDrawing settles for the box of its bounds. Children get p, a
// point in this object's own space, as their parent point, so no matrix chain is rebuilt on the
// way down.
bool DisplayObject::coversDrawing(Point parentPoint) const {
  Point p;
  if (!toLocal(parentPoint, p)) return false;
  // What a container or shape draws itself, or any descendant; a text or a bitmap by its box.
  if (auto* s = as<Shape>()) return s->graphics().covers(p);
  if (auto* c = as<Container>()) {
    if (c->graphics().covers(p)) return true;
    for (auto& ch : c->children())
      if (ch->coversDrawing(p)) return true;
    return false;
  }
  return localBounds().contains(p);
}

bool DisplayObject::hitsDrawing(Point parentPoint) const {
  Point p;
  if (!toLocal(parentPoint, p)) return false;
  // The boxes of the drawn pieces: a leaf's own box in its space, or any descendant's.
  if (auto* c = as<Container>()) {
    if (!c->graphics().empty() && c->graphics().bounds().contains(p)) return true;
    for (auto& ch : c->children())
      if (ch->hitsDrawing(p)) return true;
    return false;
  }
  return localBounds().contains(p);
}

// Undoes the object's own matrix for one point. With x 10 and scaleX 2, a parent x of 30 becomes
// 10. False means the object is flattened to a line or a point and has no inverse; local is then
// not set, so callers must test the result first.
bool DisplayObject::toLocal(Point q, Point& local) const {
  if (rotation == 0 && skewX == 0 && skewY == 0) {  // most objects: a scale and a move
    if (scaleX == 0 || scaleY == 0) return false;
    local = {(q.x - x) / scaleX, (q.y - y) / scaleY};
    return true;
  }
  const Matrix m = localMatrix();
  if (m.a * m.d - m.b * m.c == 0) return false;
  local = m.inverted().apply(q);
  return true;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return stageBounds().overlaps(other.stageBounds());
}

bool DisplayObject::on(EventType type, OwnerId owner, const std::string& key, Handler fn) {
  auto& list = handlers_[type];
  for (auto& h : list)
    if (h.owner == owner && h.key == key) {
      h.fn = std::move(fn);
      return false;
    }
  list.push_back({owner, key, std::move(fn)});
  if (type == EventType::Frame && Runtime::exists())
    Runtime::current().registerFrameHandler(*this, owner, key);
  return true;
}

void DisplayObject::off(EventType type, OwnerId owner, const std::string& key) {
  auto it = handlers_.find(type);
  if (it == handlers_.end()) return;
  std::erase_if(it->second,
                [&](const HandlerEntry& h) { return h.owner == owner && h.key == key; });
}

bool DisplayObject::hasHandler(EventType type) const {
  auto it = handlers_.find(type);
  return it != handlers_.end() && !it->second.empty();
}

bool DisplayObject::hasHandler(EventType type, OwnerId owner, const std::string& key) const {
  auto it = handlers_.find(type);
  if (it == handlers_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(), [&](const HandlerEntry& h) {
    return h.owner == owner && h.key == key;
  });
}

void DisplayObject::runHandlers(Event& e) {
  auto it = handlers_.find(e.type);
  if (it == handlers_.end()) return;
  // The list can change or move while a handler runs, so the loop walks a copy. A handler replaced
  // during the run still runs its old function this once.
  const std::vector<HandlerEntry> copy = it->second;
  for (const auto& h : copy) {
    if (!hasHandler(e.type, h.owner, h.key)) continue;  // removed by an earlier handler
    e.currentTarget = this;
    guarded([&] { h.fn(e); });
  }
}

void DisplayObject::runHandler(Event& e, OwnerId owner, const std::string& key) {
  auto it = handlers_.find(e.type);
  if (it == handlers_.end()) return;
  for (const auto& h : it->second)
    if (h.owner == owner && h.key == key) {
      Handler fn = h.fn;  // the handler may replace or remove itself
      e.currentTarget = this;
      guarded([&] { fn(e); });
      // Going on would walk a list that the handler may have changed.
      return;
    }
}

void DisplayObject::dropHandlersOwnedBy(OwnerId owner) {
  for (auto& [type, list] : handlers_)
    std::erase_if(list, [&](const HandlerEntry& h) { return h.owner == owner; });
}

void DisplayObject::addHandler(DisplayObject& target, EventType type, const std::string& key,
                               Handler fn, bool repeatIsFault) {
  // Filed under this object's owner id, not the target's, so dropHandlersOwnedBy can find it there
  // later. A repeat has already replaced the old function by the time it is reported.
  const bool added = target.on(type, owner_, key, std::move(fn));
  if (!added && repeatIsFault)
    report(Fault::RepeatedKey, "a second handler '" + key + "' of '" + name + "' on '" +
                                   target.name + "' in movie '" + movieLibrary() + "'");
  // What this object puts on another one ends with this object.
  if (added && &target != this && Runtime::exists())
    Runtime::current().noteListening(owner_, target);
}

void DisplayObject::startDrag(bool lockCenter, std::optional<Rect> limits) {
  Stage* st = stage();
  if (!st) return;
  st->drag_.target = weak_from_this();
  st->drag_.lockCenter = lockCenter;
  st->drag_.limits = limits;
  Point p = parent_ ? parent_->globalToLocal(st->pointer_) : st->pointer_;
  // Measured before lockCenter moves the object, so it still holds the distance between pointer
  // and origin at the grab.
  st->drag_.grabOffset = {x - p.x, y - p.y};
  if (lockCenter) {
    x = p.x;
    y = p.y;
  }
}

void DisplayObject::stopDrag() {
  if (!Runtime::exists()) return;
  Stage& st = Runtime::current().stage();
  if (st.dragged() == this) st.drag_.target.reset();
}

std::optional<Value> DisplayObject::exposedValue(const std::string& valueName) const {
  auto it = exposed_.find(valueName);
  if (it == exposed_.end()) return std::nullopt;
  return it->second();
}

DisplayObject* DisplayObject::pick(Point p) {
  // Carries the point in two forms: stage coordinates, which containers need for masks, and the
  // parent's space, from which each level finds its own.
  return pickUnder(p, parent_ ? parent_->globalToLocal(p) : p);
}

DisplayObject* DisplayObject::pickUnder(Point, Point parentPoint) {
  if (!visible || !pointerEnabled) return nullptr;
  Point p;
  // toLocal has to come first, as it fills p. An object scaled to zero is not hit.
  return toLocal(parentPoint, p) && localBounds().contains(p) ? this : nullptr;
}

void DisplayObject::setOnStage(bool on) { onStage_ = on; }

}  // namespace rt
