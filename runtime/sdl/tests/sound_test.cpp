// The SDL2_mixer sound backend on SDL's silent driver, which mixes in real time like a device.
#include <gtest/gtest.h>

#include "testsupport/temp_dir.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "runtime/sdl/sdl_sound.hpp"
#include "runtime/sdl/tests/headless_sdl.hpp"

namespace rt {
namespace {

namespace fs = std::filesystem;

// A mono 16-bit WAV file of a tone, at the device's rate.
void writeWav(const fs::path& file, int ms) {
  // Integer arithmetic cuts the length to a whole sample: 200 ms gives 44100 * 200 / 1000 = 8820
  // samples.
  const int samples = 44100 * ms / 1000;
  // Writes the low byte first, as WAV needs, whatever the byte order of the machine.
  auto le = [](std::ofstream& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(static_cast<char>(v >> (8 * i)));
  };
  std::ofstream out(file, std::ios::binary);
  out << "RIFF";
  // The RIFF size counts what follows it: 36 bytes of header, then two bytes a sample. For 8820
  // samples that is 36 + 17640 = 17676.
  le(out, 36 + samples * 2, 4);
  out << "WAVEfmt ";
  // The fmt chunk: its length 16, PCM, one channel, 44100 frames a second, 88200 bytes a second
  // (44100 * 2), 2 bytes a frame, 16 bits a sample.
  for (auto [v, n] : {std::pair{16u, 4}, {1u, 2}, {1u, 2}, {44100u, 4}, {88200u, 4}, {2u, 2}, {16u, 2}})
    le(out, v, n);
  out << "data";
  le(out, samples * 2, 4);
  // Converting through int16_t first keeps the negative half of the wave: -1 is written as 0xFFFF,
  // whereas a negative double turned straight into an unsigned type is undefined.
  for (int i = 0; i < samples; ++i)
    le(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(8000 * std::sin(i * 0.06))), 2);
}

class SdlSoundTest : public ::testing::Test {
 protected:
  // Runs once, before the first backend of the suite is made. Inside rt, testing:: is the
  // project's own namespace, so gtest's is spelled ::testing.
  static void SetUpTestSuite() { testing::useHeadlessDrivers(); }

  void SetUp() override {
    shortSound_ = (dir_ / "short.wav").string();
    writeWav(shortSound_, 200);
    backend_ = std::make_unique<SdlSoundBackend>(clock_);
    // The tests below ask SDL2_mixer what is playing, which means nothing on the silent fallback.
    // A failure here skips the test body.
    ASSERT_EQ(backend_->output(), SdlSoundBackend::Output::Device);
  }
  void TearDown() override {
    // Ends the backend while the clock and the folder it was given still exist; the order of the
    // members below would do the same.
    backend_.reset();
  }

  // `loops` counts the repeats after the first pass: 0 plays the file once, 2 plays it three
  // times.
  static SoundStart sound(const std::string& name, const std::string& path, double startMs = 0,
                          int loops = 0, double volume = 1) {
    return SoundStart{"lib", name, path, startMs, loops, volume};
  }

  // Collects what ends until all of `channels` have ended (the limit guards against a hang; it
  // is no measure).
  std::vector<ChannelId> waitForEnd(std::vector<ChannelId> channels) {
    std::vector<ChannelId> ended;
    const auto allEnded = [&] {
      return std::all_of(channels.begin(), channels.end(), [&](ChannelId c) {
        return std::find(ended.begin(), ended.end(), c) != ended.end();
      });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!allEnded() && std::chrono::steady_clock::now() < deadline) {
      // Keeps whatever is reported, also ids nobody asked for and repeats, so that comparing the
      // result with the expected list catches a stray end. After the time limit the list is merely
      // short and that comparison fails.
      for (ChannelId id : backend_->takeFinished()) ended.push_back(id);
      SDL_Delay(5);
    }
    return ended;
  }
  // Asks the mixer and not the backend, so the end stays untaken in the backend for the test to
  // find later.
  void waitUntilSilent(int mixChannel) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Mix_Playing(mixChannel) && std::chrono::steady_clock::now() < deadline) SDL_Delay(5);
  }

  testsupport::TempDir dir_{"sdl-sound"};
  std::string shortSound_;
  SystemClock clock_;
  std::unique_ptr<SdlSoundBackend> backend_;
};

