#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/owner.hpp"

namespace rt {

using ChannelId = std::uint64_t;  // 0 is never a channel

// Sound that its maker produces while it plays (a video's sound track) instead of a file.
// The backend pulls it from its audio thread; a stream never ends by itself.
class SoundStream {
 public:
  static constexpr int kRate = 44100;  // interleaved signed 16-bit stereo at this rate
  virtual ~SoundStream() = default;
  // Fills `frames` stereo frames; what the maker has not produced yet is silence.
  virtual void read(std::int16_t* out, std::size_t frames) = 0;
};

struct SoundStart {
  std::string library, name, path;  // path empty: the sound has no file, play a placeholder tone
  double startMs;                    // offset into the sound; every repeat starts there too
  int loops;                         // extra repeats after the first play
  double volume;                     // channel volume, may exceed 1
  std::shared_ptr<SoundStream> stream = {};  // set: play this instead of the file
};

// How content plays a library sound (loops: extra repeats after the first play).
struct SoundOptions {
  double startMs = 0;
  int loops = 0;
  double volume = 1;
  std::function<void()> onComplete = {};  // when it ends by itself, never when it is stopped
};

// A channel that content started; one of id 0 (nothing started) does nothing.
struct SoundChannel {
  ChannelId id = 0;
  void stop() const;
  bool playing() const;
  void setVolume(double volume) const;
};

// What actually makes the noise: SDL2_mixer in the window host, a log in tests.
class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  virtual void start(ChannelId channel, const SoundStart& sound) = 0;
  virtual void stop(ChannelId channel) = 0;
  virtual void setVolume(ChannelId channel, double volume) = 0;
  virtual void setGlobalVolume(double volume) = 0;
  virtual std::vector<ChannelId> takeFinished() = 0;  // channels that ended by themselves
};

// Logs every call and lets a channel end by itself once the clock has passed its length:
// (loops + 1) x (duration - startMs), the duration being the sound's own or the default. A
// stream plays until stopped.
class RecordingSoundBackend final : public SoundBackend {
 public:
  explicit RecordingSoundBackend(const Clock& clock, double defaultDurationMs = 1000);
  void setDuration(const std::string& name, double ms);

  struct Entry {
    std::string op;  // "start", "stop", "volume", "global"
    std::string name;  // the channel's sound; empty for "global"
    double startMs = 0;
    int loops = 0;
    double volume = 1;
    ChannelId channel = 0;  // 0 for "global"
  };
  const std::vector<Entry>& log() const { return log_; }

  void start(ChannelId channel, const SoundStart& sound) override;
  void stop(ChannelId channel) override;
  void setVolume(ChannelId channel, double volume) override;
  void setGlobalVolume(double volume) override;
  std::vector<ChannelId> takeFinished() override;  // in order of their end, then of channel

 private:
  struct Playing {
    std::string name;
    double endMs;
  };
  std::string nameOf(ChannelId channel) const;

  const Clock& clock_;
  double defaultDurationMs_;
  std::map<std::string, double> durations_;
  std::map<ChannelId, Playing> playing_;
  std::map<ChannelId, std::string> names_;  // every channel ever started, for the log
  std::vector<Entry> log_;
};

// The sound model: library sounds on channels, each with its owner, volume and completion, and
// one global volume over all of them.
class Mixer {
 public:
  explicit Mixer(SoundBackend& backend);

  void registerSound(const std::string& library, const std::string& name, const std::string& path);
  void forgetLibrary(const std::string& library);  // channels already playing play on
  bool lists(const std::string& library, const std::string& name) const;  // registered

  // Plays a library sound. A sound that the same owner starts again while it plays stops that
  // owner's earlier channel of it first; other owners' channels overlap. loops: extra repeats.
  // An unregistered sound plays as a placeholder. onComplete runs from poll() when the channel
  // ends by itself, never when it is stopped.
  ChannelId play(OwnerId owner, const std::string& library, const std::string& name,
                 double startMs = 0, int loops = 0, double volume = 1.0,
                 std::function<void()> onComplete = {});
  // Plays a stream (see SoundStream) on a channel of its own, named like a library sound.
  ChannelId playStream(OwnerId owner, const std::string& library, const std::string& name,
                       std::shared_ptr<SoundStream> stream, double volume = 1.0);
  void stop(ChannelId channel);
  void setVolume(ChannelId channel, double volume);
  bool playing(ChannelId channel) const;
  void stopAll();
  // How many times stopAll() has run: a component that plays on its own (a video) pauses when
  // it sees this change.
  std::uint64_t stopAllCount() const { return stopAllCount_; }
  void releaseOwner(OwnerId owner);  // stops that owner's channels

  void setGlobalVolume(double volume);  // below 0 (or NaN) counts as 0
  double globalVolume() const { return globalVolume_; }  // starts at 1
  bool isPlaying(const std::string& name) const;  // any channel of that sound name

  // Collects the channels that ended by themselves and runs their completions, which may play,
  // stop or release anything.
  bool poll();  // false: no channel had ended

 private:
  struct Channel {
    OwnerId owner;
    std::string library, name;
    std::function<void()> onComplete;
  };
  void stopWhere(const std::function<bool(const Channel&)>& match);

  SoundBackend& backend_;
  std::map<std::pair<std::string, std::string>, std::string> paths_;  // (library, name) -> file
  std::map<ChannelId, Channel> channels_;
  ChannelId nextId_ = 1;
  double globalVolume_ = 1;
  std::uint64_t stopAllCount_ = 0;
};

}  // namespace rt
