#include "runtime/render/renderer.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "runtime/render/bitmaps.hpp"
#include "runtime/render/cairo_util.hpp"
#include "runtime/render/effects.hpp"
#include "runtime/render/fingerprint.hpp"
#include "runtime/render/text.hpp"
#include "runtime/render/vector.hpp"
#include "runtime/runtime.hpp"
#include "runtime/stage.hpp"

namespace rt {

using namespace render;

namespace {

// What was not drawn for this long is let go; the clean-ups come often, so that the pictures
// of a screen gone by do not stay long beside those of the next.
constexpr std::uint64_t kKeepFrames = 120;
constexpr std::uint64_t kSweepEvery = 24;  // frames between cache clean-ups
constexpr double kFringe = 2;                  // px of antialiasing around a group's drawing

cairo_antialias_t antialiasFor(RenderQuality q) {
  switch (q) {
    case RenderQuality::Low: return CAIRO_ANTIALIAS_NONE;
    case RenderQuality::Medium: return CAIRO_ANTIALIAS_FAST;
    case RenderQuality::High: return CAIRO_ANTIALIAS_GOOD;
    case RenderQuality::Best: return CAIRO_ANTIALIAS_BEST;
  }
  return CAIRO_ANTIALIAS_GOOD;
}

Rect intersect(const Rect& a, const Rect& b) {
  if (a.empty() || b.empty()) return {};
  const Rect r = Rect::fromEdges(std::max(a.x, b.x), std::max(a.y, b.y),
                                 std::min(a.right(), b.right()), std::min(a.bottom(), b.bottom()));
  return r.w > 0 && r.h > 0 ? r : Rect{};
}

struct PixelBox {
  int x0, y0, x1, y1;
  bool operator==(const PixelBox&) const = default;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  bool overlaps(const PixelBox& o) const {
    return !empty() && !o.empty() && x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1;
  }
  PixelBox within(const PixelBox& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  PixelBox united(const PixelBox& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  long long area() const { return empty() ? 0 : static_cast<long long>(x1 - x0) * (y1 - y0); }
};
constexpr PixelBox kNoPixels{0, 0, 0, 0};

struct PatternDeleter {
  void operator()(cairo_pattern_t* p) const { cairo_pattern_destroy(p); }
};
using PatternPtr = std::unique_ptr<cairo_pattern_t, PatternDeleter>;

// The whole pixels covering r within a w x h image; false if none. Non-finite edges reach the
// image's edge.
bool pixelBox(const Rect& r, int w, int h, PixelBox& out) {
  if (r.empty()) return false;
  const auto lo = [](double v, int limit) {
    return std::isfinite(v) ? static_cast<int>(std::clamp(std::floor(v), 0.0, double(limit))) : 0;
  };
  const auto hi = [](double v, int limit) {
    return std::isfinite(v) ? static_cast<int>(std::clamp(std::ceil(v), 0.0, double(limit)))
                            : limit;
  };
  out = {lo(r.x, w), lo(r.y, h), hi(r.right(), w), hi(r.bottom(), h)};
  return out.x1 > out.x0 && out.y1 > out.y0;
}

// The pixels of the local box r in a space drawn at m when its edges fall on whole pixels there,
// so that a picture filling r paints those pixels whole and no others; false otherwise.
bool onWholePixels(const Rect& r, const Matrix& m, int w, int h, PixelBox& out) {
  Rect s;
  return render::onWholePixels(r, m, s) && pixelBox(s, w, h, out);
}

// Joins the boxes that overlap, or lie so near each other that one box around both costs about
// what two do, then the nearest until at most `most` are left.
void joinBoxes(std::vector<PixelBox>& boxes, std::size_t most) {
  constexpr long long kNear = 64 * 64;  // px of a box's cost in walking the tree once more
  const auto extra = [](const PixelBox& a, const PixelBox& b) {
    return a.united(b).area() - a.area() - b.area();
  };
  for (bool joined = true; joined;) {
    joined = false;
    for (std::size_t i = 0; i < boxes.size() && !joined; ++i)
      for (std::size_t j = i + 1; j < boxes.size() && !joined; ++j)
        if (boxes[i].overlaps(boxes[j]) || extra(boxes[i], boxes[j]) <= kNear) {
          boxes[i] = boxes[i].united(boxes[j]);
          boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
          joined = true;
        }
  }
  while (boxes.size() > most) {
    std::size_t bi = 0, bj = 1;
    for (std::size_t i = 0; i < boxes.size(); ++i)
      for (std::size_t j = i + 1; j < boxes.size(); ++j)
        if (extra(boxes[i], boxes[j]) < extra(boxes[bi], boxes[bj])) bi = i, bj = j;
    boxes[bi] = boxes[bi].united(boxes[bj]);
    boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

}  // namespace

struct Renderer::Impl {
  Impl(int width, int height)
      : w(std::max(1, width)), h(std::max(1, height)),
        surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h)),
        vectors(Rect{0, 0, double(w), double(h)}) {}

  void render(Stage& stage, RenderQuality q);

  void collectMasks(const DisplayObject& o);
  bool isMask(const DisplayObject& o) const {
    return std::binary_search(masks.begin(), masks.end(), &o);
  }
  bool foldsAlpha(const DisplayObject& o) const;
  // What the object paints, in stage space: within its mask's, unless `throughMasks` is off (for
  // a mask itself, which is drawn whatever its own mask, and everything within it).
  Rect paintedBounds(const DisplayObject& o, const Matrix& m, bool throughMasks = true) const;

  bool drawnAsGroup(const DisplayObject& o) const;
  bool outsideVisible(const DisplayObject& o, const Matrix& m) const;
  PixelBox listDrawn(const DisplayObject& o, const Matrix& parent);
  PixelBox noteDrawn(const DisplayObject& o, std::uint64_t picture, const Matrix& m,
                     const Rect& area, const PixelBox& cover = kNoPixels);
  bool findDamage(std::vector<PixelBox>& damage);
  void drawDamaged(Stage& stage, const PixelBox& damage);
  bool blurs(const DisplayObject& o) const;
  PixelBox coverOf(const DisplayObject& o, const Matrix& m);
  bool opaqueBaseOf(const Graphics& g, const Matrix& m, PixelBox& box) const;
  bool rectMask(const DisplayObject& mask, PixelBox& box) const;
  bool throughWindow(const Container& c, const Matrix& m, PixelBox& window);
  void drawPart(Stage& stage, const PixelBox& part, std::size_t from);
  bool outsidePart(const DisplayObject& container) const;
  bool hidden(const DisplayObject& o) const;

  void drawObject(const DisplayObject& o, const Matrix& parent);
  void drawBody(const DisplayObject& o, const Matrix& m, double alpha);
  void drawGroup(const DisplayObject& o, const Matrix& m);
  cairo_pattern_t* keptGroup(const DisplayObject& o, const Matrix& m, const PixelBox& box,
                             std::uint64_t& picture);
  void sweepKeptGroups();

  int w, h;
  SurfacePtr surface;
  VectorCache vectors;
  TextPainter text;
  BitmapCache bitmaps;
  FilterPass filters;
  std::vector<const DisplayObject*> masks;  // sorted: objects drawn only as another's mask
  std::uint64_t masksDigest = 0;            // of `masks`, which decide what a subtree draws
  const TextField* focus = nullptr;         // whose caret shows

  // The finished group of an object with filters or a colour transform (its pixels changed,
  // not yet composited), kept while it would come out the same: blurring a shadow again on
  // every frame would be most of the frame's cost.
  struct KeptGroup {
    std::uint64_t picture = 0;  // pictureFingerprint, with the masks and the quality
    Matrix m;
    PixelBox box{};
    PatternPtr pattern;
    std::uint64_t lastUsed = 0;
  };
  std::unordered_map<OwnerId, KeptGroup> keptGroups;

  // What a frame drew, piece by piece in drawing order: whatever draws itself as one piece (a
  // group, a leaf, a container's own picture), with a digest of how and where, and its box.
  struct Piece {
    std::uint64_t digest;
    PixelBox box;
    std::size_t order = 0;  // in drawing order
  };
  std::unordered_map<OwnerId, Piece> pieces, lastPieces;
  OwnerId lastPieceOwner = kNoOwner;  // while listing: the one before, so that order counts
  // The pixels that a piece paints opaque whatever lies below it (see coverOf): what an earlier
  // piece would draw there is hidden. Within the one that hides the most in a box of what
  // changed, that box is drawn only from that piece on (`drawFrom`, in drawing order).
  struct Cover {
    std::size_t order;
    PixelBox box;
  };
  std::vector<Cover> covers;
  std::size_t drawFrom = 0;
  // Masked containers drawn straight through their window this frame (see throughWindow), and
  // while listing, the window that the pieces listed are seen through.
  std::unordered_map<OwnerId, PixelBox> windows;
  PixelBox window{0, 0, 0, 0};
  // What each container that is not a piece of its own draws, in all: a part of the frame
  // that does not reach it does not walk into it.
  std::unordered_map<OwnerId, PixelBox> spans;
  PixelBox part{0, 0, 0, 0};  // the part being drawn
  bool haveLastFrame = false;
  std::uint64_t lastFrameDigest = 0;  // the quality and the masks of the last frame
  PixelBox drawnBox{0, 0, 0, 0};      // around all that the last render drew
  Rect visible;                       // the part being drawn now
  cairo_t* cr = nullptr;                    // while a frame is drawn
  RenderQuality quality = RenderQuality::High;
  std::uint64_t frame = 0;
  int maskDepth = 0;
};

std::size_t Renderer::caretIndexAt(const TextField& field, Point local) {
  return impl_->text.caretIndexAt(field, local, impl_->frame);
}

void Renderer::Impl::render(Stage& stage, RenderQuality q) {
  ++frame;
  quality = q;
  masks.clear();
  collectMasks(stage);
  std::sort(masks.begin(), masks.end());
  masksDigest = masks.size();
  for (const DisplayObject* mask : masks)
    masksDigest = masksDigest * 0x9E3779B97F4A7C15ull + reinterpret_cast<std::uintptr_t>(mask);
  focus = stage.focus();

  std::swap(pieces, lastPieces);
  pieces.clear();
  covers.clear();
  windows.clear();
  spans.clear();
  window = {0, 0, w, h};
  lastPieceOwner = kNoOwner;
  listDrawn(stage, Matrix{});
  std::vector<PixelBox> damage;
  if (!findDamage(damage)) {
    drawnBox = {0, 0, 0, 0};
    return;
  }
  drawnBox = kNoPixels;
  for (const PixelBox& d : damage) drawnBox = drawnBox.united(d);

  // A fresh context each frame: no state, or error, carries over from the last one.
  cr = cairo_create(surface.get());
  cairo_set_antialias(cr, antialiasFor(q));
  for (const PixelBox& d : damage) drawDamaged(stage, d);
  cairo_destroy(cr);
  cr = nullptr;
  cairo_surface_flush(surface.get());

  if (frame % kSweepEvery == 0) {
    vectors.sweep(frame, kKeepFrames);
    text.sweep(frame, kKeepFrames);
    bitmaps.sweep(frame, kKeepFrames);
    sweepKeptGroups();
  }
}

// Draws the frame again within one box of what changed. Where a cover lies, only what is drawn
// from its piece on; around it, everything. The cover taken is the one that hides the most of
// what would be drawn. Each part is drawn within a rectangle of its own: a clip of more than one
// rectangle would lay out antialiased edges differently.
void Renderer::Impl::drawDamaged(Stage& stage, const PixelBox& damage) {
  PixelBox in = kNoPixels;
  std::size_t from = 0;
  long long hiddenMost = 0;
  for (const Cover& c : covers) {
    const PixelBox b = c.box.within(damage);
    if (b.empty()) continue;
    long long hides = 0;
    for (const auto& [owner, piece] : pieces)
      if (piece.order < c.order) hides += piece.box.within(b).area();
    if (hides > hiddenMost) hiddenMost = hides, in = b, from = c.order;
  }
  if (in.empty()) return drawPart(stage, damage, 0);
  drawPart(stage, {damage.x0, damage.y0, damage.x1, in.y0}, 0);
  drawPart(stage, {damage.x0, in.y1, damage.x1, damage.y1}, 0);
  drawPart(stage, {damage.x0, in.y0, in.x0, in.y1}, 0);
  drawPart(stage, {in.x1, in.y0, damage.x1, in.y1}, 0);
  drawPart(stage, in, from);
}

// Draws the part of the frame within `box`, from the piece `from` on in drawing order.
void Renderer::Impl::drawPart(Stage& stage, const PixelBox& box, std::size_t from) {
  if (box.empty()) return;
  part = box;
  cairo_save(cr);
  cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  cairo_clip(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  visible = Rect::fromEdges(box.x0, box.y0, box.x1, box.y1);
  drawFrom = from;
  drawObject(stage, Matrix{});
  drawFrom = 0;
  cairo_restore(cr);
}

// Whether nothing that a container draws reaches the part being drawn.
bool Renderer::Impl::outsidePart(const DisplayObject& container) const {
  const auto it = spans.find(container.ownerId());
  return it != spans.end() && !it->second.overlaps(part);
}

// Whether `o` is a piece that the part being drawn leaves out, hidden there by a later one.
bool Renderer::Impl::hidden(const DisplayObject& o) const {
  if (drawFrom == 0) return false;
  const auto it = pieces.find(o.ownerId());
  return it != pieces.end() && it->second.order < drawFrom;  // else drawn within a group
}

// Lists the pieces the frame draws, visiting the tree as drawObject does; returns what they
// cover in all.
PixelBox Renderer::Impl::listDrawn(const DisplayObject& o, const Matrix& parent) {
  if (!o.visible || !(o.alpha > 0) || isMask(o)) return kNoPixels;
  const Matrix m = parent * o.localMatrix();
  if (!drawable(m)) return kNoPixels;
  const auto* c = o.as<Container>();
  PixelBox span = kNoPixels;
  if (drawnAsGroup(o)) {
    PixelBox through;
    if (!c || !throughWindow(*c, m, through))
      return noteDrawn(o, pictureFingerprint(o, focus), m, paintedBounds(o, m), coverOf(o, m));
    windows[o.ownerId()] = through;
    const PixelBox outer = window;
    window = window.within(through);
    for (const auto& child : c->children()) span = span.united(listDrawn(*child, m));
    window = outer;
  } else if (c) {
    const Graphics& g = c->graphics();
    PixelBox cover = kNoPixels;
    if (o.alpha >= 1) opaqueBaseOf(g, m, cover);
    if (!g.empty())
      span = noteDrawn(o, g.version(), m, m.apply(g.bounds()).inflated(kFringe), cover);
    for (const auto& child : c->children()) span = span.united(listDrawn(*child, m));
  } else {
    return noteDrawn(o, pictureFingerprint(o, focus), m, paintedBounds(o, m), coverOf(o, m));
  }
  spans[o.ownerId()] = span;
  return span;
}

PixelBox Renderer::Impl::noteDrawn(const DisplayObject& o, std::uint64_t picture,
                                   const Matrix& m, const Rect& area, const PixelBox& cover) {
  PixelBox box{0, 0, 0, 0};
  if (pixelBox(area, w, h, box)) box = box.within(window);
  std::uint64_t d = picture;
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty, double(o.alpha), double(lastPieceOwner),
                   double(window.x0), double(window.y0), double(window.x1), double(window.y1)})
    d = (d ^ std::bit_cast<std::uint64_t>(v)) * 0x9E3779B97F4A7C15ull + (d >> 29);
  const std::size_t order = pieces.size();
  pieces[o.ownerId()] = {d, box, order};
  if (const PixelBox seen = cover.within(window); !seen.empty()) covers.push_back({order, seen});
  lastPieceOwner = o.ownerId();
  return box;
}

// The pixels that `o`, drawn at m, paints opaque whatever lies below it, so that what is drawn
// before it there does not show: an opaque bitmap unscaled on whole pixels, or a picture on an
// opaque rectangle with its edges on whole pixels, or in a container the largest of its
// children's, within its mask if that is such a rectangle. None where its alpha, colour
// transform or filters may let something below show through.
PixelBox Renderer::Impl::coverOf(const DisplayObject& o, const Matrix& m) {
  if (!o.visible || !(o.alpha >= 1) || isMask(o) || !drawable(m) ||
      !o.colorTransform.identity() || !o.filters.empty())
    return kNoPixels;
  PixelBox best = kNoPixels;
  const auto consider = [&](const PixelBox& b) {
    if (b.area() > best.area()) best = b;
  };
  PixelBox b;
  if (const auto* bitmap = o.as<Bitmap>()) {
    if (m.a == 1 && m.d == 1 && onWholePixels(o.localBounds(), m, w, h, b) &&
        bitmaps.opaque(bitmap->data, frame))
      consider(b);
  } else if (const auto* s = o.as<Shape>()) {
    if (opaqueBaseOf(s->graphics(), m, b)) consider(b);
  } else if (const auto* c = o.as<Container>()) {
    if (opaqueBaseOf(c->graphics(), m, b)) consider(b);
    for (const auto& child : c->children()) consider(coverOf(*child, m * child->localMatrix()));
  }
  if (o.mask) {
    PixelBox through;
    if (!rectMask(*o.mask, through)) return kNoPixels;
    best = best.within(through);
  }
  return best.empty() ? kNoPixels : best;
}

// Whether the picture paints the pixels of `box` opaque whatever lies below (see opaqueBase).
bool Renderer::Impl::opaqueBaseOf(const Graphics& g, const Matrix& m, PixelBox& box) const {
  Rect base;
  return opaqueBase(g, m, Rect{0, 0, double(w), double(h)}, base) && pixelBox(base, w, h, box);
}

// Whether the mask draws nothing but a filled rectangle with its edges on whole pixels, which
// lets every pixel of `box` through whole and nothing else.
bool Renderer::Impl::rectMask(const DisplayObject& mask, PixelBox& box) const {
  const Graphics* g = nullptr;
  if (const auto* s = mask.as<Shape>()) g = &s->graphics();
  else if (const auto* c = mask.as<Container>(); c && c->children().empty()) g = &c->graphics();
  Rect rect;
  return g && opaqueRect(*g, rect) && onWholePixels(rect, mask.stageMatrix(), w, h, box);
}

// Whether a container that is drawn as a group only for its mask may instead be drawn straight
// through the mask's window, each of its pieces on its own, with the same pixels: the mask lets
// a rectangle of whole pixels through, as a clip would, and within it one child paints opaque
// under all that the others draw there. (Elsewhere the others' paints over one another would
// round a little differently in a group of their own than over what lies below.)
bool Renderer::Impl::throughWindow(const Container& c, const Matrix& m, PixelBox& through) {
  if (!(c.alpha >= 1) || !c.colorTransform.identity() || !c.filters.empty() || !c.mask ||
      !c.graphics().empty() || !rectMask(*c.mask, through))
    return false;
  const DisplayObject* under = nullptr;
  PixelBox cover = kNoPixels;
  for (const auto& child : c.children()) {
    const PixelBox b = coverOf(*child, m * child->localMatrix()).within(through);
    if (b.area() > cover.area()) cover = b, under = child.get();
  }
  if (!under) return false;
  for (const auto& child : c.children()) {
    if (child.get() == under || !child->visible || isMask(*child)) continue;
    const Matrix cm = m * child->localMatrix();
    PixelBox b;
    if (!drawable(cm) || !pixelBox(paintedBounds(*child, cm), w, h, b)) continue;
    b = b.within(through);
    if (!b.empty() && !(b.within(cover) == b)) return false;
  }
  return true;
}

// Whether the object, or anything it holds that is drawn, has filters (each blurs).
bool Renderer::Impl::blurs(const DisplayObject& o) const {
  if (!o.filters.empty()) return true;
  if (const auto* c = o.as<Container>())
    for (const auto& child : c->children())
      if (child->visible && !isMask(*child) && blurs(*child)) return true;
  return false;
}

// The boxes around every piece that changed, came or went, where it was and where it is, joined
// where they lie close; false when there is none. The first frame, and one after a change of
// quality or of the masks, is drawn whole.
bool Renderer::Impl::findDamage(std::vector<PixelBox>& damage) {
  constexpr std::size_t kMostBoxes = 8;  // each walks the tree once more
  const std::uint64_t frameDigest = masksDigest * 31 + static_cast<int>(quality);
  const bool whole = !haveLastFrame || frameDigest != lastFrameDigest;
  haveLastFrame = true;
  lastFrameDigest = frameDigest;
  if (whole) {
    damage = {{0, 0, w, h}};
    return true;
  }
  const auto include = [&](const PixelBox& b) {
    if (!b.empty()) damage.push_back(b);
  };
  for (const auto& [owner, piece] : pieces) {
    const auto it = lastPieces.find(owner);
    if (it != lastPieces.end() && it->second.digest == piece.digest) continue;
    include(piece.box);
    if (it != lastPieces.end()) include(it->second.box);
  }
  for (const auto& [owner, piece] : lastPieces)
    if (!pieces.contains(owner)) include(piece.box);
  joinBoxes(damage, kMostBoxes);
  return !damage.empty();
}

void Renderer::Impl::sweepKeptGroups() {
  std::erase_if(keptGroups, [this](const auto& entry) {
    return entry.second.lastUsed + kKeepFrames < frame;
  });
}

// The kept group of `o` if it still stands, placed where `o` is now, else null with `picture`
// set for keeping the new one. A group drawn again after a move by whole pixels would come out
// the same pixels moved (the blur included), so it stands then too, unless the stage's edge cut
// it differently.
cairo_pattern_t* Renderer::Impl::keptGroup(const DisplayObject& o, const Matrix& m,
                                           const PixelBox& box, std::uint64_t& picture) {
  picture = pictureFingerprint(o, focus) ^ (masksDigest * 31 + static_cast<int>(quality));
  const auto it = keptGroups.find(o.ownerId());
  if (it == keptGroups.end()) return nullptr;
  KeptGroup& kept = it->second;
  const double dx = m.tx - kept.m.tx, dy = m.ty - kept.m.ty;
  if (kept.picture != picture || kept.m.a != m.a || kept.m.b != m.b || kept.m.c != m.c ||
      kept.m.d != m.d || dx != std::floor(dx) || dy != std::floor(dy) ||
      std::abs(dx) > w || std::abs(dy) > h)
    return nullptr;
  const int ix = static_cast<int>(dx), iy = static_cast<int>(dy);
  if (!(box == PixelBox{kept.box.x0 + ix, kept.box.y0 + iy, kept.box.x1 + ix, kept.box.y1 + iy}))
    return nullptr;
  cairo_matrix_t shift;
  cairo_matrix_init_translate(&shift, -dx, -dy);
  cairo_pattern_set_matrix(kept.pattern.get(), &shift);
  kept.lastUsed = frame;
  return kept.pattern.get();
}

void Renderer::Impl::collectMasks(const DisplayObject& o) {
  if (o.mask) masks.push_back(o.mask.get());
  if (const auto* c = o.as<Container>())
    for (const auto& child : c->children()) collectMasks(*child);
}

bool Renderer::Impl::foldsAlpha(const DisplayObject& o) const {
  if (o.as<Bitmap>()) return true;
  if (const auto* s = o.as<Shape>()) return paintOperations(s->graphics()) <= 1;
  if (const auto* c = o.as<Container>())
    return c->children().empty() && paintOperations(c->graphics()) <= 1;
  return false;
}

Rect Renderer::Impl::paintedBounds(const DisplayObject& o, const Matrix& m,
                                   bool throughMasks) const {
  Rect r;
  if (const auto* s = o.as<Shape>()) {
    r = m.apply(s->graphics().bounds());
  } else if (const auto* c = o.as<Container>()) {
    if (!c->graphics().empty()) r = m.apply(c->graphics().bounds());
    for (const auto& child : c->children()) {
      if (!child->visible || isMask(*child)) continue;
      const Matrix cm = m * child->localMatrix();
      if (drawable(cm)) r = r.united(paintedBounds(*child, cm, throughMasks));
    }
  } else {
    r = m.apply(o.localBounds());  // text boxes and bitmaps
  }
  double reach = 0;
  for (const Filter& f : o.filters) reach = std::max(reach, filterReach(f));
  r = r.inflated(reach + kFringe);
  if (throughMasks && o.mask) {
    const Matrix mm = o.mask->stageMatrix();
    if (drawable(mm)) r = intersect(r, paintedBounds(*o.mask, mm, false));
  }
  return r;
}

// Whether a text box or picture lies wholly outside the part being drawn, where cairo would
// clip all of it away after laying it out.
bool Renderer::Impl::outsideVisible(const DisplayObject& o, const Matrix& m) const {
  const Rect r = m.apply(o.localBounds()).inflated(kFringe);
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h) &&
         !r.overlaps(visible);
}

bool Renderer::Impl::drawnAsGroup(const DisplayObject& o) const {
  return !o.colorTransform.identity() || !o.filters.empty() || o.mask ||
         (o.alpha < 1 && !foldsAlpha(o));
}

void Renderer::Impl::drawObject(const DisplayObject& o, const Matrix& parent) {
  if (!o.visible || !(o.alpha > 0) || isMask(o)) return;
  const Matrix m = parent * o.localMatrix();
  if (!drawable(m)) return;
  const auto* container = o.as<Container>();
  if (container && outsidePart(o)) return;
  if (const auto it = windows.find(o.ownerId()); it != windows.end()) {
    const PixelBox& b = it->second;
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0);
    cairo_clip(cr);
    for (const auto& child : container->children()) drawObject(*child, m);
    cairo_restore(cr);
    return;
  }
  if (container && !drawnAsGroup(o)) {
    // Its own picture is a piece, and each child is one or more.
    if (!hidden(o))
      vectors.paint(cr, o, container->graphics(), m, std::min<double>(1.0, o.alpha), visible, frame);
    for (const auto& child : container->children()) drawObject(*child, m);
    return;
  }
  if (hidden(o)) return;
  if (drawnAsGroup(o))
    drawGroup(o, m);
  else
    drawBody(o, m, std::min<double>(1.0, o.alpha));
}

