/*
 * Records vector drawings, places and hit-tests the objects of the display tree, runs their event
 * handlers, edits text and composes ARGB pixels. Drawing calls end in Graphics::add, whose running
 * bounds feed the container's bounds and hit tests. Positions are relative to the parent, so stage
 * coordinates come from climbing the parent chain and multiplying matrices. Adding a child unlinks
 * it from its old parent before linking it to the new one. Text fields count their caret in
 * characters and turn it into a byte offset for each edit.
 */
#include "runtime/display.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/clip.hpp"
#include "runtime/html.hpp"
#include "runtime/runtime.hpp"
#include "runtime/stage.hpp"
#include "runtime/utf8.hpp"

namespace rt {

// ---- Graphics ----------------------------------------------------------------------------------

namespace {
PathCommand command(PathCommand::Op op) {
  PathCommand c;
  c.op = op;
  return c;
}
}  // namespace

void Graphics::clear() {
  commands_.clear();
  bounds_ = {};
  strokeWidth_ = 0;
}

// Stores the command and grows the bounds by its points, each widened by half the stroke width in
// force at that moment. With width 4, a move to (10, 10) reaches 2 past the point on each side. A
// style set after its points does not widen them, so lineStyle has to come before the path.
void Graphics::add(PathCommand c) {
  auto grow = [&](double px, double py) {
    bounds_ = bounds_.united(Rect{px, py, 0, 0}.inflated(strokeWidth_ / 2));
  };
  switch (c.op) {
    case PathCommand::Op::Move:
    case PathCommand::Op::Line: grow(c.x, c.y); break;
    // Control points count too. A Bezier curve lies within the hull of its points, so the box may
    // be larger than the curve but never cuts it.
    case PathCommand::Op::Quad: grow(c.x1, c.y1); grow(c.x, c.y); break;
    case PathCommand::Op::Cubic: grow(c.x1, c.y1); grow(c.x2, c.y2); grow(c.x, c.y); break;
    case PathCommand::Op::StrokeStyle: strokeWidth_ = c.stroke.width; break;
    default: break;
  }
  commands_.push_back(std::move(c));
}

void Graphics::beginFill(std::uint32_t color, double alpha) {
  PathCommand c = command(PathCommand::Op::FillStyle);
  c.fill.kind = Fill::Kind::Solid;
  c.fill.color = color;
  c.fill.alpha = alpha;
  add(std::move(c));
}
void Graphics::beginGradientFill(Fill gradient) {
  PathCommand c = command(PathCommand::Op::FillStyle);
  c.fill = std::move(gradient);
  add(std::move(c));
}
void Graphics::lineStyle(double width, std::uint32_t color, double alpha) {
  PathCommand c = command(PathCommand::Op::StrokeStyle);
  c.stroke = {width, color, alpha};
  add(std::move(c));
}
void Graphics::endFill() { add(command(PathCommand::Op::EndFill)); }
void Graphics::moveTo(double x, double y) {
  PathCommand c = command(PathCommand::Op::Move);
  c.x = x, c.y = y;
  add(std::move(c));
}
void Graphics::lineTo(double x, double y) {
  PathCommand c = command(PathCommand::Op::Line);
  c.x = x, c.y = y;
  add(std::move(c));
}
void Graphics::curveTo(double cx, double cy, double x, double y) {
  PathCommand c = command(PathCommand::Op::Quad);
  c.x1 = cx, c.y1 = cy, c.x = x, c.y = y;
  add(std::move(c));
}
void Graphics::cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  PathCommand c = command(PathCommand::Op::Cubic);
  c.x1 = c1x, c.y1 = c1y, c.x2 = c2x, c.y2 = c2y, c.x = x, c.y = y;
  add(std::move(c));
}
void Graphics::closePath() { add(command(PathCommand::Op::Close)); }

