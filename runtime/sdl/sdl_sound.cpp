#include "runtime/sdl/sdl_sound.hpp"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <utility>

namespace rt {

namespace {

constexpr int kFrequency = 44100;
constexpr int kFirstChannels = 16;

// What the mixer's completion callback touches. It runs on the audio thread (and inside
// Mix_HaltChannel on ours), so everything here is behind the lock. The callback takes no user
// data, hence one backend at a time.
struct AudioShared {
  std::mutex lock;
  std::vector<ChannelId> owners;  // per mixer channel: the runtime channel on it, 0 when free
  std::vector<ChannelId> finished;
  std::function<void()> wake;
  bool taken = false;
};
AudioShared g_audio;

void onChannelDone(int mixChannel) {
  std::lock_guard guard(g_audio.lock);
  if (mixChannel < 0 || static_cast<std::size_t>(mixChannel) >= g_audio.owners.size()) return;
  const ChannelId id = std::exchange(g_audio.owners[mixChannel], 0);
  if (id == 0) return;  // stopped on purpose: that is no ending of its own
  g_audio.finished.push_back(id);
  if (g_audio.wake) g_audio.wake();
}

bool ownedBy(int mixChannel, ChannelId channel) {
  std::lock_guard guard(g_audio.lock);
  return mixChannel >= 0 && static_cast<std::size_t>(mixChannel) < g_audio.owners.size() &&
         g_audio.owners[mixChannel] == channel;
}

bool openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
  if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

std::shared_ptr<Mix_Chunk> ownChunk(Mix_Chunk* chunk) {
  if (!chunk) return nullptr;
  return {chunk, [](Mix_Chunk* c) { Mix_FreeChunk(c); }};
}

void putLe(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

}  // namespace

// A stream plays as an endless silent chunk whose samples an effect replaces with the stream's,
// so that the mixer's channel volume and the global volume still apply to it.
struct SdlStreamTap {
  std::shared_ptr<SoundStream> stream;
  int channels;                       // the device's: 1 or 2 (others stay silent)
  std::vector<std::int16_t> scratch;  // the audio thread's, for a mono device

  // On the audio thread: `count` 16-bit samples of the device.
  void fill(std::int16_t* out, std::size_t count) {
    if (channels == 2) {
      stream->read(out, count / 2);
      return;
    }
    if (channels != 1) {
      std::fill(out, out + count, std::int16_t{0});
      return;
    }
    scratch.resize(count * 2);
    stream->read(scratch.data(), count);
    for (std::size_t i = 0; i < count; ++i)
      out[i] = static_cast<std::int16_t>((scratch[2 * i] + scratch[2 * i + 1]) / 2);
  }
};

namespace {
void streamEffect(int, void* samples, int bytes, void* tap) {
  static_cast<SdlStreamTap*>(tap)->fill(static_cast<std::int16_t*>(samples),
                                        static_cast<std::size_t>(bytes) / 2);
}
}  // namespace

std::vector<std::uint8_t> placeholderWav(std::string_view soundName) {
  // FNV-1a, so that a name always gives the same pitch: one of two octaves of semitones.
  std::uint32_t hash = 2166136261u;
  for (unsigned char c : soundName) hash = (hash ^ c) * 16777619u;
  const double pitch = 330.0 * std::pow(2.0, static_cast<double>(hash % 24) / 12.0);

  const int samples = static_cast<int>(kFrequency * SdlSoundBackend::kPlaceholderMs / 1000);
  const int fade = kFrequency / 100;  // 10 ms in and out, so the tone does not click
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples) * 2;
  std::vector<std::uint8_t> wav;
  wav.reserve(44 + dataBytes);
  for (char c : std::string_view("RIFF")) wav.push_back(static_cast<std::uint8_t>(c));
  putLe(wav, 36 + dataBytes, 4);
  for (char c : std::string_view("WAVEfmt ")) wav.push_back(static_cast<std::uint8_t>(c));
  putLe(wav, 16, 4);                 // format chunk size
  putLe(wav, 1, 2);                  // PCM
  putLe(wav, 1, 2);                  // mono
  putLe(wav, kFrequency, 4);         // sample rate
  putLe(wav, kFrequency * 2, 4);     // bytes per second
  putLe(wav, 2, 2);                  // bytes per frame
  putLe(wav, 16, 2);                 // bits per sample
  for (char c : std::string_view("data")) wav.push_back(static_cast<std::uint8_t>(c));
  putLe(wav, dataBytes, 4);
  for (int i = 0; i < samples; ++i) {
    const double envelope = std::min({1.0, static_cast<double>(i) / fade,
                                      static_cast<double>(samples - i) / fade});
    const double v = 0.25 * envelope * std::sin(2 * M_PI * pitch * i / kFrequency);
    putLe(wav, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(v * 32767))), 2);
  }
  return wav;
}