TEST_F(SdlSoundTest, PlaysAFileAndReportsItsEnd) {
  backend_->start(1, sound("beep", shortSound_));
  // Looked up while the sound plays: once its end has been taken, the id has no mixer channel and
  // the answer is -1.
  const int mix = backend_->mixChannelOf(1);
  ASSERT_GE(mix, 0);
  EXPECT_TRUE(Mix_Playing(mix));
  EXPECT_EQ(waitForEnd({1}), std::vector<ChannelId>{1});
  EXPECT_EQ(backend_->mixChannelOf(1), -1);
}

// Atomic because the mixer calls countBytes on the audio thread while the test resets and reads
// the total.
std::atomic<long> g_mixedBytes{0};
void countBytes(int, void*, int len, void*) { g_mixedBytes += len; }

TEST_F(SdlSoundTest, OffsetAndLoopsPlayExactlyThatMuchSound) {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  Mix_QuerySpec(&frequency, &format, &channels);
  ASSERT_EQ(frequency, 44100);  // so that the file's frames are the device's frames
  // A frame is one sample for each output channel: 16-bit stereo gives 2 * 16 / 8 = 4 bytes.
  const long frameBytes = channels * SDL_AUDIO_BITSIZE(format) / 8;
  const long fileFrames = 44100 * 200 / 1000;

  struct Case {
    double startMs;
    int loops;
    long frames;  // what must be mixed in all
  };
  // With 8820 frames in the file and 50 ms being 2205, the cases expect 8820, 26460, 6615 and
  // 13230 frames.
  const Case cases[] = {
      {0, 0, fileFrames},
      {0, 2, 3 * fileFrames},
      {50, 0, fileFrames - 2205},           // 50 ms in
      {50, 1, 2 * (fileFrames - 2205)},     // every repeat starts at the offset too
  };
  ChannelId id = 1;
  for (const auto& c : cases) {
    // A fresh backend takes the lowest free mixer channel: count what the mixer plays on it.
    g_mixedBytes = 0;
    // Registered before the start so that the first chunk is counted, and again for each case
    // because SDL2_mixer drops a channel's effects when it finishes.
    Mix_RegisterEffect(0, countBytes, nullptr, nullptr);
    backend_->start(id, sound("beep", shortSound_, c.startMs, c.loops));
    // On another mixer channel the sound would play uncounted, so this must hold before the total
    // means anything.
    ASSERT_EQ(backend_->mixChannelOf(id), 0);
    EXPECT_EQ(waitForEnd({id}), std::vector<ChannelId>{id});
    Mix_UnregisterAllEffects(0);
    EXPECT_EQ(g_mixedBytes.load(), c.frames * frameBytes) << c.startMs << " ms, " << c.loops << " loops";
    ++id;
  }
}

TEST_F(SdlSoundTest, AnOffsetPastTheEndEndsAtOnce) {
  backend_->start(1, sound("beep", shortSound_, 5000));
  EXPECT_EQ(backend_->mixChannelOf(1), -1);
  // Taken without waiting: the end is already there when start() returns.
  EXPECT_EQ(backend_->takeFinished(), std::vector<ChannelId>{1});
}

TEST_F(SdlSoundTest, AStoppedChannelFallsSilentAndIsNotReportedAsEnded) {
  // A thousand repeats of 200 ms last over three minutes, so the sound cannot end by itself before
  // it is stopped.
  backend_->start(1, sound("beep", shortSound_, 0, 1000));
  const int mix = backend_->mixChannelOf(1);
  ASSERT_GE(mix, 0);
  backend_->stop(1);
  EXPECT_FALSE(Mix_Playing(mix));
  // The second sound gives a wrong report of the first about 200 ms to turn up; the list must hold
  // 2 alone.
  backend_->start(2, sound("beep", shortSound_));
  EXPECT_EQ(waitForEnd({2}), std::vector<ChannelId>{2});
}