void Graphics::drawRect(double x, double y, double w, double h) {
  moveTo(x, y);
  lineTo(x + w, y);
  lineTo(x + w, y + h);
  lineTo(x, y + h);
  closePath();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double radius) {
  // Corners may not overlap: a 40 by 10 box with radius 8 gets 5, which makes its short sides half
  // circles. Zero or negative sizes and radii fall to the plain rectangle.
  const double r = std::min({radius, w / 2, h / 2});
  if (r <= 0) return drawRect(x, y, w, h);
  const double k = 0.5522847498 * r;  // cubic approximation of a quarter circle
  moveTo(x + r, y);
  lineTo(x + w - r, y);
  cubicTo(x + w - r + k, y, x + w, y + r - k, x + w, y + r);
  lineTo(x + w, y + h - r);
  cubicTo(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h);
  lineTo(x + r, y + h);
  cubicTo(x + r - k, y + h, x, y + h - r + k, x, y + h - r);
  lineTo(x, y + r);
  cubicTo(x, y + r - k, x + r - k, y, x + r, y);
  closePath();
}

void Graphics::drawEllipse(double x, double y, double w, double h) {
  const double rx = w / 2, ry = h / 2, cx = x + rx, cy = y + ry;
  // Distance from each quarter's end points to its control points. These lie on the edges of the
  // given box, so the recorded bounds match that box, plus any stroke.
  const double kx = 0.5522847498 * rx, ky = 0.5522847498 * ry;
  moveTo(cx + rx, cy);
  cubicTo(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  cubicTo(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  cubicTo(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  cubicTo(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  closePath();
}

void Graphics::drawCircle(double cx, double cy, double r) { drawEllipse(cx - r, cy - r, 2 * r, 2 * r); }

Rect Graphics::bounds() const { return bounds_; }

// ---- ColorTransform ----------------------------------------------------------------------------

ColorTransform ColorTransform::tint(std::uint32_t color, double amount) {
  ColorTransform t;
  // Blends each channel toward the colour: old value times (1 - amount) plus colour times amount.
  // For 0xFF8000 and 0.5 the multipliers are 0.5 and the offsets 127.5, 64 and 0. The amount is
  // used as given, without a clamp.
  t.redMul = t.greenMul = t.blueMul = 1 - amount;
  t.redOff = ((color >> 16) & 0xFF) * amount;
  t.greenOff = ((color >> 8) & 0xFF) * amount;
  t.blueOff = (color & 0xFF) * amount;
  return t;
}

ColorTransform ColorTransform::brightness(double amount) {
  ColorTransform t;
  amount = std::clamp(amount, -1.0, 1.0);
  // Above zero the channels move toward white: 0.25 gives multiplier 0.75 and offset 63.75, so 255
  // stays 255 and 0 becomes 63.75. Below zero they shrink toward black, and -1 leaves multiplier
  // 0.
  if (amount > 0) {
    t.redMul = t.greenMul = t.blueMul = 1 - amount;
    t.redOff = t.greenOff = t.blueOff = 255 * amount;
  } else {
    t.redMul = t.greenMul = t.blueMul = 1 + amount;
  }
  return t;
}

// ---- DisplayObject -----------------------------------------------------------------------------

DisplayObject::DisplayObject() : owner_(newOwnerId()) {}

DisplayObject::~DisplayObject() {
  if (Runtime::exists()) Runtime::current().releaseOwner(owner_);
}

Clip* DisplayObject::movieRoot() {
  for (DisplayObject* o = this; o; o = o->parent_)
    if (o->movieRoot_) return dynamic_cast<Clip*>(o);
  return nullptr;
}

Stage* DisplayObject::stage() const {
  if (!onStage_) return nullptr;
  const DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return const_cast<Stage*>(dynamic_cast<const Stage*>(o));
}

Matrix DisplayObject::localMatrix() const {
  return Matrix::compose(x, y, scaleX, scaleY, rotation, skewX, skewY);
}

Matrix DisplayObject::stageMatrix() const {
  Matrix m = localMatrix();
  // The parent's matrix goes on the left, so a point passes through the object's own matrix first
  // and the outermost one last. Nothing is cached here, so the cost grows with the depth.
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

// Without shapeExact the point is tested against the object's bounds on the stage. With it, the
// point is mapped into the object's own space, so a rotated leaf is tested by its own box. A
// container tests the box of its drawing and then its descendants, not the outline of the path.
// The visible flag plays no part, which Button::pick relies on when its up look is hidden.
bool DisplayObject::hitTestPoint(double sx, double sy, bool shapeExact) const {
  if (!shapeExact) return stageBounds().contains({sx, sy});
  // The drawn shape: a leaf's own box in its space, or any descendant's.
  if (auto* c = dynamic_cast<const Container*>(this)) {
    if (!c->graphics().empty() &&
        c->graphics().bounds().contains(globalToLocal({sx, sy})))
      return true;
    for (auto& ch : c->children())
      if (ch->hitTestPoint(sx, sy, true)) return true;
    return false;
  }
  return localBounds().contains(globalToLocal({sx, sy}));
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  return stageBounds().overlaps(other.stageBounds());
}

void DisplayObject::on(EventType type, const std::string& key, Handler fn, OwnerId owner) {
  // Within one event type a key names one handler. Setting it again swaps the function and owner
  // in place, so it keeps its turn in the order, and returns before a frame handler is registered
  // again.
  auto& list = handlers_[type];
  for (auto& h : list)
    if (h.key == key) {
      h.fn = std::move(fn);
      h.owner = owner;
      return;
    }
  list.push_back({key, std::move(fn), owner});
  if (type == EventType::Frame && Runtime::exists())
    Runtime::current().registerFrameHandler(*this, key);
}

void DisplayObject::off(EventType type, const std::string& key) {
  auto it = handlers_.find(type);
  if (it == handlers_.end()) return;
  std::erase_if(it->second, [&](const HandlerEntry& h) { return h.key == key; });
}

bool DisplayObject::hasHandler(EventType type) const {
  auto it = handlers_.find(type);
  return it != handlers_.end() && !it->second.empty();
}

bool DisplayObject::hasHandler(EventType type, const std::string& key) const {
  auto it = handlers_.find(type);
  if (it == handlers_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const HandlerEntry& h) { return h.key == key; });
}

void DisplayObject::runHandlers(Event& e) {
  auto it = handlers_.find(e.type);
  if (it == handlers_.end()) return;
  // A handler may add or remove handlers and so move the list in memory; the copy keeps the loop
  // valid. One added during the run waits for the next event, and one replaced still runs its old
  // function this time.
  const std::vector<HandlerEntry> copy = it->second;
  for (const auto& h : copy) {
    if (!hasHandler(e.type, h.key)) continue;  // removed by an earlier handler
    e.currentTarget = this;
    h.fn(e);
  }
}

void DisplayObject::runHandler(Event& e, const std::string& key) {
  auto it = handlers_.find(e.type);
  if (it == handlers_.end()) return;
  for (const auto& h : it->second)
    if (h.key == key) {
      Handler fn = h.fn;  // the handler may replace or remove itself
      e.currentTarget = this;
      fn(e);
      // The loop must end here, because the handler may have changed the list it walks.
      return;
    }
}

void DisplayObject::dropHandlersOwnedBy(OwnerId owner) {
  for (auto& [type, list] : handlers_)
    std::erase_if(list, [&](const HandlerEntry& h) { return h.owner == owner; });
}

void DisplayObject::startDrag(bool lockCenter, std::optional<Rect> limits) {
  Stage* st = stage();
  if (!st) return;
  // A weak reference, so dragging does not keep the object alive. The object must be held by a
  // shared_ptr, or the target stays empty.
  st->drag_.target = weak_from_this();
  st->drag_.lockCenter = lockCenter;
  st->drag_.limits = limits;
  Point p = parent_ ? parent_->globalToLocal(st->pointer_) : st->pointer_;
  st->drag_.grabOffset = {x - p.x, y - p.y};
  if (lockCenter) {
    x = p.x;
    y = p.y;
  }
}

void DisplayObject::stopDrag() {
  if (!Runtime::exists()) return;
  // Asks the runtime for the stage, not stage(), so a drag also stops for an object that has
  // already left the tree. A drag of another object goes on.
  Stage& st = Runtime::current().stage();
  if (st.dragged() == this) st.drag_.target.reset();
}

std::optional<nlohmann::json> DisplayObject::exposedValue(const std::string& valueName) const {
  auto it = exposed_.find(valueName);
  if (it == exposed_.end()) return std::nullopt;
  // The stored function runs at each call, so the value is current. An unknown name gives nullopt,
  // which differs from a JSON null.
  return it->second();
}

DisplayObject* DisplayObject::pick(Point p) {
  if (!visible || !pointerEnabled) return nullptr;
  return localBounds().contains(globalToLocal(p)) ? this : nullptr;
}

void DisplayObject::setOnStage(bool on) { onStage_ = on; }

// ---- Container ---------------------------------------------------------------------------------

void Container::attach(std::shared_ptr<DisplayObject>& child) {
  if (Container* old = child->parent_) old->removeChild(*child);
  child->parent_ = this;
  if (onStage()) child->setOnStage(true);
}

DisplayObject& Container::addChild(std::shared_ptr<DisplayObject> child) {
  return addChildAt(std::move(child), Container::npos);
}

DisplayObject& Container::addChildAt(std::shared_ptr<DisplayObject> child, std::size_t index) {
  if (child->parent_ == this) {
    setChildIndex(*child, std::min(index, children_.size() - 1));
    return *child;
  }
  attach(child);
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), child);
  return *children_[index];
}

// Timeline children stay sorted by depth, with code-made ones passed over. Given depths 2 and 7, a
// new 4 goes between them and a new 8 right after 7. With no timeline child yet, the new one goes
// to the bottom.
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
  if (index >= children_.size()) return nullptr;
  // This copy owns the child once the list lets go of it, so the lines below can still use it.
  std::shared_ptr<DisplayObject> child = children_[index];
  children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(index));
  depths_.erase(child.get());
  child->parent_ = nullptr;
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
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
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

DisplayObject* Container::child(std::string_view childName) const {
  for (auto& c : children_)
    if (c->name == childName) return c.get();
  return nullptr;
}

DisplayObject* Container::find(std::string_view path) const {
  const Container* at = this;
  DisplayObject* found = nullptr;
  while (!path.empty()) {
    if (!at) return nullptr;
    auto dot = path.find('.');
    found = at->child(path.substr(0, dot));
    if (!found) return nullptr;
    at = dynamic_cast<Container*>(found);
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  }
  return found;
}

Rect Container::localBounds() const {
  Rect r = graphics_.bounds();
  for (auto& c : children_) {
    if (c.get() == mask.get()) continue;
    r = r.united(c->localMatrix().apply(c->localBounds()));
  }
  return r;
}

// The point stays in stage coordinates throughout; each object maps it into its own space.
// Children are tried from the top down and the first hit ends the search. With pointerChildren off
// the container answers in the child's place, or nobody does if pointerEnabled is off too.
DisplayObject* Container::pick(Point p) {
  if (!visible) return nullptr;
  if (mask && !mask->hitTestPoint(p.x, p.y, true)) return nullptr;
  for (std::size_t i = children_.size(); i-- > 0;) {
    DisplayObject* c = children_[i].get();
    if (c == mask.get()) continue;
    if (DisplayObject* hit = c->pick(p)) return pointerChildren ? hit : (pointerEnabled ? this : nullptr);
  }
  if (pointerEnabled && !graphics_.empty() && graphics_.bounds().contains(globalToLocal(p)))
    return this;
  return nullptr;
}

void Container::setOnStage(bool on) {
  DisplayObject::setOnStage(on);
  for (auto& c : children_) c->setOnStage(on);
}

// ---- TextField ---------------------------------------------------------------------------------

namespace {
std::size_t countChars(const std::string& s) {
  std::size_t n = 0;
  // Steps from lead byte to lead byte, so a last character that is cut short still counts as one.
  for (std::size_t i = 0; i < s.size(); i += utf8CharLength(static_cast<unsigned char>(s[i]))) ++n;
  return n;
}
}  // namespace

TextField::TextField(double width, double height) : boxWidth(width), boxHeight(height) {}

void TextField::setText(std::string utf8) {
  text_ = std::move(utf8);
  html_.clear();
  isHtml_ = false;
  // The new text may be shorter, and later edits need the caret to be no greater than length().
  caret_ = std::min(caret_, length());
}

void TextField::setHtmlText(std::string html) {
  html_ = std::move(html);
  isHtml_ = true;
  text_ = htmlToPlainText(html_);
  caret_ = std::min(caret_, length());
}

void TextField::appendText(const std::string& utf8) {
  if (isHtml_) {
    // Appending to HTML falls back to plain text, and the formatting is dropped.
    setText(text_ + utf8);
  } else {
    text_ += utf8;
  }
}

std::size_t TextField::length() const { return countChars(text_); }

// In "año" the second letter takes two bytes, so character 2 starts at byte 3. An index past the
// end gives the size, and the final min covers a last character whose bytes are cut short.
std::size_t TextField::byteOffset(std::size_t charIndex) const {
  std::size_t i = 0;
  for (std::size_t n = 0; n < charIndex && i < text_.size(); ++n)
    i += utf8CharLength(static_cast<unsigned char>(text_[i]));
  return std::min(i, text_.size());
}

void TextField::setCaret(std::size_t index) { caret_ = std::min(index, length()); }

void TextField::insertText(const std::string& utf8) {
  if (isHtml_) setText(text_);
  std::string add = utf8;
  if (!multiline) std::erase_if(add, [](char c) { return c == '\n' || c == '\r'; });
  if (maxChars > 0) {
    // Text set by code may already exceed maxChars, and the unsigned difference would wrap, so
    // room is then 0. With maxChars 5 and three characters present, "abcd" is cut to "ab". The cut
    // falls between characters, not inside one.
    std::size_t room = maxChars > length() ? maxChars - length() : 0;
    std::size_t bytes = 0;
    for (std::size_t n = 0; n < room && bytes < add.size(); ++n)
      bytes += utf8CharLength(static_cast<unsigned char>(add[bytes]));
    add.resize(std::min(bytes, add.size()));
  }
  text_.insert(byteOffset(caret_), add);
  caret_ += countChars(add);
}

void TextField::backspace() {
  if (caret_ == 0) return;
  std::size_t from = byteOffset(caret_ - 1), to = byteOffset(caret_);
  text_.erase(from, to - from);
  --caret_;
}

void TextField::deleteForward() {
  if (caret_ >= length()) return;
  std::size_t from = byteOffset(caret_), to = byteOffset(caret_ + 1);
  text_.erase(from, to - from);
}

void TextField::moveCaret(int delta) {
  // Signed, so that moving left past the start gives a negative number to clamp: caret 2 and delta
  // -5 end at 0.
  long next = static_cast<long>(caret_) + delta;
  caret_ = static_cast<std::size_t>(std::clamp<long>(next, 0, static_cast<long>(length())));
}

void TextField::caretHome() { caret_ = 0; }
void TextField::caretEnd() { caret_ = length(); }

// One bullet for each character, not each byte, so a caret position in characters fits both
// strings. With password on, offsets from byteOffset fit text_ alone.
std::string TextField::displayText() const {
  if (!password) return text_;
  std::string out;
  for (std::size_t n = length(); n > 0; --n) out += "\u2022";
  return out;
}

bool TextField::focused() const {
  Stage* st = stage();
  return st && st->focus() == this;
}

// ---- BitmapData --------------------------------------------------------------------------------

BitmapData::BitmapData(int width, int height, std::uint32_t fill)
    : w_(std::max(0, width)), h_(std::max(0, height)),
      px_(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), fill) {}

