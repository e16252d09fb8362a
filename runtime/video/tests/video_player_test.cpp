// The video component in a headless run, on the clips that make_clips.sh makes.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>

#include "runtime/loader.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/tests/fixture.hpp"
#include "runtime/video/media.hpp"
#include "runtime/video/tests/video_fixture.hpp"
#include "runtime/video/video_player.hpp"

namespace rt::test {
namespace {

namespace fs = std::filesystem;
using State = VideoPlayer::State;

// The clip's centre is red, then green, blue and white in turn, so a colour read after a number of
// ticks tells which stretch of it is showing. near() lets each channel differ by 24, since decoded
// colours are not exact.
TEST_F(VideoPlayerTest, PlaysWithTheClockShowingTheFrameDueThenHoldsTheLastOne) {
  VideoPlayer& v = load("tone.mp4");
  EXPECT_EQ(v.state(), State::Playing);
  EXPECT_NEAR(v.durationMs(), 4000, 50);
  EXPECT_EQ(static_cast<VideoMovie*>(loader->content())->stateInScript, "playing")
      << "set up before the script of its first frame";
  EXPECT_TRUE(near(centreColour(), 0xFF0000));
  const auto& data = *loader->content()->get<Bitmap>("videoPlayer.picture").data;
  EXPECT_EQ(data.width(), 640);
  EXPECT_EQ(data.height(), 360);
  EXPECT_EQ(data.pixel(10, 10) >> 24, 0xFFu) << "the picture is opaque";

  // 36 ticks of 1000/24 ms are 1500 ms, which the clock shows as one whole second.
  tick(36);  // 1.5 s
  EXPECT_NEAR(v.positionMs(), 36 * kTick, 1e-6);
  EXPECT_TRUE(near(centreColour(), 0x008000));
  EXPECT_EQ(timeText(), "00:01 / 00:04");
  tick(24);  // 2.5 s
  EXPECT_TRUE(near(centreColour(), 0x0000FF));

  // 108 ticks in all come to 4500 ms, beyond the length of about 4000. The position must stop at
  // the length and not at the sum of the ticks.
  tick(48);  // past the end
  EXPECT_EQ(v.state(), State::Ended);
  EXPECT_NEAR(v.positionMs(), v.durationMs(), 1e-6);
  EXPECT_TRUE(near(centreColour(), 0xFFFFFF));
  // Once ended, onFrame returns before it asks for a picture, so more ticks leave the last one
  // standing.
  tick(5);
  EXPECT_EQ(v.state(), State::Ended);
  EXPECT_TRUE(near(centreColour(), 0xFFFFFF));

  // play() seeks to 0 when the video has ended. No tick runs before the checks, so the position is
  // exactly 0.
  clickOn("playPause_btn");  // from the start again
  EXPECT_EQ(v.state(), State::Playing);
  EXPECT_EQ(v.positionMs(), 0);
  EXPECT_TRUE(near(centreColour(), 0xFF0000));
}

// The picture must depend on the ticks since the video was set up, not on the reading of the clock
// at that time.
TEST_F(VideoPlayerTest, TheSamePictureAfterTheSameTicksEveryRun) {
  // A run that starts at another reading of the clock.
  tick(7);
  // Renders the whole stage and copies the bytes out, since the renderer and its buffer end with
  // the lambda.
  auto picture = [this] {
    Renderer r;
    r.render(stage(), RenderQuality::High);
    return std::vector<unsigned char>(r.pixels(), r.pixels() + r.stride() * r.height());
  };
  load("pattern.mp4");
  tick(30);
  const auto first = picture();
  // The picture one tick from the start must differ, or the comparison at the end would prove
  // nothing.
  player().seek(0);
  tick(1);
  EXPECT_NE(picture(), first);
  // A second run of the same clip.
  loader->unloadAndStop();
  // Loads directly, as the movie is registered and its manifest written by now. The 32 ticks below
  // are the 2 that load() spends reaching frame 2 and the 30 of the first run.
  loader->load("movie", [](Clip&) {}, [](const std::string&) {});
  rt().betweenFrames();
  tick(32);
  EXPECT_TRUE(picture() == first);
}

// No frame comes while the rate is 0, yet the host's clock goes on. The first frame afterwards
// sees a step of about 49 ticks, which onFrame cuts to one period.
TEST_F(VideoPlayerTest, FrameRateZeroHoldsPictureAndPosition) {
  VideoPlayer& v = load("tone.mp4");
  tick(12);
  const double at = v.positionMs();
  stage().setFrameRate(0);
  tick(48);  // two seconds without a frame
  EXPECT_EQ(v.positionMs(), at);
  EXPECT_TRUE(near(centreColour(), 0xFF0000));
  stage().setFrameRate(24);
  tick();
  EXPECT_NEAR(v.positionMs(), at + kTick, 1e-6) << "no jump over the time that stood";
}

// Follows one video through pause, a click on the bar, a drag, the back button and play, so each
// part starts from the state the last one left.
TEST_F(VideoPlayerTest, TheBarPausesGoesBackAndSeeks) {
  VideoPlayer& v = load("tone.mp4");
  tick(12);
  clickOn("playPause_btn");
  EXPECT_EQ(v.state(), State::Paused);
  const double at = v.positionMs();
  tick(24);
  EXPECT_EQ(v.positionMs(), at);

  // A click on the bar seeks to that point; a paused video stays paused there.
  const Rect bar = loader->content()->find("videoPlayer.seekBar.bufferBar")->stageBounds();
  // The buffer's fill spans just the track, while the bar's own bounds also take in the margin for
  // the handle. 0.8 of 4000 ms is 3200 ms, in the white stretch, and 0.02 allows 80 ms for
  // rounding to pixels.
  click(bar.x + bar.w * 0.8, bar.centre().y);
  EXPECT_NEAR(v.positionMs(), 0.8 * v.durationMs(), 0.02 * v.durationMs());
  EXPECT_EQ(v.state(), State::Paused);
  EXPECT_TRUE(near(centreColour(), 0xFFFFFF));
  EXPECT_EQ(timeText(), "00:03 / 00:04");

  // Dragging the handle seeks on its release.
  const Point handle = centreOf("seekBar.seekHandle");
  rt().pointerMove(handle.x, handle.y);
  rt().pointerDown(handle.x, handle.y);
  // The pointer leaves the bar by 40 downwards, but the drag is held to the line of the track, so
  // only x counts: 0.3 of the length is about 1200 ms, in the green.
  rt().pointerMove(bar.x + bar.w * 0.3, handle.y + 40);
  rt().pointerUp(bar.x + bar.w * 0.3, handle.y + 40);
  EXPECT_NEAR(v.positionMs(), 0.3 * v.durationMs(), 0.02 * v.durationMs());
  EXPECT_TRUE(near(centreColour(), 0x008000));

  // Going back leaves the video paused. play() then takes the clock afresh, so 24 ticks give
  // exactly 24 steps from 0.
  clickOn("back_btn");
  EXPECT_EQ(v.positionMs(), 0);
  EXPECT_TRUE(near(centreColour(), 0xFF0000));
  clickOn("playPause_btn");
  tick(24);
  EXPECT_EQ(v.state(), State::Playing);
  EXPECT_NEAR(v.positionMs(), 24 * kTick, 1e-6);
}

// The log holds the entries of the video's sound in order, so its size also shows that no control
// starts a second channel.
TEST_F(VideoPlayerTest, ItsSoundIsOneChannelAtItsOwnVolumeThatPausingAndStopAllEnd) {
  VideoPlayer& v = load("tone.mp4");
  auto log = videoSound();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].op, "start");
  EXPECT_EQ(log[0].volume, 1);
  EXPECT_TRUE(rt().mixer().isPlaying("video"));
  ASSERT_TRUE(rt().mixer().playing(log[0].channel));