TEST_F(SdlSoundTest, AnEndedChannelLeavesTheSoundThatTookItsPlaceAlone) {
  backend_->start(1, sound("beep", shortSound_));
  const int mix = backend_->mixChannelOf(1);
  waitUntilSilent(mix);  // ended, but not yet taken
  backend_->start(2, sound("long", shortSound_, 0, 1000, 0.5));
  ASSERT_EQ(backend_->mixChannelOf(2), mix);  // the mixer channel is reused
  // Id 1 last played on the mixer channel that now belongs to 2. Acting on that remembered number
  // would raise the volume of 2 or silence it, which the next checks would show.
  backend_->setVolume(1, 1.0);
  backend_->stop(1);
  EXPECT_TRUE(Mix_Playing(mix));
  EXPECT_EQ(Mix_Volume(mix, -1), MIX_MAX_VOLUME / 2);
  // The end of 1 is still reported, although its place was taken and stop() was called on it
  // meanwhile.
  EXPECT_EQ(backend_->takeFinished(), std::vector<ChannelId>{1});
}

TEST_F(SdlSoundTest, SoundsWithoutAFileOrWithAMissingOnePlayAToneAndEnd) {
  backend_->start(1, sound("nofile", ""));
  backend_->start(2, sound("missing", (dir_ / "absent.wav").string()));
  // The temporary stream is closed at the end of this statement, so the text is on disk before
  // start() opens the file.
  std::ofstream(dir_ / "broken.wav") << "not a sound";
  backend_->start(3, sound("broken", (dir_ / "broken.wav").string()));
  for (ChannelId id : {1, 2, 3}) {
    ASSERT_GE(backend_->mixChannelOf(id), 0) << id;
    EXPECT_TRUE(Mix_Playing(backend_->mixChannelOf(id))) << id;
  }
  // The three may end in any order, so the ids are sorted before the comparison.
  auto ended = waitForEnd({1, 2, 3});
  std::sort(ended.begin(), ended.end());
  EXPECT_EQ(ended, (std::vector<ChannelId>{1, 2, 3}));
}

TEST(PlaceholderToneTest, IsShortAndDiffersFromNameToName) {
  const auto a = placeholderWav("clic");
  // A 44-byte header and 6615 samples of two bytes: 44 + 13230 = 13274.
  EXPECT_EQ(a.size(), 44u + 44100 * 150 / 1000 * 2);
  EXPECT_EQ(std::string(a.begin(), a.begin() + 4), "RIFF");
  EXPECT_EQ(a, placeholderWav("clic"));
  EXPECT_NE(a, placeholderWav("correcto"));
}

TEST_F(SdlSoundTest, VolumeIsTheChannelsTimesTheGlobalHeldToTheDevicesMaximum) {
  struct Case {
    double channel, global;
    int device;
  };
  // The product is limited, not its factors: 2 x 0.25 gives 0.5 * 128 = 64, where cutting the
  // channel to 1 first would give 32. Likewise 3 x 0.5 is 1.5 and is held to 128.
  const Case cases[] = {
      {1, 1, MIX_MAX_VOLUME},   {0.5, 1, 64}, {0.5, 0.5, 32}, {3, 1, MIX_MAX_VOLUME},
      {3, 0.5, MIX_MAX_VOLUME}, {2, 0.25, 64}, {0, 1, 0},     {1, 0, 0},
  };
  backend_->start(1, sound("long", shortSound_, 0, 1000));
  const int mix = backend_->mixChannelOf(1);
  for (const auto& c : cases) {
    backend_->setGlobalVolume(c.global);
    backend_->setVolume(1, c.channel);
    EXPECT_EQ(Mix_Volume(mix, -1), c.device) << c.channel << " x " << c.global;
  }
  // The global volume applies to what is already playing, and the channel's volume is kept.
  backend_->setVolume(1, 0.5);
  // The last case left the global volume at 0, so the device was silent until now; 64 can come
  // only from the kept 0.5.
  backend_->setGlobalVolume(1);
  EXPECT_EQ(Mix_Volume(mix, -1), 64);
  // A sound started loud is loud from its first sample.
  backend_->start(2, sound("loud", shortSound_, 0, 1000, 4));
  EXPECT_EQ(Mix_Volume(backend_->mixChannelOf(2), -1), MIX_MAX_VOLUME);
}

