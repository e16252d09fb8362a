// What content starts on other objects ends with it, and references to children never dangle.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/loader.hpp"
#include "runtime/tests/fixture.hpp"

namespace rt::test {
namespace {

class Lifetimes : public RuntimeTest {};

// A child that counts the presses its parent hears. Once freed, a call of its handler would read
// freed memory, which the address sanitizer reports.
struct Listener : Clip {
  int* presses = nullptr;
  void counted() { ++*presses; }
};

TEST_F(Lifetimes, HandlerOnTheParentEndsWhenTheSpanOfItsOwnerEnds) {
  int presses = 0;
  auto parent = box(0, 0, 100, 100);
  parent->setTotalFrames(2);
  parent->place(1, 1, "kid", [&] {
    auto kid = std::make_shared<Listener>();
    kid->presses = &presses;
    return kid;
  });
  parent->frameScript(1, [&] {
    auto& kid = parent->get<Listener>("kid");
    kid.listen(*parent, EventType::Press, &Listener::counted);
  });
  stage().addChild(parent);
  tick();
  click(50, 50);
  EXPECT_EQ(presses, 1);
  std::weak_ptr<DisplayObject> kid = parent->find("kid")->weak_from_this();
  parent->gotoAndStop(2);  // the span ends: the kid is freed
  EXPECT_TRUE(kid.expired());
  click(50, 50);
  EXPECT_EQ(presses, 1);
  EXPECT_FALSE(parent->hasHandler(EventType::Press));
}

struct KeyPage : Clip {
  int* keys = nullptr;
  KeyPage() { frameScript(1, [this] { listen(theStage(), EventType::KeyDown, &KeyPage::key); }); }
  void key() { ++*keys; }
};

TEST_F(Lifetimes, StageListenerOfAnUnloadedMovieEndsWithIt) {
  std::filesystem::create_directories(contentDir() / "U2");
  std::ofstream(contentDir() / "U2/page.movie") << R"({"format":1,"name":"page"})";
  int keys = 0;
  rt().movies().registerMovie("U2/page", [&] {
    auto page = std::make_shared<KeyPage>();
    page->keys = &keys;
    return page;
  });
  auto loader = std::make_shared<Loader>();
  stage().addChild(loader);
  loader->load("U2/page", nullptr, nullptr);
  rt().betweenFrames();
  tick();
  rt().keyDown(key::Space);
  EXPECT_EQ(keys, 1);
  loader->unloadAndStop();
  rt().keyDown(key::Space);
  EXPECT_EQ(keys, 1);
  EXPECT_FALSE(stage().hasHandler(EventType::KeyDown));
}

// A page that keeps a reference to a span child and touches it from a timer.
struct TimerPage : Clip {
  Ref<Clip> kid;
  std::vector<std::string> seen;
  TimerPage() : Clip(3) {
    kid = place<Clip>(1, 1, "kid");
    frameScript(1, [this] {
      after(100, [this] { seen.push_back(kid ? "there" : "gone"); });
      after(200, [this] { kid->x = 5; });  // an empty reference throws instead of writing
    });
  }
};

TEST_F(Lifetimes, ReferenceToASpanChildIsEmptyOnceTheSpanEndsAndFollowsTheNextOne) {
  auto page = std::make_shared<TimerPage>();
  stage().addChild(page);
  tick();
  DisplayObject* first = page->kid.get();
  ASSERT_NE(first, nullptr);
  page->gotoAndStop(2);
  EXPECT_FALSE(page->kid);
  host_->waitMs(250);
  EXPECT_EQ(page->seen, std::vector<std::string>{"gone"});
  EXPECT_EQ(reports, std::vector<Fault>{Fault::HandlerThrew});
  // Entering the span again makes a fresh instance, and the reference gives it.
  page->gotoAndStop(1);
  ASSERT_TRUE(page->kid);
  EXPECT_EQ(page->kid->name, "kid");
  EXPECT_EQ(page->kid.get(), page->find("kid"));
}

TEST_F(Lifetimes, ReferenceFromAddFollowsTheObjectUntilItIsFreed) {
  auto parent = std::make_shared<Clip>();
  stage().addChild(parent);
  Ref<TextField> field = parent->add<TextField>(100, 20);
  ASSERT_TRUE(field);
  EXPECT_EQ(field->boxWidth, 100);
  EXPECT_EQ(field.get(), parent->childAt(0));
  parent->removeAllChildren();
  EXPECT_FALSE(field);
}

// Whoever starts a tween owns it, whichever object it moves.
struct Mover : Clip {
  bool* completed = nullptr;
  void moveParent() {
    tween(*parent(), {{TweenProperty::X, {100}}}, {.durationMs = 500, .onComplete = [this] {
                                                      *completed = true;
                                                    }});
  }
};

TEST_F(Lifetimes, TweenOfAnotherObjectEndsWithWhoeverStartedIt) {
  bool completed = false;
  auto parent = std::make_shared<Clip>(2);
  parent->place(1, 1, "mover", [&] {
    auto m = std::make_shared<Mover>();
    m->completed = &completed;
    return m;
  });
  stage().addChild(parent);
  parent->get<Mover>("mover").moveParent();
  tick(3);
  const double x = parent->x;
  EXPECT_GT(x, 0);
  parent->gotoAndStop(2);  // the mover is gone: its tween of the parent ends where it stands
  tick(24);
  EXPECT_EQ(parent->x, x);
  EXPECT_FALSE(completed);
}

}  // namespace
}  // namespace rt::test