void Renderer::Impl::drawBody(const DisplayObject& o, const Matrix& m, double alpha) {
  if (const auto* s = o.as<Shape>()) {
    vectors.paint(cr, o, s->graphics(), m, alpha, visible, frame);
  } else if (const auto* c = o.as<Container>()) {
    // Clips, buttons (their looks are children), loaders and the stage itself.
    vectors.paint(cr, o, c->graphics(), m, alpha, visible, frame);
    for (const auto& child : c->children()) drawObject(*child, m);
  } else if (const auto* t = o.as<TextField>()) {
    if (!outsideVisible(o, m)) text.paint(cr, *t, m, frame);
  } else if (const auto* b = o.as<Bitmap>()) {
    if (outsideVisible(o, m)) return;
    if (cairo_surface_t* image = bitmaps.surfaceFor(b->data, frame))
      paintBitmap(cr, image, m, alpha, b->smoothing && quality != RenderQuality::Low);
  }
}

// Draws the object into a group of its own, then changes the group's pixels (colour
// transform, filters) and composites it with its alpha, through its mask if it has one.
void Renderer::Impl::drawGroup(const DisplayObject& o, const Matrix& m) {
  const Rect area = paintedBounds(o, m);
  Matrix maskMatrix;
  if (o.mask) {
    maskMatrix = o.mask->stageMatrix();
    // A mask of no area, or one nested too deep to follow, lets nothing through.
    if (!drawable(maskMatrix) || maskDepth >= Renderer::kMaxMaskDepth) return;
  }
  PixelBox box;
  if (!pixelBox(area, w, h, box) || !Rect::fromEdges(box.x0, box.y0, box.x1, box.y1).overlaps(visible))
    return;

  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_new_path(cr);
  cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
  cairo_clip(cr);

  // Filters and colour transforms are the costly passes; a masked group is composited through
  // its mask, which is drawn anew each time.
  const bool keepable = !o.mask && (!o.filters.empty() || !o.colorTransform.identity());
  std::uint64_t picture = 0;
  if (keepable) {
    if (cairo_pattern_t* kept = keptGroup(o, m, box, picture)) {
      cairo_set_source(cr, kept);
      cairo_paint_with_alpha(cr, clamp01(o.alpha));
      cairo_restore(cr);
      return;
    }
  }
  // A blur reads beyond any pixel it writes, and a kept group serves later frames: these, and
  // what holds a blur, are drawn whole, whatever part of the frame is being drawn, then
  // composited within that part.
  const bool whole = keepable || blurs(o);
  const Rect drawing = visible;
  bool complete = false;  // whether all of its box was drawn
  if (whole) {
    cairo_save(cr);
    cairo_reset_clip(cr);  // within a group being drawn, to what it holds
    double x0, y0, x1, y1;
    cairo_clip_extents(cr, &x0, &y0, &x1, &y1);
    complete = x0 <= box.x0 && y0 <= box.y0 && x1 >= box.x1 && y1 >= box.y1;
    cairo_rectangle(cr, box.x0, box.y0, box.x1 - box.x0, box.y1 - box.y0);
    cairo_clip(cr);
    visible = Rect::fromEdges(box.x0, box.y0, box.x1, box.y1);
  }
  cairo_push_group(cr);
  drawBody(o, m, 1);
  cairo_pattern_t* content = cairo_pop_group(cr);  // back in stage space
  if (whole) {
    cairo_restore(cr);
    visible = drawing;
  }

  cairo_surface_t* groupSurface = nullptr;
  cairo_pattern_get_surface(content, &groupSurface);
  const PixelView px = pixelsOf(groupSurface);
  double alpha = clamp01(o.alpha);
  if (!px.empty()) {
    if (!o.colorTransform.identity()) applyColorTransform(px, o.colorTransform);
    for (const Filter& f : o.filters) filters.apply(px, f);
    if (o.mask) {
      scaleAlpha(px, alpha);  // cairo_mask has no alpha of its own
      alpha = 1;
    }
    cairo_surface_mark_dirty(groupSurface);
  }

  PixelBox maskBox;
  if (o.mask && rectMask(*o.mask, maskBox)) {
    // A mask that lets a rectangle of whole pixels through is a clip to it.
    cairo_new_path(cr);
    cairo_rectangle(cr, maskBox.x0, maskBox.y0, maskBox.x1 - maskBox.x0, maskBox.y1 - maskBox.y0);
    cairo_clip(cr);
    cairo_set_source(cr, content);
    cairo_paint(cr);
  } else if (o.mask) {
    cairo_push_group(cr);
    ++maskDepth;
    drawBody(*o.mask, maskMatrix, 1);
    --maskDepth;
    cairo_pattern_t* maskPattern = cairo_pop_group(cr);
    cairo_set_source(cr, content);
    cairo_mask(cr, maskPattern);
    cairo_pattern_destroy(maskPattern);
  } else {
    cairo_set_source(cr, content);
    cairo_paint_with_alpha(cr, alpha);
  }
  if (keepable && complete) {
    KeptGroup& kept = keptGroups[o.ownerId()];
    kept.picture = picture;
    kept.m = m;
    kept.box = box;
    kept.pattern.reset(cairo_pattern_reference(content));
    kept.lastUsed = frame;
  }
  cairo_pattern_destroy(content);
  cairo_restore(cr);
}

// ---- Renderer ---------------------------------------------------------------------------------

Renderer::Renderer(int w, int h) : impl_(std::make_unique<Impl>(w, h)) {}

Renderer::Area Renderer::lastDrawn() const {
  const PixelBox& b = impl_->drawnBox;
  return {b.x0, b.y0, b.x1 - b.x0, b.y1 - b.y0};
}
Renderer::~Renderer() = default;

void Renderer::render(Stage& stage, RenderQuality quality) { impl_->render(stage, quality); }

const unsigned char* Renderer::pixels() const {
  return cairo_image_surface_get_data(impl_->surface.get());
}
int Renderer::stride() const { return cairo_image_surface_get_stride(impl_->surface.get()); }
int Renderer::width() const { return impl_->w; }
int Renderer::height() const { return impl_->h; }

bool Renderer::savePng(const std::filesystem::path& file) const {
  return cairo_surface_write_to_png(impl_->surface.get(), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool snapshotPng(Runtime& runtime, const std::filesystem::path& file) {
  Renderer renderer(Stage::kWidth, Stage::kHeight);
  renderer.render(runtime.stage(), runtime.settings().quality());
  return renderer.savePng(file);
}

}  // namespace rt
