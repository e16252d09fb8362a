// When the video component loads its decoder module, and what it shows without one. Built twice:
// beside the module, and (WITHOUT_DECODER_MODULE) in a folder that has none.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "runtime/video/tests/video_fixture.hpp"

namespace rt::test {
namespace {

using State = VideoPlayer::State;

// Whether a library whose file name starts with `name` is mapped into this process.
bool mapped(const std::string& name) {
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);) {
    const auto slash = line.rfind('/');
    if (slash != std::string::npos && line.compare(slash + 1, name.size(), name) == 0) return true;
  }
  return false;
}

#ifndef WITHOUT_DECODER_MODULE

TEST_F(VideoPlayerTest, TheDecoderLibrariesAreMappedOnlyOnceAFilePlays) {
  ASSERT_FALSE(mapped("libavcodec.so"));
  EXPECT_EQ(load("missing.mp4").state(), State::NoMedia);
  EXPECT_FALSE(mapped("libavcodec.so")) << "no file, nothing to decode";
  EXPECT_FALSE(mapped("libcourse_video_decoder"));

  loader->unloadAndStop();
  rt().betweenFrames();
  EXPECT_EQ(load("tone.mp4").state(), State::Playing);
  EXPECT_TRUE(mapped("libcourse_video_decoder"));
  EXPECT_TRUE(mapped("libavcodec.so"));
  EXPECT_TRUE(reports.empty());
}

#else

TEST_F(VideoPlayerTest, WithoutItsDecoderAPlayableFileShowsThePlaceholder) {
  VideoPlayer& v = load("tone.mp4");
  EXPECT_EQ(v.state(), State::NoMedia);
  EXPECT_TRUE(loader->content()->find("videoPlayer.caption")->visible);
  EXPECT_EQ(loader->content()->get<TextField>("videoPlayer.caption").text(), "Video no disponible");
  clickOn("playPause_btn");
  tick(3);
  EXPECT_EQ(v.state(), State::NoMedia);
  EXPECT_EQ(timeText(), "00:00 / 00:00");
  EXPECT_TRUE(videoSound().empty());
  EXPECT_TRUE(reports.empty()) << "shown as any file that gives no video";
  EXPECT_FALSE(mapped("libavcodec.so"));
}

#endif

}  // namespace
}  // namespace rt::test
