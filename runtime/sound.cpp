/*
 * Tracks which sounds play on which channels and passes the work to a backend, here one that logs
 * calls and works out endings from a clock. The mixer hands out channel ids and keeps a channel in
 * its map until it is stopped or poll() learns from the backend that it ended. Both sides hold
 * their own record of a channel, so a stop removes it from each. Completions run only inside
 * poll(), so it has to be called regularly.
 */
#include "runtime/sound.hpp"

#include <algorithm>
#include <limits>

namespace rt {

namespace {
// Sounds take no negative (or NaN) volume, offset or repeat count.
double nonNegative(double v) { return v > 0 ? v : 0; }
}  // namespace

// ---- RecordingSoundBackend -------------------------------------------------------------------

RecordingSoundBackend::RecordingSoundBackend(const Clock& clock, double defaultDurationMs)
    : clock_(clock), defaultDurationMs_(nonNegative(defaultDurationMs)) {}

void RecordingSoundBackend::setDuration(const std::string& name, double ms) {
  durations_[name] = nonNegative(ms);
}

std::string RecordingSoundBackend::nameOf(ChannelId channel) const {
  const auto it = names_.find(channel);
  return it == names_.end() ? std::string() : it->second;
}

void RecordingSoundBackend::start(ChannelId channel, const SoundStart& sound) {
  const auto d = durations_.find(sound.name);
  const double duration = d == durations_.end() ? defaultDurationMs_ : d->second;
  // An offset past the end leaves a pass of zero length, so the channel counts as finished at the
  // next takeFinished().
  const double onePass = std::max(0.0, duration - sound.startMs);
  // With a duration of 1000, startMs 200 and loops 2, the end is 3 x 800 = 2400 ms from now.
  // Adding 1.0 makes the sum a double, so a huge loop count cannot overflow an int.
  const double endMs = sound.stream ? std::numeric_limits<double>::infinity()
                                    : clock_.nowMs() + (sound.loops + 1.0) * onePass;
  playing_[channel] = {sound.name, endMs};
  names_[channel] = sound.name;
  log_.push_back({"start", sound.name, sound.startMs, sound.loops, sound.volume, channel});
}

void RecordingSoundBackend::stop(ChannelId channel) {
  playing_.erase(channel);
  // The name comes from names_, which keeps its entry after playing_ has lost the channel.
  log_.push_back({"stop", nameOf(channel), 0, 0, 1, channel});
}

void RecordingSoundBackend::setVolume(ChannelId channel, double volume) {
  log_.push_back({"volume", nameOf(channel), 0, 0, volume, channel});
}

void RecordingSoundBackend::setGlobalVolume(double volume) {
  log_.push_back({"global", "", 0, 0, volume, 0});
}

std::vector<ChannelId> RecordingSoundBackend::takeFinished() {
  std::vector<std::pair<double, ChannelId>> ended;
  for (const auto& [id, p] : playing_)
    if (p.endMs <= clock_.nowMs()) ended.emplace_back(p.endMs, id);
  // Pairs compare by end time first and channel id second, which gives completions a repeatable
  // order. Erasing waits for the second loop because it would break the walk over playing_.
  std::sort(ended.begin(), ended.end());
  std::vector<ChannelId> ids;
  for (const auto& [end, id] : ended) {
    playing_.erase(id);
    ids.push_back(id);
  }
  return ids;
}

// ---- Mixer -----------------------------------------------------------------------------------

Mixer::Mixer(SoundBackend& backend) : backend_(backend) {}

void Mixer::registerSound(const std::string& library, const std::string& name,
                          const std::string& path) {
  paths_[{library, name}] = path;
}

void Mixer::forgetLibrary(const std::string& library) {
  std::erase_if(paths_, [&](const auto& entry) { return entry.first.first == library; });
}

bool Mixer::lists(const std::string& library, const std::string& name) const {
  return paths_.count({library, name}) != 0;
}

ChannelId Mixer::play(OwnerId owner, const std::string& library, const std::string& name,
                      double startMs, int loops, double volume, std::function<void()> onComplete) {
  // This runs before the new channel is inserted; afterwards the same test would match the new
  // channel and stop it too.
  stopWhere([&](const Channel& c) {
    return c.owner == owner && c.library == library && c.name == name;
  });
  const auto path = paths_.find({library, name});
  const ChannelId id = nextId_++;
  channels_.emplace(id, Channel{owner, library, name, std::move(onComplete)});
  backend_.start(id, SoundStart{library, name, path == paths_.end() ? std::string() : path->second,
                                nonNegative(startMs), std::max(loops, 0), nonNegative(volume)});
  return id;
}

ChannelId Mixer::playStream(OwnerId owner, const std::string& library, const std::string& name,
                            std::shared_ptr<SoundStream> stream, double volume) {
  stopWhere([&](const Channel& c) {
    return c.owner == owner && c.library == library && c.name == name;
  });
  const ChannelId id = nextId_++;
  channels_.emplace(id, Channel{owner, library, name, {}});
  backend_.start(id, SoundStart{library, name, {}, 0, 0, nonNegative(volume), std::move(stream)});
  return id;
}

void Mixer::stop(ChannelId channel) {
  // Erasing first means an unknown, ended or already stopped id never reaches the backend, and the
  // completion is dropped without being run.
  if (channels_.erase(channel) != 0) backend_.stop(channel);
}

void Mixer::setVolume(ChannelId channel, double volume) {
  if (channels_.count(channel) != 0) backend_.setVolume(channel, nonNegative(volume));
}

bool Mixer::playing(ChannelId channel) const { return channels_.count(channel) != 0; }

void Mixer::stopWhere(const std::function<bool(const Channel&)>& match) {
  // Ids are gathered first because stop() erases from channels_, which would invalidate the
  // iterator of a loop still walking it.
  std::vector<ChannelId> doomed;
  for (const auto& [id, c] : channels_)
    if (match(c)) doomed.push_back(id);
  for (ChannelId id : doomed) stop(id);
}

void Mixer::stopAll() {
  ++stopAllCount_;
  stopWhere([](const Channel&) { return true; });
}

void Mixer::releaseOwner(OwnerId owner) {
  stopWhere([&](const Channel& c) { return c.owner == owner; });
}

void Mixer::setGlobalVolume(double volume) {
  globalVolume_ = nonNegative(volume);
  backend_.setGlobalVolume(globalVolume_);
}

bool Mixer::isPlaying(const std::string& name) const {
  return std::any_of(channels_.begin(), channels_.end(),
                     [&](const auto& entry) { return entry.second.name == name; });
}

bool Mixer::poll() {
  const std::vector<ChannelId> finished = backend_.takeFinished();
  for (ChannelId id : finished) {
    // Looked up afresh for each id, since an earlier completion in this same batch may have
    // stopped this channel.
    const auto it = channels_.find(id);
    if (it == channels_.end()) continue;  // already stopped or released meanwhile
    // The completion is moved out and the channel erased before the call, so the callback already
    // sees it as not playing and can start the same sound again without a stop being sent for the
    // old channel.
    auto done = std::move(it->second.onComplete);
    channels_.erase(it);
    if (done) done();
  }
  return !finished.empty();
}

}  // namespace rt
