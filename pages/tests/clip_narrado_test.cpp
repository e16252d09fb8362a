// The narration tied to a clip's frames, on a page of its own with a long recorded sound.
#include <gtest/gtest.h>

#include <fstream>

#include "pages/video/clip_narrado.hpp"
#include "runtime/loader.hpp"
#include "runtime/tests/fixture.hpp"

namespace curso {
namespace {

using rt::test::RuntimeTest;

class Narracion : public RuntimeTest {
 protected:
  // A movie holding one narrated clip of 100 frames (resuming the page at its last), with the
  // narration listed in its library.
  rt::Clip& clip() {
    std::ofstream(contentDir() / "pagina.movie")
        << R"({"format":1,"name":"pagina","library":{"voz":{"kind":"sound","file":"voz.wav"}}})";
    rt().movies().registerMovie("pagina", [] {
      auto p = std::make_shared<rt::Clip>(3);
      p->place(1, 3, "clip", [] {
        return std::make_shared<ClipNarrado>(ClipReanuda::Definicion{.R = 100}, "voz");
      });
      return p;
    });
    host_->sound().setDuration("voz", 100000);
    loader_ = stage().add<rt::Loader>();
    loader_->load("pagina", [](rt::Clip&) {}, [](const std::string&) {});
    rt().betweenFrames();
    tick();
    return loader_->content()->get<rt::Clip>("clip");
  }
  // The narration's starts (their offsets) and stops, in order.
  std::vector<std::string> registro() const {
    std::vector<std::string> out;
    for (const auto& e : host_->sound().log())
      if (e.name == "voz") out.push_back(e.op == "start" ? "start " + std::to_string(int(e.startMs)) : e.op);
    return out;
  }
  rt::Ref<rt::Loader> loader_;
};

TEST_F(Narracion, SoundsWhileTheClipPlaysFromItsOwnMomentAndStopsWithIt) {
  rt::Clip& c = clip();
  tick(10);
  EXPECT_TRUE(rt().mixer().isPlaying("voz"));
  c.stop();
  host_->waitMs(50);  // it falls silent without a frame: the page's pause halts them
  EXPECT_FALSE(rt().mixer().isPlaying("voz"));
  c.play();
  tick(2);
  c.gotoAndPlay(1);  // started over
  tick(2);
  // Stopped on frame 11, it goes on from that frame's moment, 10 frames in; started over, from
  // the beginning.
  EXPECT_EQ(registro(), (std::vector<std::string>{"start 0", "stop", "start 416", "stop", "start 0"}));
}

}  // namespace
}  // namespace curso