SdlSoundBackend::SdlSoundBackend(const Clock& clock) : clock_(clock) {
  {
    std::lock_guard guard(g_audio.lock);
    if (g_audio.taken) throw std::logic_error("one sound backend at a time");
    g_audio.taken = true;
  }
  if (!openMixer()) return;
  Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);  // decoders that cannot load only limit the formats
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &channels_);
  bytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  Mix_AllocateChannels(kFirstChannels);
  {
    std::lock_guard guard(g_audio.lock);
    g_audio.owners.assign(kFirstChannels, 0);
  }
  Mix_ChannelFinished(onChannelDone);
}

bool SdlSoundBackend::openMixer() {
  if (openDevice()) {
    output_ = Output::Device;
    return true;
  }
  std::fprintf(stderr, "course: no sound device (%s); playing silently\n", SDL_GetError());
  // SDL's silent driver still plays in real time, so sounds end when they would have.
  SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
  const bool silent = openDevice();
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  output_ = silent ? Output::Silent : Output::None;
  return silent;
}

SdlSoundBackend::~SdlSoundBackend() {
  if (output_ != Output::None) {
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    playing_.clear();  // chunks go before the device does
    silence_.reset();
    files_.clear();
    placeholders_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  std::lock_guard guard(g_audio.lock);
  g_audio.owners.clear();
  g_audio.finished.clear();
  g_audio.wake = nullptr;
  g_audio.taken = false;
}

void SdlSoundBackend::setWakeUp(std::function<void()> wake) {
  std::lock_guard guard(g_audio.lock);
  g_audio.wake = std::move(wake);
}

std::shared_ptr<Mix_Chunk> SdlSoundBackend::placeholderFor(const std::string& name) {
  auto& cached = placeholders_[name];
  if (!cached) {
    const auto wav = placeholderWav(name);
    cached = ownChunk(Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1));
  }
  return cached;
}

std::shared_ptr<Mix_Chunk> SdlSoundBackend::soundFor(const SoundStart& sound) {
  if (sound.path.empty()) return placeholderFor(sound.name);
  const auto found = files_.find(sound.path);
  if (found != files_.end()) return found->second ? found->second : placeholderFor(sound.name);
  // The file is closed here, not by the mixer, which leaves it open when it cannot read it.
  std::shared_ptr<Mix_Chunk> chunk;
  if (SDL_RWops* file = SDL_RWFromFile(sound.path.c_str(), "rb")) {
    chunk = ownChunk(Mix_LoadWAV_RW(file, 0));
    SDL_RWclose(file);
  }
  if (!chunk)  // reported once: the failure is remembered with the path
    std::fprintf(stderr, "course: cannot read the sound %s (%s)\n", sound.path.c_str(),
                 Mix_GetError());
  files_.emplace(sound.path, chunk);
  return chunk ? chunk : placeholderFor(sound.name);
}

std::shared_ptr<Mix_Chunk> SdlSoundBackend::fromOffset(const std::shared_ptr<Mix_Chunk>& chunk,
                                                       double startMs) const {
  if (!chunk || startMs <= 0) return chunk;
  // A chunk is raw samples in the device's format: the offset is a whole number of frames.
  const auto frameBytes = static_cast<std::uint64_t>(channels_) * bytesPerSample_;
  const auto skip = static_cast<std::uint64_t>(std::floor(startMs * frequency_ / 1000)) * frameBytes;
  if (skip >= chunk->alen) return nullptr;
  // The tail shares the sound's samples, so it keeps the sound alive for as long as it exists.
  Mix_Chunk* tail = Mix_QuickLoad_RAW(chunk->abuf + skip, static_cast<Uint32>(chunk->alen - skip));
  if (!tail) return nullptr;
  return {tail, [chunk](Mix_Chunk* c) { Mix_FreeChunk(c); }};
}

int SdlSoundBackend::claimMixChannel(ChannelId channel) {
  std::size_t had;
  {
    std::lock_guard guard(g_audio.lock);
    auto& owners = g_audio.owners;
    const auto free = std::find(owners.begin(), owners.end(), ChannelId{0});
    if (free != owners.end()) {
      *free = channel;
      return static_cast<int>(free - owners.begin());
    }
    had = owners.size();
  }
  // All busy: twice as many. Growing leaves the playing channels alone.
  const std::size_t grown = std::max<std::size_t>(kFirstChannels, had * 2);
  Mix_AllocateChannels(static_cast<int>(grown));
  std::lock_guard guard(g_audio.lock);
  g_audio.owners.resize(grown, 0);
  g_audio.owners[had] = channel;
  return static_cast<int>(had);
}

