#pragma once
// A video file opened for playing: its first video stream decoded into a bitmap fitted to a
// box, its first audio stream decoded into a sound stream. Everything runs on the caller's
// thread, except AudioRing::read, which the sound device calls.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "runtime/bitmap.hpp"
#include "runtime/sound.hpp"

namespace rt::video {

// Decoded sound waiting for the device: a bounded queue of stereo frames. What does not fit is
// dropped, and what has not arrived plays as silence.
class AudioRing final : public SoundStream {
 public:
  explicit AudioRing(std::size_t capacityFrames = SoundStream::kRate);
  void push(const std::int16_t* stereo, std::size_t frames);
  void clear();
  std::size_t queuedFrames() const;
  void read(std::int16_t* out, std::size_t frames) override;

 private:
  mutable std::mutex lock_;
  std::vector<std::int16_t> samples_;  // a circle of capacity x 2
  std::size_t head_ = 0, size_ = 0;    // in frames
};

class Media {
 public:
  static constexpr int kMaxWidth = 1920, kMaxHeight = 1080;

  // Opens `file` (mp4/mov, matroska/webm, ogg or avi, read from the file system alone) and shows
  // its first picture in a bitmap fitted into boxW x boxH. Nothing, and why, when the file is
  // missing, unreadable, of another kind, has no video stream, a picture over
  // kMaxWidth x kMaxHeight, or no picture that decodes.
  static std::unique_ptr<Media> open(const std::filesystem::path& file, int boxW, int boxH,
                                     std::string* why);
  ~Media();
  Media(const Media&) = delete;
  Media& operator=(const Media&) = delete;

  double durationMs() const { return durationMs_; }
  // The picture; it keeps its size for the life of the media.
  const std::shared_ptr<BitmapData>& picture() const { return picture_; }
  // Where its sound goes; null when the file has no audio stream that decodes.
  const std::shared_ptr<AudioRing>& sound() const { return ring_; }

  // Shows the picture due at `ms` (decoding forward from the last one) and queues the sound up
  // to a little beyond it. False once the file has nothing more to show at or after `ms`.
  bool advanceTo(double ms);
  // Starts again from `ms`: the picture due there is shown, queued sound is dropped.
  void seek(double ms);

 private:
  struct Impl;
  explicit Media(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  std::shared_ptr<BitmapData> picture_;
  std::shared_ptr<AudioRing> ring_;
  double durationMs_ = 0;
};

}  // namespace rt::video
