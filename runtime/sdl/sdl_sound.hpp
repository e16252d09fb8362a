#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/sound.hpp"

struct Mix_Chunk;

namespace rt {

struct SdlStreamTap;  // a stream's link to the audio thread

// A short tone that stands in for a sound with no file, as a mono 16-bit WAV file in memory.
// Its pitch comes from the name, so that different sounds are told apart by ear.
std::vector<std::uint8_t> placeholderWav(std::string_view soundName);

// Sound on SDL2_mixer: one mixer channel per playing runtime channel, more allocated as needed.
// Only one may exist at a time (the mixer's completion callback is process-wide).
class SdlSoundBackend final : public SoundBackend {
 public:
  static constexpr double kPlaceholderMs = 150;

  enum class Output {
    Device,  // the system's audio device
    Silent,  // no device: mixed in real time by SDL's silent driver, so lengths stay true
    None,    // no mixer at all: sounds end after the placeholder's length
  };

  explicit SdlSoundBackend(const Clock& clock);
  ~SdlSoundBackend() override;
  SdlSoundBackend(const SdlSoundBackend&) = delete;
  SdlSoundBackend& operator=(const SdlSoundBackend&) = delete;

  Output output() const { return output_; }
  // Called on the audio thread whenever a channel ends by itself (the window host wakes its
  // loop with it). Set it before the first sound plays.
  void setWakeUp(std::function<void()> wake);

  void start(ChannelId channel, const SoundStart& sound) override;
  void stop(ChannelId channel) override;
  void setVolume(ChannelId channel, double volume) override;
  void setGlobalVolume(double volume) override;
  std::vector<ChannelId> takeFinished() override;

  // The mixer channel that plays a runtime channel, -1 if none (for tests).
  int mixChannelOf(ChannelId channel) const;

 private:
  struct Playing {
    int mixChannel;
    double volume;
    std::shared_ptr<Mix_Chunk> chunk;  // what plays: the sound itself, or its tail from the offset
    std::shared_ptr<SdlStreamTap> tap = {};  // a stream's, kept until its channel has halted
  };
  void startStream(ChannelId channel, const SoundStart& sound);
  bool openMixer();
  std::shared_ptr<Mix_Chunk> soundFor(const SoundStart& sound);
  std::shared_ptr<Mix_Chunk> placeholderFor(const std::string& name);
  std::shared_ptr<Mix_Chunk> fromOffset(const std::shared_ptr<Mix_Chunk>& chunk, double startMs) const;
  int claimMixChannel(ChannelId channel);
  void applyVolume(ChannelId channel, const Playing& p) const;
  void finishSoon(ChannelId channel);

  const Clock& clock_;
  Output output_ = Output::None;
  int frequency_ = 0, channels_ = 0, bytesPerSample_ = 0;
  double globalVolume_ = 1;
  std::map<std::string, std::shared_ptr<Mix_Chunk>> files_;         // by path; null: unreadable
  std::map<std::string, std::shared_ptr<Mix_Chunk>> placeholders_;  // by sound name
  std::shared_ptr<Mix_Chunk> silence_;  // what a stream's channel plays under its effect
  std::map<ChannelId, Playing> playing_;
  std::map<ChannelId, double> endsAt_;  // Output::None only: when each sound counts as ended
};

}  // namespace rt