std::uint32_t BitmapData::pixel(int x, int y) const {
  // Outside reads give 0, transparent black, so copyPixels treats the area outside an alpha source
  // as fully transparent.
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  return px_[static_cast<std::size_t>(y) * w_ + x];
}

void BitmapData::setPixel(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  px_[static_cast<std::size_t>(y) * w_ + x] = argb;
  ++version_;
}

void BitmapData::fillRect(int x, int y, int w, int h, std::uint32_t argb) {
  // Clips the rectangle to the bitmap: x -2 with w 5 fills columns 0 to 2.
  for (int j = std::max(0, y); j < std::min(h_, y + h); ++j)
    for (int i = std::max(0, x); i < std::min(w_, x + w); ++i)
      px_[static_cast<std::size_t>(j) * w_ + i] = argb;
  ++version_;
}

namespace {
// Lays src over dst with colours not premultiplied. 0x80FF0000 over opaque 0xFF0000FF gives
// 0xFF80007F: source alpha is about 0.502, so red comes to 128 and blue to 127.
std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  const double sa = (src >> 24) / 255.0, da = (dst >> 24) / 255.0;
  const double oa = sa + da * (1 - sa);
  // Both are fully transparent, and the division below would be by zero.
  if (oa <= 0) return 0;
  auto ch = [&](int shift) {
    const double s = ((src >> shift) & 0xFF), d = ((dst >> shift) & 0xFF);
    return static_cast<std::uint32_t>(std::lround((s * sa + d * da * (1 - sa)) / oa)) & 0xFF;
  };
  return (static_cast<std::uint32_t>(std::lround(oa * 255)) << 24) | (ch(16) << 16) |
         (ch(8) << 8) | ch(0);
}
}  // namespace