  const Rect track = loader->content()->find("videoPlayer.volumeBar")->stageBounds();
  // At full volume the handle stands at the right end, so a press in the middle lands on the track
  // and sets about one half.
  click(track.centre().x, track.centre().y);
  EXPECT_NEAR(v.volume(), 0.5, 0.05);
  clickOn("mute_btn");
  EXPECT_TRUE(v.muted());
  clickOn("mute_btn");
  log = videoSound();
  // One start, then one volume change each for the click, the muting and the unmuting. Muting
  // sends 0 without touching volume(), which is why the last entry has the old level again.
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1].op, "volume");
  EXPECT_NEAR(log[1].volume, v.volume(), 1e-9);
  EXPECT_EQ(log[2].volume, 0) << "muted";
  EXPECT_NEAR(log[3].volume, v.volume(), 1e-9);

  tick(50);  // a stream never ends by itself
  EXPECT_TRUE(rt().mixer().isPlaying("video"));
  clickOn("playPause_btn");
  EXPECT_FALSE(rt().mixer().isPlaying("video"));
  clickOn("playPause_btn");
  EXPECT_TRUE(rt().mixer().isPlaying("video"));

  const double at = v.positionMs();
  // The player learns of this on its next frame, where the check comes before the step is added to
  // the position.
  rt().mixer().stopAll();
  tick(3);
  EXPECT_EQ(v.state(), State::Paused);
  EXPECT_EQ(v.positionMs(), at) << "paused before it moved on";
  EXPECT_FALSE(rt().mixer().isPlaying("video"));
}

