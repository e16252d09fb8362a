#include <gtest/gtest.h>

#include "runtime/shape.hpp"
#include "runtime/tests/fixture.hpp"

namespace rt::test {
namespace {

class Events : public RuntimeTest {};

TEST_F(Events, ClickNeedsPressAndReleaseOnTheSameObject) {
  auto a = box(0, 0, 50, 50), b = box(100, 0, 50, 50);
  int clicksA = 0, clicksB = 0;
  a->listen(*a, EventType::Click, "k", [&](Event&) { ++clicksA; });
  b->listen(*b, EventType::Click, "k", [&](Event&) { ++clicksB; });
  stage().addChild(a);
  stage().addChild(b);
  click(25, 25);
  rt().pointerDown(25, 25);
  rt().pointerUp(125, 25);  // released elsewhere: no click
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
}

TEST_F(Events, PointerEventsBubbleFromTheTopmostVisibleObject) {
  auto parent = std::make_shared<Clip>();
  auto under = box(0, 0, 100, 100), top = box(0, 0, 100, 100);
  parent->addChild(under);
  parent->addChild(top);
  stage().addChild(parent);
  std::vector<std::string> got;
  under->listen(*under, EventType::Press, "k", [&](Event&) { got.push_back("under"); });
  top->listen(*top, EventType::Press, "k", [&](Event& e) {
    got.push_back("top");
    EXPECT_EQ(e.target, top.get());
  });
  parent->listen(*parent, EventType::Press, "k", [&](Event& e) {
    got.push_back("parent");
    EXPECT_EQ(e.currentTarget, parent.get());
  });
  rt().pointerDown(50, 50);
  EXPECT_EQ(got, (std::vector<std::string>{"top", "parent"}));
  got.clear();
  top->visible = false;  // hidden: no pointer events, the one below takes them
  rt().pointerDown(50, 50);
  EXPECT_EQ(got, (std::vector<std::string>{"under", "parent"}));
  EXPECT_TRUE(top->hitTestPoint(50, 50));  // but code may still ask it
  got.clear();
  under->pointerEnabled = false;
  rt().pointerDown(50, 50);
  EXPECT_TRUE(got.empty()) << "nothing with pointer input lies under the point";
}

TEST_F(Events, StageCatchesPressesOnEmptySpaceAndEveryBubbledEvent) {
  int pressed = 0;
  stage().listen(stage(), EventType::Press, "k", [&](Event&) { ++pressed; });
  auto b = box(0, 0, 10, 10);
  stage().addChild(b);
  rt().pointerDown(500, 500);
  rt().pointerDown(5, 5);
  EXPECT_EQ(pressed, 2);
}

TEST_F(Events, BoundsFollowNestedTransforms) {
  auto outer = std::make_shared<Clip>();
  outer->x = 100;
  outer->y = 50;
  outer->scaleX = -2;  // mirrored and doubled
  auto inner = box(10, 0, 20, 10);
  inner->rotation = 90;
  outer->addChild(inner);
  stage().addChild(outer);
  // inner: rotated 90 degrees about its origin (10,0): spans x 0..10, y 0..20 relative to its
  // origin, i.e. x in [0,10] y in [0,20] in outer space, then mirrored and doubled in x.
  Rect r = inner->stageBounds();
  EXPECT_NEAR(r.x, 100 - 2 * 10, 1e-9);
  EXPECT_NEAR(r.w, 20, 1e-9);
  EXPECT_NEAR(r.y, 50, 1e-9);
  EXPECT_NEAR(r.h, 20, 1e-9);
  Point back = inner->globalToLocal(inner->localToGlobal({3, 4}));
  EXPECT_NEAR(back.x, 3, 1e-9);
  EXPECT_NEAR(back.y, 4, 1e-9);
}

TEST_F(Events, BoxesThatOnlyTouchDoNotOverlap) {
  struct Case {
    double bx, by;
    bool overlap;
  };
  auto a = box(0, 0, 10, 10);
  stage().addChild(a);
  for (Case k : {Case{10, 0, false}, Case{0, 10, false}, Case{9.5, 9.5, true}, Case{-10, -10, false},
                 Case{5, 5, true}}) {
    auto b = box(k.bx, k.by, 10, 10);
    stage().addChild(b);
    EXPECT_EQ(a->hitTestObject(*b), k.overlap) << k.bx << "," << k.by;
    stage().removeChild(*b);
  }
}

TEST_F(Events, ShapeExactPointTestFollowsTheDrawnFigure) {
  // A hill: a triangle over a strip, in a clip moved and scaled; a ring drawn as one even-odd
  // fill; a stroked line in a shape of its own.
  auto ground = std::make_shared<Clip>();
  ground->graphics().beginFill(0x00AA00);
  ground->graphics().moveTo(0, 0);
  ground->graphics().lineTo(100, -100);
  ground->graphics().lineTo(200, 0);
  ground->graphics().endFill();
  ground->x = 100;
  ground->y = 300;
  ground->scaleX = ground->scaleY = 2;  // the hill spans x 100 to 500, its top at y 100
  auto ring = std::make_shared<Clip>();
  ring->graphics().beginFill(0x0000AA);
  ring->graphics().drawCircle(700, 100, 50);
  ring->graphics().drawCircle(700, 100, 25);
  ring->graphics().endFill();
  auto line = std::make_shared<Shape>();
  line->graphics().lineStyle(10, 0);
  line->graphics().moveTo(600, 400);
  line->graphics().lineTo(800, 400);
  for (auto& o : std::vector<std::shared_ptr<DisplayObject>>{ground, ring, line}) stage().addChild(o);
  struct Case {
    DisplayObject* object;
    double x, y;
    bool drawn;
  };
  for (Case k : {Case{ground.get(), 300, 110, true}, Case{ground.get(), 300, 90, false},
                 Case{ground.get(), 150, 120, false},  // in the box, beside the slope
                 Case{ground.get(), 150, 290, true}, Case{ring.get(), 700, 60, true},
                 Case{ring.get(), 700, 100, false},    // the hole
                 Case{ring.get(), 655, 55, false},     // the box's corner
                 Case{line.get(), 700, 404, true}, Case{line.get(), 700, 410, false}}) {
    EXPECT_EQ(k.object->hitTestPoint(k.x, k.y, true), k.drawn) << k.x << "," << k.y;
    EXPECT_TRUE(k.object->hitTestPoint(k.x, k.y) || !k.drawn) << "the box holds what is drawn";
  }
}

TEST_F(Events, DragCentredOrKeepingTheGrabOffset) {
  struct Case {
    bool lockCenter;
    double expectX, expectY;
  };
  for (Case k : {Case{true, 300, 200}, Case{false, 290, 195}}) {
    auto item = box(0, 0, 40, 40);
    item->x = 100;
    item->y = 100;
    stage().addChild(item);
    item->listen(*item, EventType::Press, "drag", [&](Event&) { item->startDrag(k.lockCenter); });
    rt().pointerMove(110, 105);
    rt().pointerDown(110, 105);
    rt().pointerMove(300, 200);
    EXPECT_EQ(stage().dragged(), item.get());
    EXPECT_DOUBLE_EQ(item->x, k.expectX);
    EXPECT_DOUBLE_EQ(item->y, k.expectY);
    rt().pointerUp(300, 200);
    EXPECT_EQ(stage().dragged(), nullptr);
    stage().removeChild(*item);
  }
}

TEST_F(Events, DragWithTheOriginOnThePointerInAScaledParentKeepsTheStackingOrder) {
  auto parent = std::make_shared<Clip>();
  parent->x = 40;
  parent->y = 20;
  parent->scaleX = parent->scaleY = 2;
  auto item = box(0, 0, 30, 30), above = box(200, 200, 10, 10);
  item->x = 10;
  item->y = 10;
  parent->addChild(item);
  parent->addChild(above);
  stage().addChild(parent);
  item->listen(*item, EventType::Press, "drag", [&](Event&) { item->startDrag(true); });
  // Grabbed near its far corner: the origin jumps to the pointer, with no offset.
  rt().pointerMove(100, 90);
  rt().pointerDown(100, 90);
  EXPECT_DOUBLE_EQ(item->x, 30);
  EXPECT_DOUBLE_EQ(item->y, 35);
  rt().pointerMove(440, 320);
  EXPECT_DOUBLE_EQ(item->x, 200);
  EXPECT_DOUBLE_EQ(item->y, 150);
  const Point origin = item->localToGlobal({0, 0});
  EXPECT_DOUBLE_EQ(origin.x, 440);
  EXPECT_DOUBLE_EQ(origin.y, 320);
  EXPECT_EQ(parent->childIndex(*item), 0u) << "a drag does not raise the item";
  rt().pointerUp(440, 320);
  EXPECT_EQ(parent->childIndex(*item), 0u);
}

// An object drawn at no size (a tween growing it from nothing) takes no pointer event, not even
// where its drawing would be or at its origin; once it has a size again it does.
TEST_F(Events, AnObjectScaledToNothingIsNeverHit) {
  auto below = box(0, 0, 300, 300);
  auto group = std::make_shared<Clip>();
  auto button = box(-20, -20, 40, 40);  // around the group's origin
  group->addChild(button);
  group->x = group->y = 100;
  stage().addChild(below);
  stage().addChild(group);
  for (auto* o : {below.get(), button.get()})
    o->listen(*o, EventType::Press, "k", [](Event&) {});
  struct Case {
    double scaleX, scaleY, x, y;
    DisplayObject* hit;
  };
  for (Case k : {Case{0, 1, 100, 100, below.get()}, {1, 0, 10, 10, below.get()},
                 {0, 0, 250, 250, below.get()}, {1, 1, 100, 100, button.get()}}) {
    group->scaleX = k.scaleX;
    group->scaleY = k.scaleY;
    EXPECT_EQ(stage().pick({k.x, k.y}), k.hit) << k.scaleX << " x " << k.scaleY << " at " << k.x;
  }
  // Also a child scaled to nothing inside a group that is not.
  button->scaleX = 0;
  EXPECT_EQ(stage().pick({100, 100}), below.get());
}

TEST_F(Events, PointerInputOffForAClipAndEverythingInIt) {
  auto below = box(0, 0, 100, 100);
  auto item = std::make_shared<Clip>();
  auto drawn = std::make_shared<Shape>();
  drawn->graphics().beginFill(0);
  drawn->graphics().drawRect(0, 0, 50, 50);
  auto inner = box(50, 50, 50, 50);
  item->addChild(drawn);
  item->addChild(inner);
  stage().addChild(below);
  stage().addChild(item);
  std::vector<std::string> got;
  const std::vector<std::pair<Clip*, std::string>> named = {
      {below.get(), "below"}, {item.get(), "item"}, {inner.get(), "inner"}};
  for (const auto& [o, n] : named)
    o->listen(*o, EventType::Press, "k", [&got, name = n](Event& e) {
      if (e.currentTarget == e.target) got.push_back(name);
    });
  struct Case {
    double x, y;
    bool on;
    const char* target;
  };
  for (Case k : {Case{10, 10, true, "item"}, {60, 60, true, "inner"}, {10, 10, false, "below"},
                 {60, 60, false, "below"}, {10, 10, true, "item"}}) {
    item->setPointerInput(k.on);
    got.clear();
    rt().pointerDown(k.x, k.y);
    rt().pointerUp(k.x, k.y);
    EXPECT_EQ(got, std::vector<std::string>{k.target}) << k.x << "," << k.y << " on=" << k.on;
  }
}

TEST_F(Events, ReleaseDuringDragGoesToTheDraggedObjectWherever) {
  auto item = box(0, 0, 20, 20), other = box(500, 300, 100, 100);
  stage().addChild(item);
  stage().addChild(other);
  int itemReleases = 0, otherReleases = 0;
  item->listen(*item, EventType::Press, "p", [&](Event&) { item->startDrag(false); });
  item->listen(*item, EventType::Release, "r", [&](Event&) { ++itemReleases; });
  other->listen(*other, EventType::Release, "r", [&](Event&) { ++otherReleases; });
  rt().pointerDown(5, 5);
  rt().pointerMove(900, 500);  // far from the item's reach: it follows with its offset
  rt().pointerUp(550, 350);    // over `other`
  EXPECT_EQ(itemReleases, 1);
  EXPECT_EQ(otherReleases, 0);
  // Without a drag, the release reaches only what lies under the pointer.
  rt().pointerDown(560, 360);
  rt().pointerUp(560, 360);
  EXPECT_EQ(itemReleases, 1);
  EXPECT_EQ(otherReleases, 1);
}

TEST_F(Events, RollOverAndOutFollowThePointer) {
  auto a = box(0, 0, 50, 50);
  stage().addChild(a);
  std::vector<std::string> got;
  a->listen(*a, EventType::RollOver, "k", [&](Event&) { got.push_back("over"); });
  a->listen(*a, EventType::RollOut, "k", [&](Event&) { got.push_back("out"); });
  rt().pointerMove(200, 200);
  rt().pointerMove(10, 10);
  rt().pointerMove(20, 20);
  rt().pointerMove(200, 200);
  EXPECT_EQ(got, (std::vector<std::string>{"over", "out"}));
  // An object that moves under a still pointer is rolled over at the next frame.
  a->x = 180;
  a->y = 180;
  tick();
  EXPECT_EQ(got.back(), "over");
}

// A still pointer over `a`, above `under`; `far` and the others elsewhere. After each change
// and a frame, the rolls are those that picking afresh gives: a change the pointer cannot see
// rolls nothing, one that can rolls as if the pointer had moved there.
TEST_F(Events, ChangesUnderAStillPointerRollAtTheNextFrame) {
  struct Scene {
    std::shared_ptr<Clip> under, group, a, aMask, far, text, picture;
    std::shared_ptr<TextField> field;
    std::shared_ptr<Bitmap> bitmap;
    std::shared_ptr<Clip> areaElsewhere, look;
    std::shared_ptr<Button> button, lookButton;
    std::function<void()> frame;
    std::function<void(DisplayObject&, std::string)> watch;
  };
  struct Case {
    const char* change;
    std::function<void(Scene&)> apply;
    std::vector<std::string> rolls;
  };
  const std::vector<Case> cases = {
      {"something elsewhere moves", [](Scene& s) { s.far->x += 10; }, {}},
      {"the object under it moves within it", [](Scene& s) { s.a->x = -5; }, {}},
      {"the object under it moves away",
       [](Scene& s) { s.a->x = 200; }, {"out a", "over under"}},
      {"another one moves over it",
       [](Scene& s) { s.far->x = s.far->y = 0; }, {"out a", "over far"}},
      {"the object under it is hidden",
       [](Scene& s) { s.a->visible = false; }, {"out a", "over under"}},
      {"its parent is scaled to nothing",
       [](Scene& s) { s.group->scaleX = 0; }, {"out a", "over under"}},
      {"its pointer input is switched off",
       [](Scene& s) { s.a->setPointerInput(false); }, {"out a", "over under"}},
      {"its mask moves away",
       [](Scene& s) { s.aMask->x = 100; }, {"out a", "over under"}},
      {"its mask shrinks, then is taken off",
       [](Scene& s) {
         s.aMask->scaleX = 0.2;  // the pointer over the part of a that it cuts off
         s.frame();
         s.a->mask = nullptr;
       },
       {"out a", "over under", "out under", "over a"}},
      {"something is added elsewhere",
       [](Scene& s) { s.group->addChild(box(200, 200, 10, 10)); }, {}},
      {"something is added over it",
       [](Scene& s) {
         auto cover = box(0, 0, 30, 30);
         s.watch(*cover, "cover");
         s.group->addChild(cover);
       },
       {"out a", "over cover"}},
      {"the one below is raised over it",
       [](Scene& s) { s.under->parent()->raiseChild(*s.under); }, {"out a", "over under"}},
      {"the object under it is removed",
       [](Scene& s) { s.group->removeChild(*s.a); }, {"over under"}},
      {"a drawing changes under it",
       [](Scene& s) {
         s.far->graphics().clear();
         s.far->graphics().beginFill(0);
         s.far->graphics().drawRect(-300, -300, 50, 50);
       },
       {"out a", "over far"}},
      {"a text box grows under it",
       [](Scene& s) { s.field->boxWidth = s.field->boxHeight = 30; },
       {"out a", "over text"}},
      {"a picture grows under it",
       [](Scene& s) { s.bitmap->data = make<BitmapData>(30, 30); },
       {"out a", "over picture"}},
      {"a button's hit area elsewhere comes under it and goes",
       [](Scene& s) {
         s.areaElsewhere->x = 0;
         s.frame();
         s.areaElsewhere->x = 400;
       },
       {"out a", "over button", "out button", "over a"}},
      {"a button's own look comes under it and goes",
       [](Scene& s) {
         s.look->y = 0;
         s.frame();
         s.look->y = 400;
       },
       {"out a", "over look button", "out look button", "over a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    stage().removeAllChildren();
    Scene s;
    std::vector<std::string> got;
    auto watch = [&](DisplayObject& o, std::string name) {
      o.listen(o, EventType::RollOver, "over", [&got, name](Event&) { got.push_back("over " + name); });
      o.listen(o, EventType::RollOut, "out", [&got, name](Event&) { got.push_back("out " + name); });
    };
    s.under = box(0, 0, 100, 100);
    s.group = make<Clip>();
    s.a = box(0, 0, 50, 50);
    s.aMask = box(0, 0, 50, 50);
    s.a->addChild(s.aMask);
    s.a->mask = s.aMask;
    s.group->addChild(s.a);
    s.far = box(300, 300, 50, 50);
    s.text = make<Clip>();
    s.field = make<TextField>(1, 1);
    s.text->addChild(s.field);
    s.text->x = s.text->y = 20;
    s.picture = make<Clip>();
    s.bitmap = make<Bitmap>(make<BitmapData>(1, 1));
    s.picture->addChild(s.bitmap);
    s.picture->x = s.picture->y = 20;
    s.areaElsewhere = box(400, 0, 50, 50);
    for (auto& o : std::vector<std::shared_ptr<DisplayObject>>{s.under, s.areaElsewhere, s.group,
                                                               s.far, s.text, s.picture})
      stage().addChild(o);
    s.button = make<Button>(s.areaElsewhere);
    stage().addChild(s.button);
    stage().addChildAt(s.areaElsewhere, 1);  // its hit area, a child of the stage again
    s.look = box(0, 400, 50, 50);
    s.lookButton = make<Button>(s.look);
    stage().addChild(s.lookButton);
    s.frame = [this] { tick(); };
    s.watch = watch;
    watch(*s.under, "under");
    watch(*s.a, "a");
    watch(*s.far, "far");
    watch(*s.field, "text");
    watch(*s.picture, "picture");
    watch(*s.button, "button");
    watch(*s.lookButton, "look button");
    rt().pointerMove(25, 25);
    tick();
    ASSERT_EQ(got, std::vector<std::string>{"over a"});
    got.clear();
    c.apply(s);
    tick();
    EXPECT_EQ(got, c.rolls);
  }
}

struct Counter : Clip {
  int n = 0;
  void hit() { ++n; }
  void hitTen(Event&) { n += 10; }
};

TEST_F(Events, HandlerRegistrationIsIdempotentByKey) {
  auto a = std::make_shared<Counter>();
  a->graphics().beginFill(0);
  a->graphics().drawRect(0, 0, 50, 50);
  stage().addChild(a);
  // A member function is its own key: adding it again adds nothing.
  for (int i = 0; i < 3; ++i) a->listen(*a, EventType::Click, &Counter::hit);
  a->listen(*a, EventType::Click, &Counter::hitTen);
  click(10, 10);
  EXPECT_EQ(a->n, 11);
  a->unlisten(*a, EventType::Click, &Counter::hitTen);
  click(10, 10);
  EXPECT_EQ(a->n, 12);
  // A lambda goes under a text key; a second one under the same key is a reported fault.
  int m = 0;
  a->listen(*a, EventType::Click, "k", [&] { ++m; });
  EXPECT_TRUE(reports.empty());
  a->listen(*a, EventType::Click, "k", [&] { m += 100; });
  EXPECT_EQ(reports, std::vector<Fault>{Fault::RepeatedKey});
  click(10, 10);
  EXPECT_EQ(m, 100);
  EXPECT_EQ(a->n, 13);
  // The same key of another owner is another handler.
  auto b = std::make_shared<Clip>();
  stage().addChild(b);
  b->listen(*a, EventType::Click, "k", [&] { m += 1000; });
  click(10, 10);
  EXPECT_EQ(m, 1200);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(Events, KeysReachStageListenersUntilTheirOwnerIsReleased) {
  auto movie = std::make_shared<Clip>();
  stage().addChild(movie);
  std::vector<int> keys;
  movie->listen(stage(), EventType::KeyDown, "k",
                [&](Event& e) { keys.push_back(e.keyCode * (e.repeat ? -1 : 1)); });
  rt().keyDown(key::Left);
  rt().keyDown(key::Left, true);
  rt().releaseTree(*movie);
  rt().keyDown(key::Space);
  EXPECT_EQ(keys, (std::vector<int>{key::Left, -key::Left}));
}

TEST(KeyNames, GiveTheCodeOrMinusOneForNoKey) {
  struct Case {
    const char* name;
    int code;
  } cases[] = {
      {"LEFT", key::Left},   {"space", key::Space}, {"Return", key::Enter}, {"a", 'A'},
      {"7", '7'},            {"65", 65},            {"2147483647", 2147483647},
      {"99999999999", -1},   {"2147483648", -1},    {"-5", -1},             {"", -1},
      {"F13", -1},           {"12a", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(key::fromName(c.name), c.code) << c.name;
}

TEST_F(Events, InputFieldEditsByCharacterNeverSplittingOne) {
  auto field = std::make_shared<TextField>(200, 20);
  field->type = TextField::Type::Input;
  stage().addChild(field);
  int changes = 0;
  field->listen(*field, EventType::Change, "c", [&](Event&) { ++changes; });
  click(10, 10);  // focuses
  ASSERT_EQ(stage().focus(), field.get());
  rt().textInput("Espa");
  rt().textInput("ñ");
  rt().textInput("ol");
  EXPECT_EQ(field->text(), "Español");
  rt().keyDown(key::Left);
  rt().keyDown(key::Left);
  rt().keyDown(key::Backspace);  // removes the two-byte "ñ" whole
  EXPECT_EQ(field->text(), "Espaol");
  rt().keyDown(key::End);
  rt().keyDown(key::Backspace);
  EXPECT_EQ(field->text(), "Espao");
  EXPECT_EQ(changes, 5);
  field->password = true;
  EXPECT_EQ(field->displayText(), "\u2022\u2022\u2022\u2022\u2022");
  field->maxChars = 6;
  rt().textInput("xyz");
  EXPECT_EQ(field->text(), "Espaox");
}

// Text an input field receives that is not valid UTF-8 has each stray byte replaced, so that
// the caret and the length limit count what is shown.
TEST_F(Events, InputFieldReplacesEachInvalidByteItReceives) {
  const std::string r = "\xEF\xBF\xBD";  // U+FFFD
  const struct {
    const char* name;
    std::string typed;
    std::size_t maxChars;
    std::string text;
    std::size_t chars;
  } cases[] = {
      {"valid text stays", "a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80", 0,
       "a\xC3\xB1\xE2\x82\xAC\xF0\x9F\x98\x80", 4},
      {"a stray byte", "a\xFF" "b", 0, "a" + r + "b", 3},
      {"a lone continuation byte", "\x80x", 0, r + "x", 2},
      {"a sequence cut short", "\xE2(x", 0, r + "(x", 3},
      {"cut short at the end", "ab\xE2\x82", 0, "ab" + r + r, 4},
      {"an overlong form", "\xC0\xAF", 0, r + r, 2},
      {"a surrogate", "\xED\xA0\x80", 0, r + r + r, 3},
      {"past U+10FFFF", "\xF4\x90\x80\x80", 0, r + r + r + r, 4},
      {"the limit counts each replacement", "\xE2(xyz", 3, r + "(x", 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto field = std::make_shared<TextField>(200, 20);
    field->type = TextField::Type::Input;
    field->maxChars = c.maxChars;
    stage().addChild(field);
    click(10, 10);
    rt().textInput(c.typed);
    EXPECT_EQ(field->text(), c.text);
    EXPECT_EQ(field->length(), c.chars);
    EXPECT_EQ(field->caret(), c.chars);
    stage().removeChild(*field);
  }
}

// The keys of a focused field as in any text box: Shift with the arrows, Home and End extends
// the selection, Control+A selects all; typing, Backspace and Delete replace the selection; an
// arrow without Shift ends it at the side it points to.
TEST_F(Events, SelectionByKeysIsReplacedByWhatComesNext) {
  auto field = std::make_shared<TextField>(200, 20);
  field->type = TextField::Type::Input;
  stage().addChild(field);
  click(10, 10);
  struct Step {
    std::vector<int> keys;  // pressed and released in order; Shift and Control held around them
    bool shift, control;
    const char* typed;      // then typed, if not null
    const char* text;
    std::size_t begin, end;  // the selection after it
  };
  const Step steps[] = {
      {{}, false, false, "Hola mundo", "Hola mundo", 10, 10},
      {{key::Left, key::Left}, true, false, nullptr, "Hola mundo", 8, 10},
      {{}, false, false, "X", "Hola munX", 9, 9},
      {{key::Home}, true, false, nullptr, "Hola munX", 0, 9},
      {{key::Right}, false, false, nullptr, "Hola munX", 9, 9},
      {{key::Left, key::Left, key::Left}, true, false, nullptr, "Hola munX", 6, 9},
      {{key::Backspace}, false, false, nullptr, "Hola m", 6, 6},
      {{'A'}, false, true, nullptr, "Hola m", 0, 6},
      {{}, false, false, "Adiós", "Adiós", 5, 5},
      {{key::Left, key::Left}, false, false, nullptr, "Adiós", 3, 3},
      {{key::End}, true, false, nullptr, "Adiós", 3, 5},
      {{key::Delete}, false, false, nullptr, "Adi", 3, 3},
      {{'A'}, false, false, nullptr, "Adi", 3, 3},  // A without Control selects nothing
  };
  for (const Step& s : steps) {
    if (s.shift) rt().keyDown(key::Shift);
    if (s.control) rt().keyDown(key::Control);
    for (int k : s.keys) {
      rt().keyDown(k);
      rt().keyUp(k);
    }
    if (s.control) rt().keyUp(key::Control);
    if (s.shift) rt().keyUp(key::Shift);
    if (s.typed) rt().textInput(s.typed);
    EXPECT_EQ(field->text(), s.text);
    EXPECT_EQ(field->selectionBegin(), s.begin) << s.text;
    EXPECT_EQ(field->selectionEnd(), s.end) << s.text;
  }
}

// Tab moves the focus to the next input field on stage in display order, round to the first,
// with Shift back; a hidden field and a dynamic text are passed over. The field reached has its
// text selected, so that typing replaces it.
TEST_F(Events, TabMovesTheFocusThroughTheInputFieldsInDisplayOrder) {
  const auto input = [&](double y, const char* text) {
    auto f = std::make_shared<TextField>(100, 20);
    f->type = TextField::Type::Input;
    f->y = y;
    f->setText(text);
    return f;
  };
  auto user = input(0, "ana"), pass = input(30, ""), hidden = input(60, ""), last = input(90, "x");
  auto label = std::make_shared<TextField>(100, 20);
  hidden->visible = false;
  auto group = std::make_shared<Clip>();
  group->addChild(pass);
  group->addChild(label);
  group->addChild(hidden);
  stage().addChild(user);
  stage().addChild(group);
  stage().addChild(last);
  const auto tab = [&](bool back) {
    if (back) rt().keyDown(key::Shift);
    rt().keyDown(key::Tab);
    rt().keyUp(key::Tab);
    if (back) rt().keyUp(key::Shift);
    return stage().focus();
  };
  EXPECT_EQ(tab(false), user.get());  // nothing focused: the first
  EXPECT_EQ(user->selectionEnd() - user->selectionBegin(), 3u);
  EXPECT_EQ(tab(false), pass.get());
  rt().textInput("secreto");
  EXPECT_EQ(pass->text(), "secreto");
  EXPECT_EQ(user->text(), "ana");
  EXPECT_EQ(tab(false), last.get());
  EXPECT_EQ(tab(false), user.get());
  EXPECT_EQ(tab(true), last.get());
  EXPECT_EQ(tab(true), pass.get());
}

// A press in an input field puts the caret where the host's layout says the point falls; with
// no host layout, at the end.
TEST_F(Events, APressInAFieldPutsTheCaretAtThePointer) {
  auto field = std::make_shared<TextField>(200, 20);
  field->type = TextField::Type::Input;
  field->x = 50;
  field->setText("abcdef");
  stage().addChild(field);
  click(60, 10);
  EXPECT_EQ(field->caret(), 6u);
  std::vector<Point> asked;
  rt().setCaretLocator([&](const TextField&, Point p) {
    asked.push_back(p);
    return std::size_t{2};
  });
  click(60, 10);
  EXPECT_EQ(field->caret(), 2u);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_DOUBLE_EQ(asked[0].x, 10);
  rt().setCaretLocator({});
}

TEST_F(Events, RemovedObjectStaysIntactUntilTheOutermostDispatchReturns) {
  auto item = box(0, 0, 50, 50);
  std::weak_ptr<DisplayObject> weak = item;
  bool aliveAfterRemoval = false;
  item->listen(*item, EventType::Click, "k", [&](Event&) {
    stage().removeChild(*weak.lock());
    aliveAfterRemoval = !weak.expired() && !weak.lock()->onStage();
  });
  stage().addChild(item);
  item.reset();
  click(10, 10);
  EXPECT_TRUE(aliveAfterRemoval);
  EXPECT_TRUE(weak.expired());
}

}  // namespace
}  // namespace rt::test
