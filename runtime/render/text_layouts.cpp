#include "runtime/render/text_layouts.hpp"

#include <vector>

#include "runtime/display.hpp"
#include "runtime/render/text.hpp"

namespace rt {

namespace {
constexpr std::uint64_t kSweepEvery = 120;  // checks between cache clean-ups, as in drawing

// What drawing would visit: an object that is visible with some opacity, in parents that are.
bool drawnOnStage(const DisplayObject& o) {
  for (const DisplayObject* p = &o; p; p = p->parentObject())
    if (!p->visible || !(p->alpha > 0)) return false;
  return true;
}
}  // namespace

struct TextLayouts::Impl {
  render::TextPainter painter;
  std::uint64_t round = 0;
  // The stage's fields in display order, found again only when the tree changed; the painter
  // lays one out again only when its text, format or box changed.
  std::vector<const TextField*> fields;
  std::uint64_t fieldsOfTree = ~std::uint64_t{0};

  void findFields(Stage& stage) {
    fields.clear();
    walk(stage, [&](DisplayObject& o) {
      if (const auto* t = o.as<TextField>()) fields.push_back(t);
    });
    fieldsOfTree = Container::treeVersion();
  }
};

TextLayouts::TextLayouts() : impl_(std::make_unique<Impl>()) {}
TextLayouts::~TextLayouts() = default;

void TextLayouts::check(Stage& stage) {
  Impl& m = *impl_;
  ++m.round;
  if (m.fieldsOfTree != Container::treeVersion()) m.findFields(stage);
  for (const TextField* field : m.fields)
    if (drawnOnStage(*field)) m.painter.layOut(*field, m.round);
  if (m.round % kSweepEvery == 0) m.painter.sweep(m.round, kSweepEvery);
}

std::size_t TextLayouts::caretIndexAt(const TextField& field, Point local) {
  return impl_->painter.caretIndexAt(field, local, impl_->round);
}

}  // namespace rt
