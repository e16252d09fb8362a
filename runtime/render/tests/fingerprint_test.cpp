// The scene fingerprint moves with every change that shows, and with nothing else.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <variant>

#include "runtime/clip.hpp"
#include "runtime/display.hpp"
#include "runtime/render/fingerprint.hpp"
#include "runtime/stage.hpp"

namespace rt {
namespace {

// Pins down which changes to a display tree move sceneFingerprint and which leave it alone. Scene
// builds a small stage with a known starting state, and Change pairs a label with one edit to it.
// The first two tests run through a table, taking the fingerprint of a new Scene before and after
// the edit; the last one undoes its edits and expects the first value back. Many edits count on a
// starting value set in Scene's constructor or in the two helpers, so a change there can turn an
// edit into no change at all.
std::shared_ptr<Shape> box(std::uint32_t color) {
  auto s = make<Shape>();
  s->graphics().beginFill(color);
  s->graphics().drawRect(0, 0, 20, 20);
  return s;
}

// Leaves the caret behind the last character, so a later setCaret to a smaller index is a real
// move: in "hola" it goes from 4 to 1.
std::shared_ptr<TextField> inputField(const std::string& text) {
  auto t = make<TextField>(120, 20);
  t->type = TextField::Type::Input;
  t->setText(text);
  t->caretEnd();
  return t;
}

// One of every kind of object on a stage, a masked clip, a focused and an unfocused field and
// an invisible container with content of its own.
struct Scene {
  std::shared_ptr<Stage> stage = make<Stage>();
  std::shared_ptr<Clip> clip = make<Clip>(3);
  std::shared_ptr<Shape> shape = box(0xFF0000);
  std::shared_ptr<Shape> other = box(0x00FF00);
  std::shared_ptr<Shape> maskShape = box(0);  // on no parent: drawn only as the clip's mask
  std::shared_ptr<TextField> focused = inputField("hola");
  std::shared_ptr<TextField> unfocused = inputField("adiós");
  std::shared_ptr<Bitmap> bitmap = make<Bitmap>(make<BitmapData>(4, 4));
  std::shared_ptr<Button> button = make<Button>(box(0x0000FF), box(0x00FFFF));
  std::shared_ptr<Container> hidden = make<Container>();
  std::shared_ptr<Shape> hiddenShape = box(0xFFFF00);
  std::shared_ptr<TextField> hiddenField = inputField("oculto");
  RenderQuality quality = RenderQuality::High;

