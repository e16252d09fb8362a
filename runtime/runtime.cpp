#include "runtime/runtime.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <stdexcept>
#include <utility>

#include "runtime/bitmap.hpp"
#include "runtime/button.hpp"
#include "runtime/clip.hpp"
#include "runtime/loader.hpp"
#include "runtime/report.hpp"
#include "runtime/shape.hpp"

namespace rt {

namespace {
Runtime* g_current = nullptr;

// Shapes and bitmaps take no events of their own: their container does.
DisplayObject* interactiveTarget(DisplayObject* o) {
  while (o && (o->as<Shape>() || o->as<Bitmap>())) o = o->parent();
  return o;
}

// `o` is `x` or lies in it.
bool within(const DisplayObject* o, const DisplayObject* x) {
  for (; o; o = o->parentObject())
    if (o == x) return true;
  return false;
}

// What decides where `o` is hit besides its own subtree: its mask, or a button's hit area that
// lies elsewhere.
bool hitDependsOn(DisplayObject& o, const DisplayObject* x) {
  if (o.mask && within(o.mask.get(), x)) return true;
  const auto* b = o.as<Button>();
  return b && b->hitArea() && b->hitArea()->parentObject() != b && within(b->hitArea(), x);
}
}  // namespace

// ---- Runtime -----------------------------------------------------------------------------------

Runtime::Runtime(const RuntimeBackends& b)
    : clock_(b.clock),
      timers_(b.clock),
      random_(b.seed),
      mixer_(b.sound),
      tweens_(b.clock, mixer_),
      stores_(b.storeDir),
      app_(b.app),
      contentDir_(b.contentDir) {
  if (g_current) throw std::logic_error("one runtime at a time");
  g_current = this;
  stage_ = std::make_shared<Stage>();
  stage_->setOnStage(true);
  movies_ = std::make_unique<MovieLoader>(contentDir_);
  http_.setDeliveryWrapper([this](const std::function<void()>& fn) {
    ++stirs_;
    dispatch(fn);
  });
}

Runtime::~Runtime() {
  graveyard_.clear();
  stage_->removeAllChildren();
  graveyard_.clear();
  g_current = nullptr;
  stage_.reset();
}

Runtime& Runtime::current() {
  if (!g_current) throw std::logic_error("no runtime");
  return *g_current;
}

bool Runtime::exists() { return g_current != nullptr; }

void Runtime::dispatch(const std::function<void()>& fn) {
  ++dispatchDepth_;
  // A fault in one handler must not end the run; it is reported and the loop goes on.
  guarded(fn);
  if (--dispatchDepth_ == 0) {
    while (!graveyard_.empty()) {
      auto dead = std::move(graveyard_);
      dead.clear();  // freeing may queue more
    }
  }
}

void Runtime::keepUntilDispatchEnds(std::shared_ptr<DisplayObject> obj) {
  if (dispatchDepth_ > 0 && obj) graveyard_.push_back(std::move(obj));
}

void Runtime::registerFrameHandler(DisplayObject& obj, OwnerId owner, const std::string& key) {
  // Called for a new handler only: one removed and added again goes to the end of the order.
  std::erase_if(frameHandlers_, [&](const FrameEntry& e) {
    return e.owner == owner && e.key == key && e.obj.lock().get() == &obj;
  });
  frameHandlers_.push_back({obj.weak_from_this(), owner, key});
  ++frameHandlersVersion_;
}

void Runtime::noteMoved(DisplayObject& obj) {
  ++stirs_;
  if (obj.movedMark_ == hoverRound_) return;
  obj.movedMark_ = hoverRound_;
  moved_.push_back(&obj);
}

void Runtime::noteArrived(DisplayObject& obj) {
  const auto holdsClip = [](auto& self, DisplayObject& o) -> bool {
    if (o.as<Clip>()) return true;
    if (auto* c = o.as<Container>())
      for (auto& ch : c->children())
        if (self(self, *ch)) return true;
    return false;
  };
  if (holdsClip(holdsClip, obj)) ++clipsVersion_;
  noteMoved(obj);
}

void Runtime::noteLeaving(DisplayObject& obj) {
  ++stirs_;
  bool clips = false, stale = !lastPick_.hit;
  walk(obj, [&](DisplayObject& o) {
    clips = clips || o.as<Clip>();
    // What was hit or noted as moved is freed perhaps: the next hover picks afresh.
    stale = stale || &o == lastPick_.hit || o.movedMark_ == hoverRound_;
  });
  for (DisplayObject* o = lastPick_.hit; o && !stale; o = o->parent()) stale = hitDependsOn(*o, &obj);
  if (clips) ++clipsVersion_;
  if (stale) lastPick_.hit = nullptr;
}

void Runtime::noteListening(OwnerId owner, DisplayObject& target) {
  auto weak = target.weak_from_this();
  if (weak.expired())
    throw std::logic_error("a handler on '" + target.name + "', which no shared_ptr holds");
  auto& targets = listenedOn_[owner];
  std::erase_if(targets, [](const std::weak_ptr<DisplayObject>& t) { return t.expired(); });
  for (const auto& t : targets)
    if (!t.owner_before(weak) && !weak.owner_before(t)) return;
  targets.push_back(std::move(weak));
}

void Runtime::tick() {
  dispatch([&] {
    ++ticks_;
    // The walks' lists are kept from tick to tick (taken, so that a nested tick makes its own).
    TickBuffers buffers = std::exchange(tickBuffers_, {});
    // The stage's clips in display pre-order, found again only when clips came, moved or left,
    // and those of them that play, picked again when a clip started or stopped.
    std::vector<Clip*>& clips = buffers.clips;
    std::vector<Clip*>& playing = buffers.playing;
    bool wholeTree = !buffers.settled;  // step 3 looks at every clip, not only those that moved
    const auto pickPlaying = [&] {
      playing.clear();
      for (Clip* c : clips)
        if (c->isPlaying()) playing.push_back(c);
      buffers.playingOf = Clip::playChanges();
    };
    const auto collectClips = [&] {
      clips.clear();
      walk(*stage_, [&](DisplayObject& o) {
        if (auto* c = o.as<Clip>()) clips.push_back(c);
      });
      buffers.clipsOfTree = clipsVersion_;
      pickPlaying();
      wholeTree = true;
    };
    // 1. Clips that play move on, in display pre-order; clips created now stay on frame 1.
    if (buffers.clipsOfTree != clipsVersion_) collectClips();
    else if (buffers.playingOf != Clip::playChanges()) pickPlaying();
    // Clips removed meanwhile stay alive until the dispatch ends, so the pointers hold.
    std::vector<Clip*>& entered = buffers.entered;
    entered.clear();
    for (Clip* c : playing)
      if (c->onStage() && c->advanceForTick()) {  // false for a new or stopped clip
        ++stirs_;
        entered.push_back(c);
      }
    // 2. Tweens, then per-frame handlers in the order they were added.
    if (!tweens_.empty()) {
      ++stirs_;
      tweens_.update();
    }
    if (std::erase_if(frameHandlers_, [](const FrameEntry& e) { return e.obj.expired(); }))
      ++frameHandlersVersion_;
    // A copy, as handlers may add and remove others; made again only when the list changed.
    std::vector<FrameEntry>& handlers = buffers.handlers;
    if (buffers.handlersOf != frameHandlersVersion_) {
      handlers.assign(frameHandlers_.begin(), frameHandlers_.end());
      buffers.handlersOf = frameHandlersVersion_;
    }
    for (const auto& h : handlers) {
      auto obj = h.obj.lock();
      if (!obj || !obj->onStage() || !obj->hasHandler(EventType::Frame, h.owner, h.key)) continue;
      Event e{EventType::Frame};
      e.target = obj.get();
      ++stirs_;
      obj->runHandler(e, h.owner, h.key);
    }
    // 3. The scripts of the frames entered, parents before children: the clips on stage now,
    // those that steps 1 and 2 created included. While the tree stands, only the clips that
    // moved on in step 1 can have one due.
    if (buffers.clipsOfTree != clipsVersion_) collectClips();
    buffers.settled = true;
    for (Clip* c : wholeTree ? clips : entered) {
      int f;
      if (c->onStage() && c->scriptMayBeDue() && c->takePendingScript(f)) {
        ++stirs_;
        c->runScriptOf(f);
      }
      if (c->scriptMayBeDue()) buffers.settled = false;  // off stage, or queued again meanwhile
    }
    tickBuffers_ = std::move(buffers);
    updateHover();
  });
}

void Runtime::fireDueTimers() {
  // Timers that keep starting timers due at once must not hold the loop forever: the rest
  // waits for the next turn.
  constexpr int kMostPerTurn = 10000;
  bool fired = true;
  for (int n = 0; fired && n < kMostPerTurn; ++n) {
    dispatch([&] { fired = timers_.fireNext(); });
    if (fired) ++stirs_;
  }
}

void Runtime::betweenFrames() {
  fireDueTimers();
  http_.poll();
  dispatch([&] {
    if (mixer_.poll()) ++stirs_;
  });
  if (movies_->poll()) ++stirs_;
}

// ---- pointer -----------------------------------------------------------------------------------

void Runtime::bubble(Event& e, DisplayObject* from) {
  std::vector<std::shared_ptr<DisplayObject>> chain;
  for (DisplayObject* o = from; o; o = o->parent())
    if (auto s = o->weak_from_this().lock()) chain.push_back(s);
  for (auto& o : chain) {
    if (!o->onStage()) continue;  // removed by an earlier handler: no further events
    o->runHandlers(e);
  }
}

void Runtime::deliverPointer(EventType type, DisplayObject* target, Point p) {
  ++stirs_;
  Event e{type};
  e.target = target;
  e.stageX = p.x;
  e.stageY = p.y;
  bubble(e, target);
}

void Runtime::dragTo(Point p) {
  auto& d = stage_->drag_;
  auto obj = d.target.lock();
  if (!obj) return;
  Point local = obj->parent() ? obj->parent()->globalToLocal(p) : p;
  double nx = d.lockCenter ? local.x : local.x + d.grabOffset.x;
  double ny = d.lockCenter ? local.y : local.y + d.grabOffset.y;
  if (d.limits) {
    nx = std::clamp(nx, d.limits->x, d.limits->right());
    ny = std::clamp(ny, d.limits->y, d.limits->bottom());
  }
  obj->x = nx;
  obj->y = ny;
}

void Runtime::pointerMove(double x, double y) {
  ++stirs_;
  dispatch([&] {
    stage_->pointer_ = {x, y};
    dragTo(stage_->pointer_);
    deliverPointer(EventType::Move, interactiveTarget(stage_->pick({x, y})), {x, y});
    updateHover();
  });
}

void Runtime::pointerDown(double x, double y) {
  ++stirs_;
  dispatch([&] {
    stage_->pointer_ = {x, y};
    DisplayObject* target = interactiveTarget(stage_->pick({x, y}));
    pressTarget_ = target->weak_from_this();
    if (auto* b = target->as<Button>()) b->setState(Button::State::Down);
    auto* field = target->as<TextField>();
    stage_->setFocus(field);
    if (field) {
      if (caretAt_) field->setCaret(caretAt_(*field, field->globalToLocal({x, y})));
      else field->caretEnd();
    }
    deliverPointer(EventType::Press, target, {x, y});
  });
}

void Runtime::pointerUp(double x, double y) {
  ++stirs_;
  dispatch([&] {
    stage_->pointer_ = {x, y};
    auto pressed = pressTarget_.lock();
    pressTarget_.reset();
    if (auto dragged = stage_->drag_.target.lock()) {
      // A drag ends with its release, wherever it happens, and it goes to the dragged object.
      dragTo(stage_->pointer_);
      stage_->drag_.target.reset();
      deliverPointer(EventType::Release, dragged.get(), {x, y});
      updateHover();
      return;
    }
    DisplayObject* target = interactiveTarget(stage_->pick({x, y}));
    auto keep = target->weak_from_this().lock();
    if (auto* b = target->as<Button>()) b->setState(Button::State::Over);
    deliverPointer(EventType::Release, target, {x, y});
    if (pressed && pressed.get() == target && target->onStage())
      deliverPointer(EventType::Click, target, {x, y});
    updateHover();
  });
}


// The last pick still holds while the pointer stays and nothing that held the object hit left
// the stage, unless an object that changed, came or moved holds the object hit or is part of
// it, decides elsewhere where it is hit, or draws under the pointer now (it may cover it).
bool Runtime::sceneUnderPointerUnchanged() const {
  const Point p = stage_->pointer_;
  if (!lastPick_.hit || p.x != lastPick_.at.x || p.y != lastPick_.at.y) return false;
  // Nothing noted as moved has left the stage since (that makes the pick stale).
  for (DisplayObject* x : moved_) {
    if (within(x, lastPick_.hit)) return false;  // a part of it: it may be hit no more
    for (DisplayObject* o = lastPick_.hit; o; o = o->parent())
      if (o == x || hitDependsOn(*o, x)) return false;
    if (x->hitsDrawing(x->parent() ? x->parent()->globalToLocal(p) : p)) return false;
  }
  return true;
}

void Runtime::updateHover() {
  const bool unchanged = sceneUnderPointerUnchanged();
  moved_.clear();
  ++hoverRound_;
  // The same object under the pointer, and the same ones above it: nothing rolls.
  if (unchanged) return;
  DisplayObject* hit = stage_->pick(stage_->pointer_);
  lastPick_ = {stage_->pointer_, hit};
  DisplayObject* target = interactiveTarget(hit);
  std::vector<std::weak_ptr<DisplayObject>> now = std::move(hoverScratch_);
  now.clear();
  for (DisplayObject* o = target; o; o = o->parent()) now.push_back(o->weak_from_this());
  // The same objects under the pointer as before, none of them gone: nothing rolls.
  const auto same = [](const std::weak_ptr<DisplayObject>& a, const std::weak_ptr<DisplayObject>& b) {
    return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
  };
  if (std::equal(hover_.begin(), hover_.end(), now.begin(), now.end(), same)) {
    hoverScratch_ = std::move(now);
    return;
  }
  auto inList = [](const std::vector<std::weak_ptr<DisplayObject>>& list, DisplayObject* o) {
    return std::any_of(list.begin(), list.end(),
                       [&](const std::weak_ptr<DisplayObject>& w) { return w.lock().get() == o; });
  };
  // Roll events go to each object itself; they do not bubble.
  auto roll = [this](EventType type, DisplayObject& o) {
    Event e{type};
    e.target = &o;
    e.stageX = stage_->pointer_.x;
    e.stageY = stage_->pointer_.y;
    o.runHandlers(e);
  };
  const auto before = hover_;
  hover_ = now;
  for (auto& w : before) {
    auto o = w.lock();
    if (!o || inList(now, o.get())) continue;
    if (auto* b = o->as<Button>()) b->setState(Button::State::Up);
    if (o->onStage()) roll(EventType::RollOut, *o);
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    auto o = it->lock();
    if (!o || inList(before, o.get()) || !o->onStage()) continue;
    if (auto* b = o->as<Button>()) b->setState(Button::State::Over);
    roll(EventType::RollOver, *o);
  }
}

// ---- keys and text -----------------------------------------------------------------------------

DisplayObject* Runtime::keyTarget() {
  TextField* field = stage_->focus();
  return field && field->onStage() ? static_cast<DisplayObject*>(field) : stage_.get();
}

void Runtime::keyDown(int keyCode, bool repeat) {
  ++stirs_;
  dispatch([&] {
    if (keyCode == key::Shift) shiftDown_ = true;
    if (keyCode == key::Control) controlDown_ = true;
    if (keyCode == key::Tab) focusNextField(shiftDown_);
    TextField* field = stage_->focus();
    if (field && field->onStage()) editKey(*field, keyCode);
    Event e{EventType::KeyDown};
    e.keyCode = keyCode;
    e.repeat = repeat;
    e.target = keyTarget();
    bubble(e, e.target);
  });
}

// What a key does in the focused field: editing and moving the caret, with Shift extending the
// selection and Control+A selecting everything.
void Runtime::editKey(TextField& field, int keyCode) {
  const auto before = field.text();
  const bool extend = shiftDown_;
  switch (keyCode) {
    case key::Backspace: field.backspace(); break;
    case key::Delete: field.deleteForward(); break;
    case key::Left: field.moveCaret(-1, extend); break;
    case key::Right: field.moveCaret(1, extend); break;
    case key::Home: field.caretHome(extend); break;
    case key::End: field.caretEnd(extend); break;
    case key::Enter:
      if (field.multiline) field.insertText("\n");
      break;
    case 'A':
      if (controlDown_) field.selectAll();
      break;
    default: break;
  }
  if (field.text() != before) {
    Event c{EventType::Change};
    c.target = &field;
    bubble(c, &field);
  }
}

// Tab: the focus goes to the next input field that the stage shows, in display order (with
// Shift, the one before), round to the first; its text is selected, so that typing replaces it.
void Runtime::focusNextField(bool backwards) {
  std::vector<TextField*> fields;
  const std::function<void(DisplayObject&)> collect = [&](DisplayObject& o) {
    if (!o.visible) return;
    if (auto* t = o.as<TextField>(); t && t->type == TextField::Type::Input) fields.push_back(t);
    if (auto* c = o.as<Container>())
      for (std::size_t i = 0; i < c->numChildren(); ++i) collect(*c->childAt(i));
  };
  collect(*stage_);
  if (fields.empty()) return;
  const auto at = std::find(fields.begin(), fields.end(), stage_->focus());
  const std::size_t n = fields.size();
  std::size_t next;
  if (at == fields.end()) next = backwards ? n - 1 : 0;
  else next = (static_cast<std::size_t>(at - fields.begin()) + (backwards ? n - 1 : 1)) % n;
  stage_->setFocus(fields[next]);
  fields[next]->selectAll();
}

void Runtime::keyUp(int keyCode) {
  ++stirs_;
  dispatch([&] {
    if (keyCode == key::Shift) shiftDown_ = false;
    if (keyCode == key::Control) controlDown_ = false;
    Event e{EventType::KeyUp};
    e.keyCode = keyCode;
    e.target = keyTarget();
    bubble(e, e.target);
  });
}

void Runtime::textInput(const std::string& utf8) {
  ++stirs_;
  dispatch([&] {
    TextField* field = stage_->focus();
    if (!field || !field->onStage() || utf8.empty()) return;
    const auto before = field->text();
    field->insertText(utf8);
    if (field->text() == before) return;
    Event c{EventType::Change};
    c.target = field;
    bubble(c, field);
  });
}

// ---- ownership ---------------------------------------------------------------------------------

void Runtime::releaseOwner(OwnerId owner) {
  timers_.releaseOwner(owner);
  tweens_.releaseOwner(owner);
  mixer_.releaseOwner(owner);
  http_.releaseOwner(owner);
  settings_.releaseOwner(owner);
  const auto it = listenedOn_.find(owner);
  if (it == listenedOn_.end()) return;
  const auto targets = std::move(it->second);
  listenedOn_.erase(it);
  for (const auto& weak : targets)
    if (auto target = weak.lock()) target->dropHandlersOwnedBy(owner);
}

void Runtime::releaseTree(DisplayObject& root) {
  walk(root, [&](DisplayObject& o) {
    releaseOwner(o.ownerId());
    if (stage_->dragged() == &o) stage_->drag_.target.reset();
    if (stage_->focus() == &o) stage_->setFocus(nullptr);
  });
}

// ---- key names ---------------------------------------------------------------------------------

int key::fromName(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const std::pair<const char*, int> names[] = {
      {"BACKSPACE", Backspace}, {"TAB", Tab},       {"ENTER", Enter},   {"RETURN", Enter},
      {"SHIFT", Shift},         {"CONTROL", Control}, {"ESCAPE", Escape}, {"SPACE", Space},
      {"PAGEUP", PageUp},       {"PAGEDOWN", PageDown}, {"END", End},   {"HOME", Home},
      {"LEFT", Left},           {"UP", Up},         {"RIGHT", Right},   {"DOWN", Down},
      {"DELETE", Delete}};
  for (auto& [text, code] : names)
    if (n == text) return code;
  if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0]))) return n[0];
  // A code: decimal digits only; one beyond an int is no key.
  int code = -1;
  const auto [end, error] = std::from_chars(n.data(), n.data() + n.size(), code);
  if (n.empty() || !std::isdigit(static_cast<unsigned char>(n[0])) || error != std::errc() ||
      end != n.data() + n.size())
    return -1;
  return code;
}

}  // namespace rt