void SdlSoundBackend::applyVolume(ChannelId channel, const Playing& p) const {
  if (!ownedBy(p.mixChannel, channel)) return;  // ended meanwhile; the mixer channel may be another's
  // The runtime's volumes may exceed 1; the device plays at most at its full volume.
  const double level = std::clamp(p.volume * globalVolume_, 0.0, 1.0);
  Mix_Volume(p.mixChannel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

void SdlSoundBackend::finishSoon(ChannelId channel) {
  std::lock_guard guard(g_audio.lock);
  g_audio.finished.push_back(channel);
}

void SdlSoundBackend::startStream(ChannelId channel, const SoundStart& sound) {
  if (bytesPerSample_ != 2) return;  // a device that is not 16-bit: the stream stays silent
  if (!silence_) {
    // A tenth of a second of the device's silence, repeated for as long as the stream plays.
    const auto bytes = static_cast<Uint32>(frequency_ / 10 * channels_ * bytesPerSample_);
    auto* buffer = static_cast<Uint8*>(SDL_calloc(1, bytes));
    Mix_Chunk* chunk = buffer ? Mix_QuickLoad_RAW(buffer, bytes) : nullptr;
    if (!chunk) {
      SDL_free(buffer);
      return;
    }
    silence_ = {chunk, [buffer](Mix_Chunk* c) {
                  Mix_FreeChunk(c);
                  SDL_free(buffer);
                }};
  }
  auto tap = std::make_shared<SdlStreamTap>(SdlStreamTap{sound.stream, channels_, {}});
  Playing p{claimMixChannel(channel), sound.volume, silence_, tap};
  applyVolume(channel, p);
  if (!Mix_RegisterEffect(p.mixChannel, streamEffect, nullptr, tap.get()) ||
      Mix_PlayChannel(p.mixChannel, p.chunk.get(), -1) < 0) {
    std::fprintf(stderr, "course: cannot play the stream %s (%s)\n", sound.name.c_str(),
                 Mix_GetError());
    Mix_UnregisterAllEffects(p.mixChannel);
    std::lock_guard guard(g_audio.lock);
    g_audio.owners[p.mixChannel] = 0;
    return;  // a stream never ends by itself, so nothing waits for this one
  }
  playing_[channel] = std::move(p);
}

void SdlSoundBackend::start(ChannelId channel, const SoundStart& sound) {
  if (sound.stream) {
    if (output_ != Output::None) startStream(channel, sound);
    return;
  }
  if (output_ == Output::None) {
    const double onePass = std::max(0.0, kPlaceholderMs - sound.startMs);
    endsAt_[channel] = clock_.nowMs() + (sound.loops + 1.0) * onePass;
    return;
  }
  auto chunk = fromOffset(soundFor(sound), sound.startMs);
  if (!chunk) {  // nothing left to play after the offset
    finishSoon(channel);
    return;
  }
  Playing p{claimMixChannel(channel), sound.volume, std::move(chunk)};
  applyVolume(channel, p);
  if (Mix_PlayChannel(p.mixChannel, p.chunk.get(), sound.loops) < 0) {
    std::fprintf(stderr, "course: cannot play the sound %s (%s)\n", sound.name.c_str(),
                 Mix_GetError());
    {
      std::lock_guard guard(g_audio.lock);
      g_audio.owners[p.mixChannel] = 0;
    }
    finishSoon(channel);  // so that whatever waits for its end goes on
    return;
  }
  playing_[channel] = std::move(p);
}

void SdlSoundBackend::stop(ChannelId channel) {
  if (output_ == Output::None) {
    endsAt_.erase(channel);
    return;
  }
  const auto it = playing_.find(channel);
  if (it == playing_.end()) return;
  const int mix = it->second.mixChannel;
  bool ours;
  {
    std::lock_guard guard(g_audio.lock);
    ours = g_audio.owners[mix] == channel;
    if (ours) g_audio.owners[mix] = 0;  // the halt's callback then reports nothing
  }
  if (ours) Mix_HaltChannel(mix);
  playing_.erase(it);
}

void SdlSoundBackend::setVolume(ChannelId channel, double volume) {
  const auto it = playing_.find(channel);
  if (it == playing_.end()) return;
  it->second.volume = volume;
  applyVolume(channel, it->second);
}

void SdlSoundBackend::setGlobalVolume(double volume) {
  globalVolume_ = volume;
  for (const auto& [channel, p] : playing_) applyVolume(channel, p);
}

std::vector<ChannelId> SdlSoundBackend::takeFinished() {
  std::vector<ChannelId> done;
  if (output_ == Output::None) {
    std::vector<std::pair<double, ChannelId>> ended;
    for (const auto& [id, end] : endsAt_)
      if (end <= clock_.nowMs()) ended.emplace_back(end, id);
    std::sort(ended.begin(), ended.end());
    for (const auto& [end, id] : ended) {
      endsAt_.erase(id);
      done.push_back(id);
    }
    return done;
  }
  {
    std::lock_guard guard(g_audio.lock);
    done.swap(g_audio.finished);
  }
  for (ChannelId id : done) playing_.erase(id);
  return done;
}

int SdlSoundBackend::mixChannelOf(ChannelId channel) const {
  const auto it = playing_.find(channel);
  if (it == playing_.end() || !ownedBy(it->second.mixChannel, channel)) return -1;
  return it->second.mixChannel;
}

}  // namespace rt
