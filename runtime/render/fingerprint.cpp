#include "runtime/render/fingerprint.hpp"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>
#include <type_traits>
#include <variant>

#include "runtime/clip.hpp"
#include "runtime/display.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/stage.hpp"

namespace rt {

namespace {

// splitmix64's finaliser: a bijection that spreads every input bit over the whole word, so that
// two changes in one walk cancel out only by a 64-bit coincidence (under a plain multiply, two
// flipped sign bits always do).
std::uint64_t mix(std::uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ull;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

class SceneDigest {
 public:
  explicit SceneDigest(const TextField* focus) : focus_(focus) {}

  template <class... T>
  void add(const T&... values) {
    (value(values), ...);
  }
  void object(const DisplayObject& o);
  void picture(const DisplayObject& o);
  std::uint64_t result() const { return h_; }

 private:
  void word(std::uint64_t w) { h_ = mix(h_ ^ w); }
  template <class T>
  void value(const T& v) {
    if constexpr (std::is_convertible_v<const T&, std::string_view>) {
      const std::string_view s = v;
      word(s.size());
      for (std::size_t i = 0; i < s.size(); i += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, s.data() + i, std::min<std::size_t>(8, s.size() - i));
        word(chunk);
      }
    } else if constexpr (std::is_floating_point_v<T>) {
      word(std::bit_cast<std::uint64_t>(static_cast<double>(v)));
    } else if constexpr (std::is_pointer_v<T>) {
      word(reinterpret_cast<std::uintptr_t>(v));
    } else {
      word(static_cast<std::uint64_t>(v));  // integers, flags and enumerations
    }
  }

  void filter(const GlowFilter& f) {
    add(f.color, f.alpha, f.blurX, f.blurY, f.strength, f.inner);
  }
  void filter(const DropShadowFilter& f) {
    add(f.distance, f.angleDeg, f.color, f.alpha, f.blurX, f.blurY, f.strength);
  }
  void mask(const DisplayObject* m);
  void content(const DisplayObject& o);
  void text(const TextField& t);
  void masksNamedIn(const DisplayObject& hidden);

  const TextField* focus_;
  int maskDepth_ = 0;
  std::uint64_t h_ = 0;
};

void SceneDigest::object(const DisplayObject& o) {
  // Ids are never reused: a new object where a freed one was is a change, whatever its picture's
  // version.
  add(o.ownerId(), o.visible);
  if (!o.visible) return masksNamedIn(o);
  add(o.x, o.y, o.scaleX, o.scaleY, o.rotation, o.skewX, o.skewY, o.alpha);
  add(o.pointerEnabled, o.buttonMode);  // what the pointer's look depends on
  picture(o);
}

// What the object draws in its own space, before its alpha.
void SceneDigest::picture(const DisplayObject& o) {
  const ColorTransform& ct = o.colorTransform;
  add(ct.redMul, ct.greenMul, ct.blueMul, ct.alphaMul, ct.redOff, ct.greenOff, ct.blueOff,
      ct.alphaOff);
  add(o.filters.size());
  for (const Filter& f : o.filters) {
    add(f.index());
    std::visit([this](const auto& one) { filter(one); }, f);
  }
  mask(o.mask.get());
  content(o);
}

// A mask is drawn where it stands on the stage, through all its ancestors, whatever its own
// visibility.
void SceneDigest::mask(const DisplayObject* m) {
  add(m ? m->ownerId() : kNoOwner);
  // Beyond the renderer's depth (or in a cycle) a masked object draws nothing at all.
  if (!m || maskDepth_ >= Renderer::kMaxMaskDepth) return;
  const Matrix s = m->stageMatrix();
  add(s.a, s.b, s.c, s.d, s.tx, s.ty);
  ++maskDepth_;
  content(*m);
  --maskDepth_;
}

void SceneDigest::content(const DisplayObject& o) {
  if (const auto* s = o.as<Shape>()) return add(s->graphics().version());
  if (const auto* t = o.as<TextField>()) return text(*t);
  if (const auto* b = o.as<Bitmap>()) {
    add(b->smoothing, b->data.get());
    if (b->data) add(b->data->version(), b->data->width(), b->data->height());
    return;
  }
  if (const auto* c = o.as<Container>()) {
    add(c->graphics().version(), c->pointerChildren);
    if (const auto* clip = c->as<Clip>()) add(clip->currentFrame());
    if (const auto* button = c->as<Button>()) add(button->state(), button->enabled);
    add(c->children().size());
    for (const auto& child : c->children()) object(*child);
  }
}

void SceneDigest::text(const TextField& t) {
  const bool focused = &t == focus_;
  add(t.type, t.password, t.wordWrap, t.boxWidth, t.boxHeight, t.border, t.borderColor,
      t.background, t.backgroundColor, focused);
  add(t.isHtml(), t.isHtml() ? t.htmlText() : t.text());
  const TextFormat& f = t.format;
  add(f.font, f.size, f.color, f.bold, f.italic, f.underline, f.align);
  if (focused) add(t.caret());
}

// A hidden subtree draws nothing, but an object named as a mask in it is still not drawn where
// it stands.
void SceneDigest::masksNamedIn(const DisplayObject& hidden) {
  if (hidden.mask) add(hidden.mask->ownerId());
  if (const auto* c = hidden.as<Container>())
    for (const auto& child : c->children()) masksNamedIn(*child);
}

}  // namespace

std::uint64_t pictureFingerprint(const DisplayObject& o, const TextField* focus) {
  SceneDigest digest(focus);
  digest.picture(o);
  return digest.result();
}

std::uint64_t sceneFingerprint(const Stage& stage, RenderQuality quality) {
  SceneDigest digest(stage.focus());
  digest.add(quality);
  digest.object(stage);
  return digest.result();
}

}  // namespace rt
