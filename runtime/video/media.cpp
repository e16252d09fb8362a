#include "runtime/video/media.hpp"

#include <dlfcn.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <system_error>
#include <utility>

namespace rt::video {

// ---- AudioRing --------------------------------------------------------------------------------

AudioRing::AudioRing(std::size_t capacityFrames) : samples_(std::max<std::size_t>(1, capacityFrames) * 2) {}

void AudioRing::push(const std::int16_t* stereo, std::size_t frames) {
  std::lock_guard guard(lock_);
  const std::size_t capacity = samples_.size() / 2;
  frames = std::min(frames, capacity - size_);
  for (std::size_t i = 0; i < frames; ++i) {
    const std::size_t at = (head_ + size_ + i) % capacity;
    samples_[2 * at] = stereo[2 * i];
    samples_[2 * at + 1] = stereo[2 * i + 1];
  }
  size_ += frames;
}

void AudioRing::clear() {
  std::lock_guard guard(lock_);
  head_ = size_ = 0;
}

std::size_t AudioRing::queuedFrames() const {
  std::lock_guard guard(lock_);
  return size_;
}

void AudioRing::read(std::int16_t* out, std::size_t frames) {
  std::lock_guard guard(lock_);
  const std::size_t capacity = samples_.size() / 2;
  const std::size_t have = std::min(frames, size_);
  for (std::size_t i = 0; i < have; ++i) {
    const std::size_t at = (head_ + i) % capacity;
    out[2 * i] = samples_[2 * at];
    out[2 * i + 1] = samples_[2 * at + 1];
  }
  std::fill(out + 2 * have, out + 2 * frames, std::int16_t{0});
  head_ = (head_ + have) % capacity;
  size_ -= have;
}

// ---- Media ------------------------------------------------------------------------------------

namespace {

// The decoder module's entry, or why there is none. It is loaded once, by its fixed file name,
// from the folder of the running program (where the build puts it), and never unloaded: the
// libraries it brings keep state of their own for the rest of the run.
struct DecoderModule {
  OpenDecoderFunction open = nullptr;
  std::string why;
};

const DecoderModule& decoderModule() {
  static const DecoderModule module = [] {
    DecoderModule m;
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) {
      m.why = "the program's folder is unknown: " + ec.message();
      return m;
    }
    const std::string path = (program.parent_path() / COURSE_VIDEO_MODULE).string();
    void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      const char* error = dlerror();
      m.why = "the video decoder cannot be loaded: " + std::string(error ? error : path);
      return m;
    }
    m.open = reinterpret_cast<OpenDecoderFunction>(dlsym(handle, kOpenDecoderSymbol));
    if (!m.open) m.why = "the video decoder " + path + " is of another build";
    return m;
  }();
  return module;
}

// Opening a file probes its streams with decoders of their own and frees them again: the pages
// so freed, which playing does not need, go back to the system instead of staying with the
// allocator.
void giveBackFreePages() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

Media::Media(std::unique_ptr<Decoder> decoder) : decoder_(std::move(decoder)) {}
Media::~Media() = default;

std::unique_ptr<Media> Media::open(const std::filesystem::path& file, int boxW, int boxH,
                                   std::string* why) {
  auto fail = [&](std::string reason) -> std::unique_ptr<Media> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  // No file, no need of the decoder's libraries.
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("no such file: " + file.string());
  const DecoderModule& module = decoderModule();
  if (!module.open) return fail(module.why);
  std::string reason;
  std::unique_ptr<Decoder> decoder(module.open(file.c_str(), boxW, boxH, &reason));
  if (!decoder) return fail(std::move(reason));

  std::unique_ptr<Media> media(new Media(std::move(decoder)));
  media->picture_ = std::make_shared<BitmapData>(media->decoder_->width(), media->decoder_->height(),
                                                 0xFF000000);
  if (media->decoder_->hasSound()) media->ring_ = std::make_shared<AudioRing>();
  if (!media->decoder_->begin(*media)) return fail("no picture that decodes");
  giveBackFreePages();
  return media;
}

}  // namespace rt::video
