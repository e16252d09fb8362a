// The video question pages, each run headless from frame 1 to its time report: the frames where
// it stops for a question, left each time with the framework's play button, and the narrator's
// pose at the closing cues.
#include <gtest/gtest.h>

#include <fstream>

#include "pages/framework/pagina_leccion.hpp"
#include "pages/video/paginas_video.hpp"
#include "runtime/loader.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso {
namespace {

using rt::test::RuntimeTest;

// Needs no state beyond the shared fixture; each page is loaded and unloaded inside the one test.
class PreguntasVideo : public RuntimeTest {};

// Loads each page in turn, ticks it to its last frame, and records two lists on the way: the
// frames where it stood still and the narrator's pose at the listed frames. Both must match the
// row exactly, in order, so an extra stop fails as surely as a missing one.
TEST_F(PreguntasVideo, EachPageStopsAtItsQuestionsAndReachesItsReport) {
  struct Caso {
    const char* pagina;
    const char* narrador;
    std::vector<int> paradas;
    std::vector<std::pair<int, int>> poses;  // frame, the narrator's frame there
    int save;
  };
  // On L4P6 the page starts at frame 1, shows pose 2 at 26 and pose 1 at 113, stops six times from
  // 149 to 217, then shows poses 2 and 3 at 278 and 312. The table's third closing cue on lessons
  // 4, 5 and 8 repeats pose 3 and is not listed here.
  const Caso casos[] = {
      {"L2P6", "boy", {115, 128, 142, 155, 169}, {{28, 2}, {79, 1}, {269, 2}, {289, 3}}, 339},
      {"L4P6", "girl", {149, 162, 176, 189, 203, 217}, {{26, 2}, {113, 1}, {278, 2}, {312, 3}}, 349},
      {"L5P6", "girl", {127, 140, 154, 167, 181}, {{26, 2}, {91, 1}, {242, 2}, {276, 3}}, 314},
      {"L6P6", "boy", {155, 168, 182, 195, 209, 223}, {{28, 2}, {119, 1}, {323, 2}, {371, 1}}, 399},
      {"L8P6", "girl", {149, 162, 176, 189}, {{26, 2}, {113, 1}, {250, 2}, {284, 3}}, 309},
  };
  registrarPaginasVideo(rt().movies());
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pagina);
    const std::string id = c.pagina;
    std::filesystem::create_directories(contentDir() / "U2");
    std::ofstream(contentDir() / "U2" / (id + ".movie"))
        << R"({"format":1,"name":")" << id << R"(","library":{"video":{"kind":"video","file":"U2/video/)"
        << id << R"(.mp4"}}})";
    auto loader = stage().add<rt::Loader>();
    loader->load("U2/" + id, [](rt::Clip&) {}, [](const std::string& why) { FAIL() << why; });
    rt().betweenFrames();
    std::vector<int> paradas;
    std::vector<std::pair<int, int>> poses;
    // The limit of 2000 ticks keeps a page that never gets past a stop from hanging the test; the
    // check of the final frame then fails instead.
    for (int n = 0; n < 2000 && (!loader->content() || loader->content()->currentFrame() < c.save); ++n) {
      tick();
      auto& pagina = *loader->content();
      for (const auto& [f, pose] : c.poses)
        if (pagina.currentFrame() == f) poses.push_back({f, pagina.get<rt::Clip>(c.narrador).currentFrame()});
      // The report frame is left out, since a page standing there has finished and is not waiting
      // for a question.
      if (!pagina.isPlaying() && pagina.currentFrame() < c.save) {
        paradas.push_back(pagina.currentFrame());
        tick(10);  // it waits there
        EXPECT_EQ(pagina.currentFrame(), paradas.back());
        const rt::Point p = pagina.get("play_btn").stageBounds().centre();
        click(p.x, p.y);
      }
    }
    EXPECT_EQ(paradas, c.paradas);
    EXPECT_EQ(poses, c.poses);
    EXPECT_EQ(loader->content()->currentFrame(), c.save);
    loader->unloadAndStop();
    rt().betweenFrames();
  }
  EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace curso
