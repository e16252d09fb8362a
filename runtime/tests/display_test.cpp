/*
 * Checks the display tree and the objects in it: child order, lookup by dotted name, drawing
 * bounds, pixel copies, button looks and text fields. Most tests act directly on objects and read
 * back their state. The button test instead goes through the stage, sending pointer moves and
 * presses to the runtime so that picking and event dispatch decide the outcome. Its steps depend
 * on each other, because each pointer call starts from the state the last one left.
 */
#include <gtest/gtest.h>

#include "runtime/tests/fixture.hpp"

namespace rt::test {
namespace {

class Display : public RuntimeTest {
 protected:
  std::shared_ptr<Clip> named(const std::string& n) {
    auto c = std::make_shared<Clip>();
    c->name = n;
    return c;
  }
  // Joins the child names from index 0 upwards, so with one-letter names the whole order compares
  // as one string.
  static std::string order(const Container& c) {
    std::string s;
    for (auto& ch : c.children()) s += ch->name;
    return s;
  }
};

TEST_F(Display, ChildOrderOperations) {
  auto root = std::make_shared<Clip>();
  // The root must be on stage, or the onStage checks after a removal would hold without proving
  // anything.
  stage().addChild(root);
  auto a = named("a"), b = named("b"), c = named("c"), d = named("d");
  root->addChild(a);
  root->addChild(b);
  root->addChildAt(c, 0);
  EXPECT_EQ(order(*root), "cab");
  root->addChildAt(d, 1);
  EXPECT_EQ(order(*root), "cdab");
  // The index is the child's final place: c leaves the front of "cdab" and ends at 3, giving
  // "dabc".
  root->setChildIndex(*c, 3);
  EXPECT_EQ(order(*root), "dabc");
  root->raiseChild(*d);
  EXPECT_EQ(order(*root), "abcd");
  root->addChildAt(a, 99);  // already a child: moves, clamped to the end
  EXPECT_EQ(order(*root), "bcda");
  root->removeChild(*c);
  EXPECT_EQ(order(*root), "bda");
  EXPECT_FALSE(c->onStage());
  EXPECT_EQ(c->parent(), nullptr);
  auto other = std::make_shared<Clip>();
  other->addChild(b);  // taken from its old parent
  EXPECT_EQ(order(*root), "da");
  // The new parent was never put on stage, so b leaves the stage along with its old parent.
  EXPECT_FALSE(b->onStage());
}

TEST_F(Display, FindingByNameIsPerContainer) {
  auto root = std::make_shared<Clip>();
  auto pop = named("popMensajes");
  auto ok = named("btn_ok");
  pop->addChild(ok);
  root->addChild(pop);
  root->addChild(named("btn_ok"));  // same name, another container
  EXPECT_EQ(root->find("popMensajes.btn_ok"), ok.get());
  EXPECT_NE(root->find("btn_ok"), ok.get());
  EXPECT_EQ(root->find("popMensajes.nada"), nullptr);
  // A path is followed from the outside in, so the reversed one finds nothing although both names
  // exist.
  EXPECT_EQ(root->find("btn_ok.popMensajes"), nullptr);
}

TEST_F(Display, GraphicsKeepCommandsAndBoundsIncludeTheStroke) {
  Shape s;
  s.graphics().lineStyle(4, 0xFF0000);
  s.graphics().beginFill(0x00FF00);
  s.graphics().drawRect(10, 20, 30, 40);
  s.graphics().endFill();
  // Half of the 4 wide stroke lies outside the rectangle on each side: x is 10 - 2 = 8 and the
  // width 30 + 4 = 34.
  Rect b = s.localBounds();
  EXPECT_DOUBLE_EQ(b.x, 8);
  EXPECT_DOUBLE_EQ(b.y, 18);
  EXPECT_DOUBLE_EQ(b.w, 34);
  EXPECT_DOUBLE_EQ(b.h, 44);
  // An assertion that ends the test, since the next line indexes the list.
  ASSERT_GE(s.graphics().commands().size(), 3u);
  EXPECT_EQ(s.graphics().commands()[1].op, PathCommand::Op::FillStyle);
  s.graphics().clear();
  EXPECT_TRUE(s.localBounds().empty());
}

TEST_F(Display, BitmapCopiesRectanglesThroughAnAlphaMaskAndMerges) {
  BitmapData src(4, 4, 0xFF0000FF);  // opaque blue
  BitmapData mask(4, 4, 0x00000000);
  mask.setPixel(1, 1, 0x80000000);  // half
  mask.setPixel(2, 1, 0xFF000000);  // full
  BitmapData dst(4, 4, 0xFFFF0000);  // opaque red
  const auto before = dst.version();
  // Copies the top two rows only, with the mask's alpha deciding how much blue covers the red.
  dst.copyPixels(src, 0, 0, 4, 2, 0, 0, &mask, 0, 0, /*mergeAlpha=*/true);
  EXPECT_NE(dst.version(), before);
  EXPECT_EQ(dst.pixel(0, 0), 0xFFFF0000u);  // masked out: red stays
  EXPECT_EQ(dst.pixel(2, 1), 0xFF0000FFu);  // fully through: blue
  const std::uint32_t half = dst.pixel(1, 1);  // blended half way
  EXPECT_EQ(half >> 24, 0xFFu);
  // Mask alpha 0x80 is 128 of 255, leaving about 127 of red and adding 128 of blue. The tolerance
  // of 2 allows for rounding.
  EXPECT_NEAR(static_cast<int>((half >> 16) & 0xFF), 127, 2);
  EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 2);
  EXPECT_EQ(dst.pixel(0, 3), 0xFFFF0000u);  // outside the copied rows
  // Without merging, the masked pixels replace what was there.
  BitmapData plain(2, 2, 0xFFFFFFFF);
  // A 2 by 2 copy placed at (1, 1) has room for one pixel, so the other three are dropped.
  plain.copyPixels(src, 0, 0, 2, 2, 1, 1);  // clipped at the edge
  EXPECT_EQ(plain.pixel(1, 1), 0xFF0000FFu);
  EXPECT_EQ(plain.pixel(0, 0), 0xFFFFFFFFu);
  // Reading outside the bitmap gives 0.
  EXPECT_EQ(plain.pixel(5, 5), 0u);
}

TEST_F(Display, ButtonShowsTheLookOfThePointerState) {
  // The three looks cover the same area, so changing look never moves the button from under the
  // pointer.
  auto up = box(0, 0, 50, 50), over = box(0, 0, 50, 50), down = box(0, 0, 50, 50);
  auto b = std::make_shared<Button>(up, over, down);
  stage().addChild(b);
  int clicks = 0;
  b->listen(*b, EventType::Click, "k", [&](Event& e) {
    ++clicks;
    EXPECT_EQ(e.target, b.get());  // its looks are not targets of their own
  });
  rt().pointerMove(10, 10);
  EXPECT_EQ(b->state(), Button::State::Over);
  rt().pointerDown(10, 10);
  EXPECT_TRUE(down->visible && !up->visible && !over->visible);
  rt().pointerUp(10, 10);
  EXPECT_EQ(b->state(), Button::State::Over);
  rt().pointerMove(300, 300);
  EXPECT_TRUE(up->visible);
  EXPECT_EQ(clicks, 1);
  // A disabled button gets the same move, press and release as before, but the count stays at 1.
  b->enabled = false;
  rt().pointerMove(10, 10);
  rt().pointerDown(10, 10);
  rt().pointerUp(10, 10);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Display, HtmlTextIsKeptAsGivenAndShowsItsText) {
  TextField t;
  t.setHtmlText("<b>Hola</b> &amp; <i>adiós</i>");
  EXPECT_EQ(t.htmlText(), "<b>Hola</b> &amp; <i>adiós</i>");
  // The plain text drops the tags and decodes the entity, while htmlText returns the markup
  // unchanged.
  EXPECT_EQ(t.text(), "Hola & adiós");
  EXPECT_TRUE(t.isHtml());
  t.setText("plain");
  EXPECT_FALSE(t.isHtml());
}

}  // namespace
}  // namespace rt::test
