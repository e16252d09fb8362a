#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "runtime/clock.hpp"
#include "runtime/owner.hpp"

namespace rt {

using ChannelId = std::uint64_t;  // 0 is never a channel

struct SoundStart {
  std::string library, name, path;  // path empty: the sound has no file, play a placeholder tone
  double startMs;                    // offset into the sound; every repeat starts there too
  int loops;                         // extra repeats after the first play
  double volume;                     // channel volume, may exceed 1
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
// (loops + 1) x (duration - startMs), the duration being the sound's own or the default.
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
  void stop(ChannelId channel);
  void setVolume(ChannelId channel, double volume);
  bool playing(ChannelId channel) const;
  void stopAll();
  void releaseOwner(OwnerId owner);  // stops that owner's channels

  void setGlobalVolume(double volume);  // below 0 (or NaN) counts as 0
  double globalVolume() const { return globalVolume_; }  // starts at 1
  bool isPlaying(const std::string& name) const;  // any channel of that sound name

  // Collects the channels that ended by themselves and runs their completions, which may play,
  // stop or release anything.
  void poll();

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
};

}  // namespace rt