void BitmapData::copyPixels(const BitmapData& src, int sx, int sy, int w, int h, int dx, int dy,
                            const BitmapData* alphaSource, int ax, int ay, bool mergeAlpha) {
  for (int j = 0; j < h; ++j) {
    for (int i = 0; i < w; ++i) {
      const int srcX = sx + i, srcY = sy + j, dstX = dx + i, dstY = dy + j;
      if (srcX < 0 || srcY < 0 || srcX >= src.w_ || srcY >= src.h_) continue;
      if (dstX < 0 || dstY < 0 || dstX >= w_ || dstY >= h_) continue;
      std::uint32_t p = src.pixel(srcX, srcY);
      if (alphaSource) {
        // The two alphas multiply as fractions of 255: 128 with 128 gives 64.
        const std::uint32_t a = ((p >> 24) * (alphaSource->pixel(ax + i, ay + j) >> 24)) / 255;
        p = (a << 24) | (p & 0xFFFFFF);
      }
      std::uint32_t& d = px_[static_cast<std::size_t>(dstY) * w_ + dstX];
      // Without mergeAlpha the pixel replaces the old one, alpha included, so transparent source
      // pixels clear what was there.
      d = mergeAlpha ? over(p, d) : p;
    }
  }
  ++version_;
}

Rect Bitmap::localBounds() const {
  if (!data) return {};
  return {0, 0, static_cast<double>(data->width()), static_cast<double>(data->height())};
}