// A drag leaves the stage holding the handle, so unloading in the middle of one is when a
// reference to the player would most easily stay behind.
TEST_F(VideoPlayerTest, NothingOfItOutlivesItsMovieAlsoDuringADrag) {
  load("tone.mp4");
  // A weak pointer, so that the test itself does not keep the player alive.
  std::weak_ptr<DisplayObject> gone = player().weak_from_this();
  const Point handle = centreOf("seekBar.seekHandle");
  rt().pointerMove(handle.x, handle.y);
  rt().pointerDown(handle.x, handle.y);
  rt().pointerMove(handle.x + 100, handle.y);
  ASSERT_NE(stage().dragged(), nullptr);
  // The player must be gone as soon as this returns, with no frame in between.
  rt().dispatch([&] { loader->unloadAndStop(); });
  EXPECT_TRUE(gone.expired());
  EXPECT_EQ(stage().dragged(), nullptr);
  EXPECT_FALSE(rt().mixer().isPlaying("video"));
  EXPECT_EQ(videoSound().back().op, "stop");
  // The button comes up after its handle is gone, and that must raise no fault.
  rt().pointerUp(handle.x + 100, handle.y);
  tick(5);
  EXPECT_TRUE(reports.empty());
}

TEST_F(VideoPlayerTest, AnotherContainerAndAMonoSoundFitTheBox) {
  VideoPlayer& v = load("square.avi");
  EXPECT_EQ(v.state(), State::Playing);
  const auto& bitmap = loader->content()->get<Bitmap>("videoPlayer.picture");
  // The height limits this picture: 480 x 360 in a box 640 wide leaves 160, half of it on each
  // side, hence x = 80.
  EXPECT_EQ(bitmap.data->width(), 480);
  EXPECT_EQ(bitmap.data->height(), 360);
  EXPECT_EQ(bitmap.x, 80);
  EXPECT_TRUE(near(centreColour(), 0xFFFF00));
  EXPECT_TRUE(rt().mixer().isPlaying("video"));
}

// The name's container is tried first; a file that holds another one still plays.
TEST_F(VideoPlayerTest, AFileNamedForAnotherContainerStillPlays) {
  VideoPlayer& v = load("square_named_mp4.mp4");
  EXPECT_EQ(v.state(), State::Playing);
  EXPECT_TRUE(near(centreColour(), 0xFFFF00));
}

TEST_F(VideoPlayerTest, FilesThatGiveNoVideoShowThePlaceholderAndTheBarChangesNothing) {
  const char* files[] = {"missing.mp4", "empty.mp4",    "corrupt.mp4",  "unreadable.mp4",
                         "sound_only.mp4", "too_big.mp4", "playlist.mp4", "concat.mp4"};
  for (const char* file : files) {
    SCOPED_TRACE(file);
    // load() makes a link to the clips folder in here. remove_all removes the link itself and does
    // not follow it, so the clips stay.
    fs::remove_all(contentDir());
    fs::create_directories(contentDir());
    // The first round has no loader yet; later ones must take down the movie of the file before.
    if (loader) {
      loader->unloadAndStop();
      rt().betweenFrames();
    }
    VideoPlayer& v = load(file);
    EXPECT_EQ(v.state(), State::NoMedia);
    EXPECT_TRUE(loader->content()->find("videoPlayer.caption")->visible);
    EXPECT_EQ(loader->content()->get<TextField>("videoPlayer.caption").text(), "Video no disponible");
    // With no media the player's play, seek, volume and mute calls return at once, so none of
    // these clicks may leave a trace.
    for (const char* control : {"playPause_btn", "back_btn", "seekBar", "mute_btn", "volumeBar"})
      clickOn(control);
    tick(3);
    EXPECT_EQ(v.state(), State::NoMedia);
    EXPECT_EQ(v.positionMs(), 0);
    EXPECT_FALSE(v.muted());
    EXPECT_EQ(timeText(), "00:00 / 00:00");
    EXPECT_TRUE(videoSound().empty());
    // A file that is listed but gives no video is no fault; only a name missing from the library
    // is reported.
    EXPECT_TRUE(reports.empty());
  }
}

TEST_F(VideoPlayerTest, ATruncatedFilePlaysWhatItHoldsThenEnds) {
  VideoPlayer& v = load("truncated.mp4");
  EXPECT_EQ(v.state(), State::Playing);
  int ticks = 0;
  // 200 ticks are over 8 seconds, so a player that never ends fails the test instead of hanging
  // it.
  while (v.state() == State::Playing && ticks < 200) {
    tick();
    ++ticks;
  }
  EXPECT_EQ(v.state(), State::Ended);
  EXPECT_GT(v.positionMs(), 1000) << "it played its first part";
  // The decoder ran out of pictures before the stated length, so the position stays where that
  // happened and is not moved to the length.
  EXPECT_LT(v.positionMs(), v.durationMs());
}

