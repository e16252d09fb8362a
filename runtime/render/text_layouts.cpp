#include "runtime/render/text_layouts.hpp"

#include "runtime/display.hpp"
#include "runtime/render/text.hpp"

namespace rt {

namespace {
constexpr std::uint64_t kSweepEvery = 120;  // checks between cache clean-ups, as in drawing
}

struct TextLayouts::Impl {
  render::TextPainter painter;
  std::uint64_t round = 0;

  // What drawing would visit: visible objects with some opacity, and what lies in them.
  void visit(const DisplayObject& o) {
    if (!o.visible || !(o.alpha > 0)) return;
    if (const auto* t = o.as<TextField>()) painter.layOut(*t, round);
    if (const auto* c = o.as<Container>())
      for (const auto& child : c->children()) visit(*child);
  }
};

TextLayouts::TextLayouts() : impl_(std::make_unique<Impl>()) {}
TextLayouts::~TextLayouts() = default;

void TextLayouts::check(Stage& stage) {
  ++impl_->round;
  impl_->visit(stage);
  if (impl_->round % kSweepEvery == 0) impl_->painter.sweep(impl_->round, kSweepEvery);
}

std::size_t TextLayouts::caretIndexAt(const TextField& field, Point local) {
  return impl_->painter.caretIndexAt(field, local, impl_->round);
}

}  // namespace rt
