#include "runtime/render/text_layouts.hpp"

#include <string>
#include <unordered_map>
#include <utility>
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

  // What a field was last laid out from: while its text, format and box stay the same, its
  // layout and its report stand, and the check passes it by.
  struct Shown {
    std::weak_ptr<const DisplayObject> field;  // the address still holds the same field
    bool laidOut = false;
    bool html = false, password = false, wordWrap = false;
    std::string source{};
    TextFormat format{};
    double boxWidth = 0, boxHeight = 0;
    std::uint64_t lastDrawn = 0;  // the last check in which drawing would have shown it

    bool madeFrom(const TextField& t) const {
      return laidOut && html == t.isHtml() && password == t.password && wordWrap == t.wordWrap &&
             source == (html ? t.htmlText() : t.text()) && format == t.format &&
             boxWidth == t.boxWidth && boxHeight == t.boxHeight;
    }
    void take(const TextField& t) {
      laidOut = true;
      html = t.isHtml();
      password = t.password;
      wordWrap = t.wordWrap;
      source = html ? t.htmlText() : t.text();
      format = t.format;
      boxWidth = t.boxWidth;
      boxHeight = t.boxHeight;
    }
  };
  // The stage's fields in display order, found again only when the tree changed.
  std::vector<std::pair<const TextField*, Shown>> fields;
  std::uint64_t fieldsOfTree = ~std::uint64_t{0};

  void findFields(Stage& stage) {
    // Only fields still alive are kept: no other field can stand at their address.
    std::unordered_map<const TextField*, Shown> before;
    before.reserve(fields.size());
    for (auto& [f, shown] : fields)
      if (!shown.field.expired()) before.emplace(f, std::move(shown));
    fields.clear();
    walk(stage, [&](DisplayObject& o) {
      const auto* t = o.as<TextField>();
      if (!t) return;
      if (auto it = before.find(t); it != before.end())
        fields.emplace_back(t, std::move(it->second));
      else
        fields.emplace_back(t, Shown{t->weak_from_this()});
    });
    fieldsOfTree = Container::treeVersion();
  }

  // The painter forgets the layouts it was not asked for lately; those of fields shown since
  // the last clean-up, that have not changed, are still in use.
  void sweep() {
    for (auto& [f, shown] : fields) {
      if (!shown.laidOut) continue;
      if (shown.lastDrawn + kSweepEvery < round) shown.laidOut = false;  // forgotten there too
      else if (shown.madeFrom(*f)) painter.layOut(*f, shown.lastDrawn);
    }
    painter.sweep(round, kSweepEvery);
  }
};

TextLayouts::TextLayouts() : impl_(std::make_unique<Impl>()) {}
TextLayouts::~TextLayouts() = default;

void TextLayouts::check(Stage& stage) {
  Impl& m = *impl_;
  ++m.round;
  if (m.fieldsOfTree != Container::treeVersion()) m.findFields(stage);
  for (auto& [field, shown] : m.fields) {
    if (!drawnOnStage(*field)) continue;
    shown.lastDrawn = m.round;
    if (shown.madeFrom(*field)) continue;
    m.painter.layOut(*field, m.round);
    shown.take(*field);
  }
  if (m.round % kSweepEvery == 0) m.sweep();
}

std::size_t TextLayouts::caretIndexAt(const TextField& field, Point local) {
  return impl_->painter.caretIndexAt(field, local, impl_->round);
}

}  // namespace rt