  Scene() {
    stage->addChild(clip);
    clip->addChild(shape);
    // Both start at the same value, which gives "two values negated together" its point: 3 and -3
    // differ in the sign bit alone, so a hash in which two equal changes cancel out would miss the
    // edit. The undo test also counts on 3 when it puts x back.
    shape->x = shape->y = 3;
    clip->addChild(other);
    clip->mask = maskShape;
    // Stays the first filter of `other`, and a GlowFilter: the edit of a filter's setting reads it
    // with std::get at index 0, which throws if another kind stands there.
    other->filters.push_back(GlowFilter{});
    stage->addChild(focused);
    stage->addChild(unfocused);
    stage->addChild(bitmap);
    stage->addChild(button);
    stage->addChild(hidden);
    // The edits that must not show work on the contents of this container, and "shown" turns it
    // on. Made visible here, it would break both tables.
    hidden->visible = false;
    hidden->addChild(hiddenShape);
    hidden->addChild(hiddenField);
    // One field has the focus and the other has not, so moving the caret can be tried both where
    // it shows and where it does not.
    stage->setFocus(focused.get());
    // Away from the end where inputField left it; the unfocused caret later goes to 2, so that
    // edit changes the field's state and still must not count.
    unfocused->setCaret(0);
  }
  // Takes in the quality as well as the tree, as the same tree drawn at another quality is another
  // picture.
  std::uint64_t fingerprint() const { return sceneFingerprint(*stage, quality); }
};

struct Change {
  const char* what;
  std::function<void(Scene&)> apply;
};

TEST(SceneFingerprintTest, EveryChangeThatShowsChangesIt) {
  // Being under an invisible parent is not enough to be left out: naming `other` as the mask of
  // hiddenShape takes `other` itself out of the picture, so that edit belongs here. Replacing the
  // bitmap's data by a new one of the same size counts as well.
  const Change changes[] = {
      {"a child added", [](Scene& s) { s.clip->addChild(box(0)); }},
      {"a child removed", [](Scene& s) { s.clip->removeChild(*s.other); }},
      {"children reordered", [](Scene& s) { s.clip->setChildIndex(*s.other, 0); }},
      {"x", [](Scene& s) { s.shape->x = 1; }},
      {"y", [](Scene& s) { s.shape->y = 1; }},
      {"scaleX", [](Scene& s) { s.shape->scaleX = 2; }},
      {"scaleY", [](Scene& s) { s.shape->scaleY = 2; }},
      {"rotation", [](Scene& s) { s.shape->rotation = 45; }},
      {"skewX", [](Scene& s) { s.shape->skewX = 10; }},
      {"skewY", [](Scene& s) { s.shape->skewY = 10; }},
      {"alpha", [](Scene& s) { s.shape->alpha = 0.5; }},
      {"hidden", [](Scene& s) { s.shape->visible = false; }},
      {"shown", [](Scene& s) { s.hidden->visible = true; }},
      {"two values negated together", [](Scene& s) { s.shape->x = s.shape->y = -3; }},
      {"colour transform", [](Scene& s) { s.shape->colorTransform.blueOff = 10; }},
      {"a filter added", [](Scene& s) { s.shape->filters.push_back(DropShadowFilter{}); }},
      {"a filter's setting", [](Scene& s) { std::get<GlowFilter>(s.other->filters[0]).blurX = 9; }},
      {"the pointer's look", [](Scene& s) { s.shape->buttonMode = true; }},
      {"a shape's picture", [](Scene& s) { s.shape->graphics().lineTo(5, 5); }},
      {"a picture cleared", [](Scene& s) { s.shape->graphics().clear(); }},
      {"a container's picture", [](Scene& s) { s.clip->graphics().drawCircle(5, 5, 5); }},
      {"the timeline frame", [](Scene& s) { s.clip->gotoAndStop(2); }},
      {"the mask moved", [](Scene& s) { s.maskShape->x = 5; }},
      {"the mask redrawn", [](Scene& s) { s.maskShape->graphics().drawRect(0, 0, 50, 50); }},
      {"the mask removed", [](Scene& s) { s.clip->mask = nullptr; }},
      {"a mask named under an invisible parent", [](Scene& s) { s.hiddenShape->mask = s.other; }},
      {"text", [](Scene& s) { s.focused->setText("hola!"); }},
      {"html text", [](Scene& s) { s.unfocused->setHtmlText("<b>adiós</b>"); }},
      {"text colour", [](Scene& s) { s.unfocused->format.color = 0xFF0000; }},
      {"text size", [](Scene& s) { s.unfocused->format.size = 20; }},
      {"bold", [](Scene& s) { s.unfocused->format.bold = true; }},
      {"alignment", [](Scene& s) { s.unfocused->format.align = TextFormat::Align::Right; }},
      {"text box", [](Scene& s) { s.unfocused->boxWidth = 200; }},
      {"border", [](Scene& s) { s.unfocused->border = true; }},
      {"background colour", [](Scene& s) { s.unfocused->backgroundColor = 0; }},
      {"password", [](Scene& s) { s.unfocused->password = true; }},
      {"field type", [](Scene& s) { s.focused->type = TextField::Type::Dynamic; }},
      {"the caret", [](Scene& s) { s.focused->setCaret(1); }},
      {"focus moved", [](Scene& s) { s.stage->setFocus(s.unfocused.get()); }},
      {"focus dropped", [](Scene& s) { s.stage->setFocus(nullptr); }},
      {"bitmap pixels", [](Scene& s) { s.bitmap->data->setPixel(0, 0, 0xFF00FF00); }},
      {"bitmap replaced", [](Scene& s) { s.bitmap->data = make<BitmapData>(4, 4); }},
      {"bitmap smoothing", [](Scene& s) { s.bitmap->smoothing = true; }},
      {"button state", [](Scene& s) { s.button->setState(Button::State::Over); }},
      {"render quality", [](Scene& s) { s.quality = RenderQuality::Low; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // A new Scene for each edit, so an edit may leave it in any state. The value before comes from
    // this same Scene, and nothing rests on two Scenes having equal fingerprints.
    Scene s;
    const std::uint64_t before = s.fingerprint();
    c.apply(s);
    EXPECT_NE(s.fingerprint(), before);
  }
}

TEST(SceneFingerprintTest, ChangesThatDoNotShowLeaveItAlone) {
  // Real changes of state that leave the picture as it was: four lie under the invisible
  // container, one moves a caret that is not drawn without the focus, and the last two set a hint
  // and a name.
  const Change changes[] = {
      {"moved under an invisible parent", [](Scene& s) { s.hiddenShape->x = 40; }},
      {"drawn under an invisible parent", [](Scene& s) { s.hiddenShape->graphics().lineTo(5, 5); }},
      {"added under an invisible parent", [](Scene& s) { s.hidden->addChild(box(0)); }},
      {"text under an invisible parent", [](Scene& s) { s.hiddenField->setText("visto"); }},
      {"the caret of an unfocused field", [](Scene& s) { s.unfocused->setCaret(2); }},
      {"a drawing hint", [](Scene& s) { s.shape->cacheAsBitmap = true; }},
      {"a name", [](Scene& s) { s.shape->name = "renamed"; }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    Scene s;
    const std::uint64_t before = s.fingerprint();
    c.apply(s);
    EXPECT_EQ(s.fingerprint(), before);
  }
}

TEST(SceneFingerprintTest, TheSameTreeGivesTheSameValue) {
  Scene s;
  const std::uint64_t first = s.fingerprint();
  // Taking the fingerprint must not alter what the next one sees.
  EXPECT_EQ(s.fingerprint(), first);
  // A change undone is no change: a still screen after a hover is still.
  s.shape->x = 30;
  s.button->setState(Button::State::Over);
  // Without this check a fingerprint that never moves would pass the comparison at the end.
  ASSERT_NE(s.fingerprint(), first);
  // Back to the value from the constructor. For a position and a button's state the fingerprint
  // must follow the present value, not the number of times it was set.
  s.shape->x = 3;
  s.button->setState(Button::State::Up);
  EXPECT_EQ(s.fingerprint(), first);
}

}  // namespace
}  // namespace rt