TEST_F(VideoPlayerTest, AVideoTheLibraryDoesNotListIsReported) {
  fs::create_directories(contentDir());
  // load() would write a library entry for the video, so this test writes its own manifest with no
  // library at all.
  std::ofstream(contentDir() / "movie.movie") << R"({"format":1,"name":"movie"})";
  rt().movies().registerMovie("movie", [] { return make<VideoMovie>(VideoPlayer::Settings{}); });
  loader = stage().add<Loader>();
  loader->load("movie", [](Clip&) {}, [](const std::string&) {});
  rt().betweenFrames();
  tick(2);
  EXPECT_EQ(player().state(), State::NoMedia);
  EXPECT_EQ(reports, std::vector<Fault>{Fault::UnknownName});
}

// Playing forward shows each due picture as it decodes it, a seek only the last of its run: the
// picture at a time is the same whichever way the time was reached.
TEST(Media, ShowsThePictureDueHoweverItsTimeIsReached) {
  // kAt is 1250 ms, the time of picture 30 when the first is counted as 0.
  constexpr double kFrameMs = 1000.0 / 24, kAt = 30 * kFrameMs;  // pattern.mp4 plays at 24 fps
  auto pictureAfter = [](const std::function<void(video::Media&)>& reach) {
    std::string why;
    auto media = video::Media::open(fs::path(VIDEO_CLIPS_DIR) / "pattern.mp4", 640, 360, &why);
    if (!media) {
      // The lambda returns a value, so it cannot use ASSERT. It gives back an empty picture, which
      // the check on byTicks then stops at.
      ADD_FAILURE() << why;
      return std::vector<std::uint32_t>{};
    }
    reach(*media);
    return media->picture()->pixels();
  };
  const auto byTicks = pictureAfter([](video::Media& m) {
    for (int i = 1; i <= 30; ++i) m.advanceTo(i * kFrameMs);
  });
  const auto frameBefore = pictureAfter([](video::Media& m) { m.advanceTo(kAt - kFrameMs); });
  ASSERT_FALSE(byTicks.empty());
  // If pictures 29 and 30 were alike, a way that stopped one picture short would pass unnoticed.
  ASSERT_NE(byTicks, frameBefore) << "the clip's pictures differ from one frame to the next";
  const struct {
    const char* name;
    std::function<void(video::Media&)> reach;
  } ways[] = {
      {"one long step", [](video::Media& m) { m.advanceTo(kAt); }},
      {"a long step, a tick after the last", [](video::Media& m) {
         // Half a picture early, at about 1229 ms, picture 29 is still due; the short step after
         // it must move on to 30.
         m.advanceTo(kAt - kFrameMs / 2);
         m.advanceTo(kAt);
       }},
      {"a seek to it", [](video::Media& m) { m.seek(kAt); }},
      {"a seek back, then a step", [](video::Media& m) {
         // Goes to 2500 ms first, so the seek has to go backwards past pictures already decoded.
         m.advanceTo(2 * kAt);
         m.seek(kFrameMs);
         m.advanceTo(kAt);
       }},
      {"a seek a little before it, then a step", [](video::Media& m) {
         m.seek(kAt - 5 * kFrameMs);
         m.advanceTo(kAt);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    // Each way opens the file anew, so none gains from what another has decoded.
    EXPECT_TRUE(pictureAfter(way.reach) == byTicks);
  }
}

TEST(AudioRing, QueuesWhatFitsAndPlaysSilenceForWhatHasNotArrived) {
  video::AudioRing ring(4);
  const std::int16_t in[] = {1, -1, 2, -2, 3, -3, 4, -4, 5, -5, 6, -6};
  // The ring keeps frames 1 to 4 and drops 5 and 6: the newest are lost, not the oldest.
  ring.push(in, 6);  // two frames more than it holds: they are dropped
  EXPECT_EQ(ring.queuedFrames(), 4u);
  std::int16_t out[6];
  ring.read(out, 3);
  EXPECT_EQ(std::vector<std::int16_t>(out, out + 6), (std::vector<std::int16_t>{1, -1, 2, -2, 3, -3}));
  // After the read one frame is left, in slot 3. Frames 5 and 6 go to slots 0 and 1, and the next
  // read takes slots 3, 0 and 1 in that order.
  ring.push(in + 8, 2);  // wraps round
  ring.read(out, 3);
  EXPECT_EQ(std::vector<std::int16_t>(out, out + 6), (std::vector<std::int16_t>{4, -4, 5, -5, 6, -6}));
  ring.read(out, 2);
  EXPECT_EQ(std::vector<std::int16_t>(out, out + 4), (std::vector<std::int16_t>{0, 0, 0, 0}));
}

}  // namespace
}  // namespace rt::test