TEST_F(SdlSoundTest, ChannelsGrowWhenAllAreBusy) {
  std::vector<int> used;
  // Each sound loops for minutes, so none gives its mixer channel back while the others start.
  for (ChannelId id = 1; id <= 40; ++id) {
    backend_->start(id, sound("long", shortSound_, 0, 1000));
    used.push_back(backend_->mixChannelOf(id));
  }
  std::sort(used.begin(), used.end());
  // In the sorted list unique() returns the end only if no mixer channel was given twice. A start
  // that got none would put -1 at the front and fail the next check.
  EXPECT_EQ(std::unique(used.begin(), used.end()), used.end());
  EXPECT_EQ(used.front(), 0);
  EXPECT_EQ(Mix_Playing(-1), 40);
}

TEST_F(SdlSoundTest, TheRuntimesMixerStopsAllAndHearsEnds) {
  Mixer mixer(*backend_);
  mixer.registerSound("lib", "long", shortSound_);
  int completions = 0;
  mixer.play(1, "lib", "long", 0, 1000, 1, [&] { ++completions; });
  mixer.play(2, "lib", "long", 0, 1000, 1, [&] { ++completions; });
  EXPECT_EQ(Mix_Playing(-1), 2);
  mixer.stopAll();
  EXPECT_EQ(Mix_Playing(-1), 0);

  // Without repeats this one ends after 200 ms, while the two above were stopped long before their
  // own end.
  const ChannelId once = mixer.play(3, "lib", "long", 0, 0, 1, [&] { ++completions; });
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (mixer.playing(once) && std::chrono::steady_clock::now() < deadline) {
    mixer.poll();
    SDL_Delay(5);
  }
  EXPECT_EQ(completions, 1);  // the one that ended by itself; stopped ones complete nothing
}

// A stream that counts what the device takes and gives a steady level.
struct CountingStream : SoundStream {
  // Atomic because the audio thread adds to it in read() while the test looks on.
  std::atomic<long> frames{0};
  void read(std::int16_t* out, std::size_t n) override {
    // `n` counts stereo frames, so the buffer takes 2 * n samples.
    std::fill(out, out + 2 * n, std::int16_t{1000});
    frames += static_cast<long>(n);
  }
};

TEST_F(SdlSoundTest, AStreamPlaysAtItsVolumeUntilStoppedAndIsNotReadAfterwards) {
  auto stream = std::make_shared<CountingStream>();
  SoundStart start = sound("video", "", 0, 0, 0.5);
  start.stream = stream;
  backend_->start(1, start);
  // Drops the test's second reference, so that the use count at the end shows whether the backend
  // still holds one.
  start.stream.reset();
  const int mix = backend_->mixChannelOf(1);
  ASSERT_GE(mix, 0);
  EXPECT_EQ(Mix_Volume(mix, -1), 64);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (stream->frames < 44100 / 2 && std::chrono::steady_clock::now() < deadline) SDL_Delay(5);
  EXPECT_GE(stream->frames, 44100 / 2) << "half a second of it was played";
  EXPECT_TRUE(backend_->takeFinished().empty()) << "a stream never ends by itself";

  backend_->stop(1);
  // Read straight after stop(): a read still under way on the audio thread by then would raise the
  // count during the pause below.
  const long taken = stream->frames;
  SDL_Delay(100);
  EXPECT_EQ(stream->frames, taken);
  EXPECT_EQ(stream.use_count(), 1) << "the backend let go of it";
  EXPECT_FALSE(Mix_Playing(mix));
}

TEST(SdlSoundFallbackTest, WithoutADeviceSoundsStillEnd) {
  testing::useHeadlessDrivers();
  // SDL reads this variable when audio is opened, and a name that matches no driver makes that
  // fail.
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  SystemClock clock;
  SdlSoundBackend backend(clock);
  // Put back once the backend is built, since the environment is shared with the tests that run
  // later in this process.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  EXPECT_EQ(backend.output(), SdlSoundBackend::Output::Silent);
  backend.start(7, SoundStart{"lib", "tone", "", 0, 1, 1});
  std::vector<ChannelId> ended;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (ended.empty() && std::chrono::steady_clock::now() < deadline) {
    ended = backend.takeFinished();
    SDL_Delay(5);
  }
  EXPECT_EQ(ended, std::vector<ChannelId>{7});
}

}  // namespace
}  // namespace rt
