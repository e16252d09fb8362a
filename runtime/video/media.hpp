#pragma once
// A video file opened for playing: its first video stream decoded into a bitmap fitted to a
// box, its first audio stream decoded into a sound stream. Everything runs on the caller's
// thread, except AudioRing::read, which the sound device calls.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "runtime/bitmap.hpp"
#include "runtime/sound.hpp"
#include "runtime/video/decoder.hpp"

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

// A file opened for playing, through the decoder module (decoder.hpp), which is loaded from the
// program's own folder the first time a file that exists is opened.
class Media final : private DecoderOutput {
 public:
  // Opens `file` (mp4/mov, matroska/webm, ogg or avi, read from the file system alone) and shows
  // its first picture in a bitmap fitted into boxW x boxH. Nothing, and why, when the file is
  // missing, unreadable, of another kind, has no video stream, a picture over 1920 x 1080 or no
  // picture that decodes, or when the decoder module cannot be loaded.
  static std::unique_ptr<Media> open(const std::filesystem::path& file, int boxW, int boxH,
                                     std::string* why);
  ~Media();
  Media(const Media&) = delete;
  Media& operator=(const Media&) = delete;

  double durationMs() const { return decoder_->durationMs(); }
  // The picture; it keeps its size for the life of the media.
  const std::shared_ptr<BitmapData>& picture() const { return picture_; }
  // Where its sound goes; null when the file has no audio stream that decodes.
  const std::shared_ptr<AudioRing>& sound() const { return ring_; }

  // Shows the picture due at `ms` (decoding forward from the last one) and queues the sound up
  // to a little beyond it. False once the file has nothing more to show at or after `ms`.
  bool advanceTo(double ms) { return decoder_->advanceTo(ms); }
  // Starts again from `ms`: the picture due there is shown, queued sound is dropped.
  void seek(double ms) { decoder_->seek(ms); }

 private:
  explicit Media(std::unique_ptr<Decoder> decoder);
  std::uint32_t* pictureToWrite() override { return picture_->writablePixels(); }
  void pushSound(const std::int16_t* stereo, std::size_t frames) override { ring_->push(stereo, frames); }
  void clearSound() override { ring_->clear(); }

  std::unique_ptr<Decoder> decoder_;
  std::shared_ptr<BitmapData> picture_;
  std::shared_ptr<AudioRing> ring_;
};

}  // namespace rt::video
