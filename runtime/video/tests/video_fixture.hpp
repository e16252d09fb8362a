#pragma once
// A headless run with a movie that shows the video component, on the clips that make_clips.sh
// makes (VIDEO_CLIPS_DIR).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/loader.hpp"
#include "runtime/tests/fixture.hpp"
#include "runtime/video/video_player.hpp"

namespace rt::test {

inline constexpr double kTick = HeadlessHost::kTickMs;

// A movie of five frames that waits on frame 2, where the component stands (frames 2 to 5).
class VideoMovie : public Clip {
 public:
  explicit VideoMovie(VideoPlayer::Settings s) : Clip(5) {
    place(2, 5, "videoPlayer", [s] { return make<VideoPlayer>(s); });
    frameScript(2, [this] {
      stateInScript = VideoPlayer::stateName(get<VideoPlayer>("videoPlayer").state());
      stop();
    });
  }
  std::string stateInScript;  // what the frame's script found
};

class VideoPlayerTest : public RuntimeTest {
 protected:
  // Loads a movie whose library names `file` of the clips folder as its video, and plays it
  // onto frame 2.
  VideoPlayer& load(const std::string& file, VideoPlayer::Settings s = {}) {
    if (!std::filesystem::exists(contentDir() / "clips"))
      std::filesystem::create_symlink(VIDEO_CLIPS_DIR, contentDir() / "clips");
    std::ofstream(contentDir() / "movie.movie")
        << R"({"format":1,"name":"movie","library":{"video":{"kind":"video","file":"clips/)" << file
        << R"("}}})";
    rt().movies().registerMovie("movie", [s] { return make<VideoMovie>(s); });
    loader = stage().add<Loader>();
    loader->load("movie", [](Clip&) {}, [](const std::string& why) { FAIL() << why; });
    rt().betweenFrames();
    tick(2);  // its frame 1, then frame 2
    return player();
  }
  VideoPlayer& player() { return loader->content()->get<VideoPlayer>("videoPlayer"); }
  Point centreOf(const std::string& path) {
    return loader->content()->find("videoPlayer." + path)->stageBounds().centre();
  }
  void clickOn(const std::string& path) {
    const Point p = centreOf(path);
    click(p.x, p.y);
  }
  // The picture's colour at its centre, as 0xRRGGBB.
  std::uint32_t centreColour() {
    const auto& data = *loader->content()->get<Bitmap>("videoPlayer.picture").data;
    return data.pixel(data.width() / 2, data.height() / 2) & 0xFFFFFF;
  }
  static bool near(std::uint32_t colour, std::uint32_t want) {
    for (int shift : {0, 8, 16})
      if (std::abs(int((colour >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 24) return false;
    return true;
  }
  std::string timeText() {
    return loader->content()->get<TextField>("videoPlayer.timeText").text();
  }
  std::vector<RecordingSoundBackend::Entry> videoSound() const {
    std::vector<RecordingSoundBackend::Entry> out;
    for (const auto& e : host_->sound().log())
      if (e.name == "video") out.push_back(e);
    return out;
  }

  Ref<Loader> loader;
};

}  // namespace rt::test