// ---- Button ------------------------------------------------------------------------------------

Button::Button(std::shared_ptr<DisplayObject> up, std::shared_ptr<DisplayObject> over,
               std::shared_ptr<DisplayObject> down)
    : looks_{up, over ? over : up, down ? down : (over ? over : up)} {
  buttonMode = true;
  pointerChildren = false;
  // A missing look falls back to another, so one object can fill several slots; the parent test
  // adds it only once.
  for (int i = 0; i < 3; ++i)
    if (looks_[i] && looks_[i]->parent() != this) addChild(looks_[i]);
  setState(State::Up);
}

void Button::setState(State s) {
  state_ = s;
  // Hide the looks first, then show one: with a shared look, hiding after showing would leave
  // nothing visible.
  for (int i = 0; i < 3; ++i)
    if (looks_[i]) looks_[i]->visible = false;
  if (auto& l = looks_[static_cast<int>(s)]) l->visible = true;
}

DisplayObject* Button::pick(Point p) {
  if (!visible || !pointerEnabled || !enabled) return nullptr;
  // Hit by its up look's area, whichever look shows.
  const DisplayObject* area = looks_[0].get();
  if (!area) return nullptr;
  return area->hitTestPoint(p.x, p.y, true) ? this : nullptr;
}

}  // namespace rt
