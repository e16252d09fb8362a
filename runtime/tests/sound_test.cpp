/*
 * Tests the Mixer, which turns play requests into channels on a sound backend. A channel is tied
 * to its owner, library and sound name, and starting the same three again stops the earlier one.
 * Most tests use a recording backend on a virtual clock: they advance the clock, call poll() to
 * have finished channels served, and then compare the operation log. The last test uses a strict
 * mock to check which file path each start receives.
 */
#include "runtime/sound.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rt {
namespace {

using ::testing::_;
using ::testing::Field;

class MixerTest : public ::testing::Test {
 protected:
  // The log as "op name" words, which is what most checks care about.
  std::vector<std::string> ops() const {
    std::vector<std::string> out;
    for (const auto& e : backend.log()) out.push_back(e.op + " " + e.name);
    return out;
  }

  // The order of these members matters: the backend refers to the clock and the mixer to the
  // backend, so each must be built before, and destroyed after, the one that uses it.
  VirtualClock clock;
  // Sounds without a duration of their own last 1000 ms.
  RecordingSoundBackend backend{clock, 1000};
  Mixer mixer{backend};
  static constexpr OwnerId kA = 1, kB = 2;
};

TEST_F(MixerTest, SameOwnerRestartingASoundStopsItsEarlierChannel) {
  const ChannelId first = mixer.play(kA, "lib", "jump");
  const ChannelId second = mixer.play(kA, "lib", "jump", 60, 0, 0.3);
  EXPECT_NE(first, second);
  EXPECT_FALSE(mixer.playing(first));
  EXPECT_TRUE(mixer.playing(second));
  EXPECT_EQ(ops(), (std::vector<std::string>{"start jump", "stop jump", "start jump"}));
  // Entry 1 is the stop. It must name the first channel, since both channels carry the same sound
  // name.
  EXPECT_EQ(backend.log()[1].channel, first);
  const auto& started = backend.log()[2];
  EXPECT_EQ(started.startMs, 60);
  EXPECT_EQ(started.volume, 0.3);
}

TEST_F(MixerTest, OtherOwnersAndOtherSoundsOverlap) {
  const ChannelId a = mixer.play(kA, "lib", "jump");
  const ChannelId b = mixer.play(kB, "lib", "jump");
  const ChannelId c = mixer.play(kA, "lib", "coin");
  const ChannelId d = mixer.play(kA, "other", "jump");  // another library's sound of that name
  // Changing just one of owner, library or name is enough for a separate channel, so no start here
  // stops another.
  for (ChannelId ch : {a, b, c, d}) EXPECT_TRUE(mixer.playing(ch));
  EXPECT_EQ(ops(), (std::vector<std::string>{"start jump", "start jump", "start coin",
                                             "start jump"}));
}

TEST_F(MixerTest, LoopsRepeatFromTheOffsetAndCompleteOnceAtTheEnd) {
  backend.setDuration("music", 500);
  int completed = 0;
  // A loop count of 2 means two repeats after the first pass, and each pass starts at the 100 ms
  // offset: 3 x (500 - 100) = 1200 ms.
  const ChannelId ch = mixer.play(kA, "lib", "music", 100, 2, 0.2, [&] { ++completed; });
  EXPECT_EQ(backend.log().back().loops, 2);
  clock.advance(1199);  // three passes of 400 ms end at 1200
  mixer.poll();
  EXPECT_TRUE(mixer.playing(ch));
  EXPECT_TRUE(mixer.isPlaying("music"));
  clock.advance(1);
  mixer.poll();
  // A second poll at the same time checks that a served completion is not delivered again.
  mixer.poll();
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(mixer.playing(ch));
  EXPECT_FALSE(mixer.isPlaying("music"));
}

TEST_F(MixerTest, StoppedChannelsNeverComplete) {
  int completed = 0;
  const ChannelId a = mixer.play(kA, "lib", "a", 0, 0, 1, [&] { ++completed; });
  mixer.play(kA, "lib", "b", 0, 0, 1, [&] { ++completed; });
  mixer.play(kB, "lib", "c", 0, 0, 1, [&] { ++completed; });
  mixer.play(kA, "lib", "a", 0, 0, 1, [&] { ++completed; });  // replaces the first
  mixer.stop(a);                                                // already gone: no second stop
  // stopAll() ends the channels in the order they started: b, c, then the second "a". The stop(a)
  // before it leaves no entry in the log.
  mixer.stopAll();
  clock.advance(5000);
  mixer.poll();
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(ops(), (std::vector<std::string>{"start a", "start b", "start c", "stop a",
                                             "start a", "stop b", "stop c", "stop a"}));
}

TEST_F(MixerTest, ReleaseOwnerStopsOnlyThatOwnersChannels) {
  const ChannelId a1 = mixer.play(kA, "lib", "x");
  const ChannelId a2 = mixer.play(kA, "lib", "y");
  const ChannelId b = mixer.play(kB, "lib", "x");
  mixer.releaseOwner(kA);
  EXPECT_FALSE(mixer.playing(a1));
  EXPECT_FALSE(mixer.playing(a2));
  // Sound "x" was played by both owners, so it still counts as playing through owner B's channel,
  // while "y" had only owner A's.
  EXPECT_TRUE(mixer.playing(b));
  EXPECT_TRUE(mixer.isPlaying("x"));
  EXPECT_FALSE(mixer.isPlaying("y"));
}

TEST_F(MixerTest, CompletionsRunInEndOrderAndMayChangeTheMixer) {
  backend.setDuration("short", 100);
  backend.setDuration("long", 300);
  std::vector<std::string> done;
  // Declared ahead of the listener and captured by reference, because the id of "mid" is known
  // only after the listener has been handed over.
  ChannelId doomed = 0;
  mixer.play(kA, "lib", "long", 0, 0, 1, [&] { done.push_back("long"); });
  mixer.play(kB, "lib", "short", 0, 0, 1, [&] {
    done.push_back("short");
    mixer.stop(doomed);           // ended too, but stopped before its completion is served
    mixer.play(kB, "lib", "next", 0, 0, 1, [&] { done.push_back("next"); });
  });
  doomed = mixer.play(kB, "lib", "mid", 0, 0, 1, [&] { done.push_back("mid"); });  // 1000 ms
  // By now "short" (100 ms), "long" (300 ms) and "mid" (1000 ms) have all ended, so a single poll
  // has three completions to serve, ordered by end time and not by start.
  clock.advance(1000);
  mixer.poll();
  // "mid" is missing because the first completion stopped it. "next" is missing because it began
  // during this poll, at 1000 ms, and runs until 2000.
  EXPECT_EQ(done, (std::vector<std::string>{"short", "long"}));
  EXPECT_TRUE(mixer.isPlaying("next"));
  clock.advance(1000);
  mixer.poll();
  EXPECT_EQ(done.back(), "next");
}

TEST_F(MixerTest, VolumesReachTheBackendAndNeverGoNegative) {
  EXPECT_EQ(mixer.globalVolume(), 1);
  const ChannelId ch = mixer.play(kA, "lib", "banner", 120, 0, 2);  // above 1 is allowed
  mixer.setVolume(ch, 0.5);
  // Negative volumes are raised to 0 before they reach the backend, as the entries checked below
  // show.
  mixer.setVolume(ch, -1);
  mixer.setGlobalVolume(0);
  // The global volume is already 0 here, yet the call is still passed on, which is why the log has
  // two "global" entries.
  mixer.setGlobalVolume(-3);
  EXPECT_EQ(mixer.globalVolume(), 0);
  mixer.stop(ch);
  mixer.setVolume(ch, 0.7);  // stopped: nothing reaches the backend
  const auto& log = backend.log();
  // An ASSERT, because the checks below index into the log and would read past its end if it were
  // shorter.
  ASSERT_EQ(log.size(), 6u);
  EXPECT_EQ(log[0].volume, 2);
  EXPECT_EQ(ops(), (std::vector<std::string>{"start banner", "volume banner", "volume banner",
                                             "global ", "global ", "stop banner"}));
  EXPECT_EQ(log[1].volume, 0.5);
  EXPECT_EQ(log[2].volume, 0);
  EXPECT_EQ(log[3].volume, 0);
  EXPECT_EQ(log[4].volume, 0);
}

// Stands in for a real backend where the arguments of start matter more than timing. Wrapped in
// StrictMock, any call without an expectation fails the test.
class MockBackend : public SoundBackend {
 public:
  MOCK_METHOD(void, start, (ChannelId, const SoundStart&), (override));
  MOCK_METHOD(void, stop, (ChannelId), (override));
  MOCK_METHOD(void, setVolume, (ChannelId, double), (override));
  MOCK_METHOD(void, setGlobalVolume, (double), (override));
  MOCK_METHOD(std::vector<ChannelId>, takeFinished, (), (override));
};

TEST(MixerPaths, RegisteredSoundsPlayTheirFileAndOthersAPlaceholder) {
  ::testing::StrictMock<MockBackend> backend;
  Mixer mixer(backend);
  mixer.registerSound("U2/L2P7", "ski", "U2/sounds/ski.ogg");
  {
    ::testing::InSequence seq;
    EXPECT_CALL(backend, start(_, Field(&SoundStart::path, "U2/sounds/ski.ogg")));
    EXPECT_CALL(backend, start(_, Field(&SoundStart::path, "")));  // unknown name
    EXPECT_CALL(backend, start(_, Field(&SoundStart::path, "")));  // same name, other library
    EXPECT_CALL(backend, stop(_));  // the owner starts "ski" again: its first channel ends
    EXPECT_CALL(backend, start(_, Field(&SoundStart::path, "")));  // library forgotten
  }
  // The five plays match the five expected starts in order. Only the last one repeats an owner,
  // library and name, so only it causes a stop. A name without a registered file still starts,
  // with an empty path.
  mixer.play(1, "U2/L2P7", "ski");
  mixer.play(1, "U2/L2P7", "nope");
  mixer.play(1, "U2/L8P7", "ski");
  // Forgetting a library drops its file paths but not the channels already playing from it, so the
  // next play of "ski" must still stop the first one.
  mixer.forgetLibrary("U2/L2P7");
  mixer.play(1, "U2/L2P7", "ski");
}

}  // namespace
}  // namespace rt
