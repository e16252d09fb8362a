#pragma once
// What passes between the video component and its decoder module, the shared library that holds
// every call into FFmpeg's libraries. The module is opened only when a video is first opened, so
// a run that shows none never maps those libraries. Only standard types and interfaces of
// virtual functions cross: the module needs no symbol of the program, nor the program of it but
// its one entry.
#include <cstddef>
#include <cstdint>
#include <string>

namespace rt::video {

// Where a decoder puts what it decodes; implemented on the program's side.
class DecoderOutput {
 public:
  // The picture's pixels (ARGB words, rows of the decoder's width()), to be written whole.
  virtual std::uint32_t* pictureToWrite() = 0;
  // Interleaved 16-bit stereo frames at 44100 Hz.
  virtual void pushSound(const std::int16_t* stereo, std::size_t frames) = 0;
  virtual void clearSound() = 0;

 protected:
  ~DecoderOutput() = default;
};

// One opened file. Every call comes on the frame loop's thread.
class Decoder {
 public:
  virtual ~Decoder() = default;
  // The picture's size once fitted into the box given at opening (aspect kept).
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual double durationMs() const = 0;
  // Whether its first audio stream decodes into sound.
  virtual bool hasSound() const = 0;
  // Shows the first picture into `output`, which it keeps for its life, and queues the first
  // sound; false when no picture decodes.
  virtual bool begin(DecoderOutput& output) = 0;
  // See Media::advanceTo and Media::seek.
  virtual bool advanceTo(double ms) = 0;
  virtual void seek(double ms) = 0;
};

// The module's one entry, looked up by this name: opens `file` for a box of boxW x boxH, or gives
// null and the reason in `why`. The number in the name changes with this interface, so that a
// module of another build is not taken for this one.
using OpenDecoderFunction = Decoder* (*)(const char* file, int boxW, int boxH, std::string* why);
inline constexpr char kOpenDecoderSymbol[] = "course_video_open_decoder_v1";

}  // namespace rt::video
