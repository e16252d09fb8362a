/*
 * Loads movies through a Loader and checks what is reported and what is left behind afterwards. A
 * load needs two halves: a manifest written under the content directory and a factory registered
 * under the same path. The Loader sits on the stage, and its outcome is delivered by
 * betweenFrames(), so each test calls load, then betweenFrames, and then looks at the counts or at
 * content(). Unloading is tried on a movie with running work, on a load still pending, and from
 * inside the movie's own script.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "runtime/loader.hpp"
#include "runtime/tests/fixture.hpp"

namespace rt::test {
namespace {

class Loading : public RuntimeTest {
 protected:
  // The path is the movie's registry name: "U2/ok" becomes U2/ok.movie under the content
  // directory. The parent directory is made first because ofstream does not create it. The
  // temporary stream closes at the end of its statement, so the text is on disk before a load
  // reads it.
  void writeManifest(const std::string& path, const std::string& text) {
    auto file = contentDir() / (path + ".movie");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }
  std::shared_ptr<Loader> makeLoader() {
    auto l = std::make_shared<Loader>();
    stage().addChild(l);
    return l;
  }
  // Counts instead of flags, so an outcome delivered twice would fail the comparison with 1.
  struct Outcome {
    int completed = 0, failed = 0;
    std::string why;
  };
  // Both callbacks hold `out` by reference, so the Outcome must outlive the point where the loader
  // delivers or drops them.
  void load(Loader& l, const std::string& path, Outcome& out) {
    l.load(path, [&out](Clip&) { ++out.completed; },
           [&out](const std::string& w) {
             ++out.failed;
             out.why = w;
           });
  }
};

TEST_F(Loading, FailuresOfTheManifestOrRegistryAreInputOutputFailures) {
  rt().movies().registerMovie("U2/ok", [] { return std::make_shared<Clip>(); });
  rt().movies().registerMovie("U2/bad", [] { return std::make_shared<Clip>(); });
  struct Case {
    std::string path, manifest;  // manifest empty: no file
    bool loads;
  };
  // The first row loads although its sound file is not created, so a load does not depend on the
  // sounds it lists. The second has a factory but no manifest, the last a manifest but no factory.
  // The rows between have unparsable text, another format number, sound paths that climb out or
  // are absolute, and an unknown kind.
  const Case cases[] = {
      {"U2/ok", R"({"format":1,"name":"ok","library":{"s":{"kind":"sound","file":"U2/s.wav"}}})", true},
      {"U2/bad", "", false},
      {"U2/bad", "{not json", false},
      {"U2/bad", R"({"format":2,"name":"bad"})", false},
      {"U2/bad", R"({"format":1,"name":"bad","library":{"s":{"kind":"sound","file":"../x.wav"}}})", false},
      {"U2/bad", R"({"format":1,"name":"bad","library":{"s":{"kind":"sound","file":"/etc/x"}}})", false},
      {"U2/bad", R"({"format":1,"name":"bad","library":{"s":{"kind":"script","file":"a.js"}}})", false},
      {"U2/unregistered", R"({"format":1,"name":"u"})", false},
  };
  for (const Case& k : cases) {
    // Several rows share the path U2/bad. Without this, the row with no manifest could find one
    // left by an earlier run.
    std::filesystem::remove_all(contentDir());
    if (!k.manifest.empty()) writeManifest(k.path, k.manifest);
    auto l = makeLoader();
    Outcome out;
    load(*l, k.path, out);
    EXPECT_EQ(out.completed + out.failed, 0) << "outcomes arrive between frames, not at once";
    rt().betweenFrames();
    EXPECT_EQ(out.completed, k.loads ? 1 : 0) << k.manifest;
    EXPECT_EQ(out.failed, k.loads ? 0 : 1) << k.manifest;
    EXPECT_EQ(l->content() != nullptr, k.loads);
    stage().removeChild(*l);
  }
}

TEST_F(Loading, UnloadStopsEverythingTheMovieStartedAndDropsLateOutcomes) {
  writeManifest("U2/m", R"({"format":1,"name":"m","library":{"beep":{"kind":"sound","file":"U2/beep.wav"}}})");
  rt().movies().registerMovie("U2/m", [] {
    auto root = std::make_shared<Clip>(10);
    root->place(1, 10, "deep", [] { return std::make_shared<Clip>(); });
    return root;
  });
  auto l = makeLoader();
  Outcome out;
  load(*l, "U2/m", out);
  rt().betweenFrames();
  ASSERT_EQ(out.completed, 1);
  Clip* movie = l->content();
  EXPECT_TRUE(movie->isMovieRoot());
  auto* deep = movie->find("deep");
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->movieRoot(), movie);
  int fired = 0;
  // The timer and the sound belong to the nested clip, not the root, so the unload has to reach
  // owners further down the tree.
  rt().timers().every(deep->ownerId(), 10, [&] { ++fired; });
  deep->sound("beep", {.loops = 99});
  movie->listen(stage(), EventType::KeyDown, "k", [&](Event&) { ++fired; });
  EXPECT_TRUE(rt().mixer().isPlaying("beep"));
  // A weak pointer watches the movie without keeping it alive. After the unload `movie` and `deep`
  // dangle, so the checks below use only this.
  std::weak_ptr<DisplayObject> weak = movie->weak_from_this();
  l->unloadAndStop();
  EXPECT_FALSE(rt().mixer().isPlaying("beep"));
  EXPECT_TRUE(weak.expired());
  tick(5);
  rt().keyDown(key::Space);
  EXPECT_EQ(fired, 0);
  // A load that is overtaken by an unload never reports.
  Outcome late;
  // The outcome would be delivered by betweenFrames(), so unloading before that call leaves it
  // pending at the moment it must be dropped.
  load(*l, "U2/m", late);
  l->unloadAndStop();
  rt().betweenFrames();
  EXPECT_EQ(late.completed + late.failed, 0);
}

TEST_F(Loading, MovieThatUnloadsItselfFromItsScriptStaysIntactUntilTheScriptReturns) {
  writeManifest("U2/self", R"({"format":1,"name":"self"})");
  std::shared_ptr<Loader> l = makeLoader();
  bool intact = false;
  rt().movies().registerMovie("U2/self", [&] {
    auto root = std::make_shared<Clip>(3);
    Clip* raw = root.get();
    // The script captures a raw pointer. A shared_ptr to the root, stored in the root's own
    // script, would form a cycle and keep the movie alive by itself, which would make the test
    // prove nothing.
    root->frameScript(2, [&, raw] {
      l->unloadAndStop();
      raw->name = "still here";  // would be a use after free if it had been freed
      intact = raw->parent() == nullptr && raw->name == "still here";
    });
    return root;
  });
  Outcome out;
  load(*l, "U2/self", out);
  rt().betweenFrames();
  // The script sits on frame 2, which is entered on the second tick.
  tick(2);
  EXPECT_TRUE(intact);
  EXPECT_EQ(l->content(), nullptr);
}

}  // namespace
}  // namespace rt::test
