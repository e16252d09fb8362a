#include "runtime/video/media.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cctype>
#include <cmath>
#include <deque>
#include <limits>
#include <string_view>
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

// Containers that hold their own streams; playlists and concatenation lists, which name other
// files or addresses, are not among them.
constexpr char kFormats[] = "mov,mp4,matroska,webm,ogg,avi";

// The container a file's name gives (among kFormats), so that opening it reads that one
// format instead of probing every demuxer; null for a name that gives none.
const AVInputFormat* containerNamedBy(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static constexpr std::pair<std::string_view, const char*> kByExtension[] = {
      {".mp4", "mov"}, {".m4v", "mov"},  {".mov", "mov"}, {".mkv", "matroska"},
      {".webm", "matroska"}, {".ogv", "ogg"}, {".ogg", "ogg"}, {".avi", "avi"}};
  for (const auto& [extension, format] : kByExtension)
    if (ext == extension) return av_find_input_format(format);
  return nullptr;
}
constexpr double kSoundLeadMs = 250;  // sound queued ahead of the picture
constexpr int kMostPacketsPerStep = 4000;  // a guard against a file that never yields a frame
// Positions come from sums of clock differences, whose last bits differ from run to run: a
// picture counts as due a hair before its time stamp, so that the same ticks show the same one.
constexpr double kDueSlackMs = 0.01;

struct FormatCloser {
  void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
  void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct FrameFreer {
  void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct PacketFreer {
  void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct SwrFreer {
  void operator()(SwrContext* s) const { swr_free(&s); }
};
using FramePtr = std::unique_ptr<AVFrame, FrameFreer>;
using PacketPtr = std::unique_ptr<AVPacket, PacketFreer>;

FramePtr newFrame() { return FramePtr(av_frame_alloc()); }

int firstStreamOf(AVFormatContext* fmt, AVMediaType type) {
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    const AVStream* s = fmt->streams[i];
    if (s->codecpar->codec_type == type && !(s->disposition & AV_DISPOSITION_ATTACHED_PIC))
      return static_cast<int>(i);
  }
  return -1;
}

std::unique_ptr<AVCodecContext, CodecFreer> openDecoder(const AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  std::unique_ptr<AVCodecContext, CodecFreer> c(avcodec_alloc_context3(codec));
  if (!c || avcodec_parameters_to_context(c.get(), stream->codecpar) < 0) return nullptr;
  c->pkt_timebase = stream->time_base;
  c->thread_count = 1;  // decoding stays on the frame loop's thread
  if (avcodec_open2(c.get(), codec, nullptr) < 0) return nullptr;
  return c;
}

void quietLibraries() {
  // A damaged file is the component's affair (it shows that there is no video): the libraries'
  // own complaints would only clutter the output.
  static const bool once = [] {
    av_log_set_level(AV_LOG_QUIET);
    return true;
  }();
  (void)once;
}

}  // namespace

struct Media::Impl {
  std::unique_ptr<AVFormatContext, FormatCloser> fmt;
  int videoIndex = -1, audioIndex = -1;
  std::unique_ptr<AVCodecContext, CodecFreer> videoDec, audioDec;
  SwsContext* sws = nullptr;
  std::unique_ptr<SwrContext, SwrFreer> swr;
  FramePtr pending = newFrame();    // decoded, not yet due
  FramePtr candidate = newFrame();  // due, not yet shown
  FramePtr audioFrame = newFrame();
  PacketPtr packet = PacketPtr(av_packet_alloc());
  std::deque<PacketPtr> videoPackets;  // read while looking for sound, for the picture's turn
  bool hasPending = false;
  bool demuxEnded = false, videoFlushed = false, videoEnded = false;
  double startMs = 0;  // the file's first time stamp, so that every position starts at 0
  double shownMs = -1, shownLengthMs = 0;
  double soundUntilMs = 0;  // how far the queued sound reaches
  double soundFromMs = 0;   // sound before this (a seek's target) is dropped
  std::vector<std::int16_t> converted;
  BitmapData* picture = nullptr;
  AudioRing* ring = nullptr;

  ~Impl() { sws_freeContext(sws); }

  double msOf(const AVFrame* f, const AVStream* s) const {
    const std::int64_t ts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    if (ts == AV_NOPTS_VALUE) return shownMs < 0 ? 0 : shownMs + shownLengthMs;
    return ts * av_q2d(s->time_base) * 1000 - startMs;
  }
  AVStream* videoStream() const { return fmt->streams[videoIndex]; }

  // One packet from the file: sound is decoded at once, pictures wait in line.
  bool readPacket() {
    if (demuxEnded) return false;
    if (av_read_frame(fmt.get(), packet.get()) < 0) {
      demuxEnded = true;  // the end, or as far as a damaged or truncated file goes
      return false;
    }
    if (packet->stream_index == videoIndex) {
      PacketPtr kept(av_packet_alloc());
      av_packet_move_ref(kept.get(), packet.get());
      videoPackets.push_back(std::move(kept));
    } else {
      if (packet->stream_index == audioIndex && audioDec) decodeSound(packet.get());
      av_packet_unref(packet.get());
    }
    return true;
  }

  void decodeSound(const AVPacket* p) {
    if (avcodec_send_packet(audioDec.get(), p) < 0) return;  // a damaged packet is skipped
    const AVStream* s = fmt->streams[audioIndex];
    while (avcodec_receive_frame(audioDec.get(), audioFrame.get()) == 0) {
      const double from = msOf(audioFrame.get(), s);
      const double length = 1000.0 * audioFrame->nb_samples / std::max(1, audioFrame->sample_rate);
      if (from + length > soundFromMs) pushSound(audioFrame.get());
      soundUntilMs = std::max(soundUntilMs, from + length);
      av_frame_unref(audioFrame.get());
    }
  }

  void pushSound(const AVFrame* f) {
    const int out = swr_get_out_samples(swr.get(), f->nb_samples);
    if (out <= 0) return;
    converted.resize(static_cast<std::size_t>(out) * 2);
    auto* dst = reinterpret_cast<std::uint8_t*>(converted.data());
    const int got = swr_convert(swr.get(), &dst, out, const_cast<const std::uint8_t**>(f->extended_data),
                                f->nb_samples);
    if (got > 0) ring->push(converted.data(), static_cast<std::size_t>(got));
  }

  // The next picture in decoding order; false when there is none left.
  bool nextPicture(AVFrame* out) {
    for (int guard = 0; guard < kMostPacketsPerStep; ++guard) {
      const int r = avcodec_receive_frame(videoDec.get(), out);
      if (r == 0) return true;
      if (r != AVERROR(EAGAIN)) break;  // drained, or a decoder that gave up
      if (videoPackets.empty()) readPacket();
      if (!videoPackets.empty()) {
        PacketPtr p = std::move(videoPackets.front());
        videoPackets.pop_front();
        avcodec_send_packet(videoDec.get(), p.get());  // a damaged packet is skipped
      } else if (demuxEnded) {
        if (videoFlushed) break;
        videoFlushed = true;
        avcodec_send_packet(videoDec.get(), nullptr);  // the decoder gives what it still holds
      }
    }
    videoEnded = true;
    return false;
  }

  // Shows the last picture due at `ms`; with `orNext`, the first one after it if none is due.
  void showDue(double ms, bool orNext) {
    bool haveCandidate = false;
    for (;;) {
      if (!hasPending) {
        if (videoEnded || !nextPicture(pending.get())) break;
        hasPending = true;
      }
      if (msOf(pending.get(), videoStream()) > ms + kDueSlackMs) break;
      av_frame_unref(candidate.get());
      av_frame_move_ref(candidate.get(), pending.get());
      hasPending = false;
      haveCandidate = true;
    }
    if (haveCandidate) {
      show(candidate.get());
    } else if (orNext && hasPending) {
      show(pending.get());
      av_frame_unref(candidate.get());
      av_frame_move_ref(candidate.get(), pending.get());
      hasPending = false;
    }
  }

  void show(const AVFrame* f) {
    shownMs = msOf(f, videoStream());
    const double length = f->pkt_duration > 0 ? f->pkt_duration * av_q2d(videoStream()->time_base) * 1000 : 0;
    const AVRational rate = videoStream()->avg_frame_rate;
    shownLengthMs = length > 0 ? length : rate.num > 0 ? 1000 / av_q2d(rate) : 40;
    sws = sws_getCachedContext(sws, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                               picture->width(), picture->height(), AV_PIX_FMT_RGB32, SWS_BILINEAR,
                               nullptr, nullptr, nullptr);
    if (!sws) return;
    std::uint8_t* dst[4] = {reinterpret_cast<std::uint8_t*>(picture->writablePixels()), nullptr,
                            nullptr, nullptr};
    const int stride[4] = {picture->width() * 4, 0, 0, 0};
    sws_scale(sws, f->data, f->linesize, 0, f->height, dst, stride);
  }

  void queueSound(double untilMs) {
    if (!audioDec) return;
    for (int n = 0; n < kMostPacketsPerStep && soundUntilMs < untilMs; ++n)
      if (!readPacket()) return;
  }
};

Media::Media(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Media::~Media() = default;

std::unique_ptr<Media> Media::open(const std::filesystem::path& file, int boxW, int boxH,
                                   std::string* why) {
  auto fail = [&](std::string reason) -> std::unique_ptr<Media> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  quietLibraries();
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return fail("no such file: " + file.string());
  auto impl = std::make_unique<Impl>();
  const std::string url = "file:" + std::filesystem::absolute(file, ec).string();
  AVFormatContext* raw = nullptr;
  const auto openAs = [&](const AVInputFormat* format) {
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    const int opened = avformat_open_input(&raw, url.c_str(), format, &options);
    av_dict_free(&options);
    return opened >= 0;
  };
  // A file whose contents are not what its name says is probed like one without a name.
  const AVInputFormat* named = containerNamedBy(file);
  if (!(named && openAs(named)) && !openAs(nullptr))
    return fail("not a video file that can be played: " + file.string());
  impl->fmt.reset(raw);
  AVFormatContext* fmt = raw;
  if (avformat_find_stream_info(fmt, nullptr) < 0) return fail("unreadable streams");

  impl->videoIndex = firstStreamOf(fmt, AVMEDIA_TYPE_VIDEO);
  if (impl->videoIndex < 0) return fail("no video stream");
  const AVCodecParameters* vp = fmt->streams[impl->videoIndex]->codecpar;
  if (vp->width <= 0 || vp->height <= 0) return fail("a picture of no size");
  if (vp->width > kMaxWidth || vp->height > kMaxHeight) return fail("a picture over 1920 x 1080");
  impl->videoDec = openDecoder(fmt->streams[impl->videoIndex]);
  if (!impl->videoDec) return fail("no decoder for the picture");

  impl->audioIndex = firstStreamOf(fmt, AVMEDIA_TYPE_AUDIO);
  if (impl->audioIndex >= 0) {
    impl->audioDec = openDecoder(fmt->streams[impl->audioIndex]);
    if (impl->audioDec) {
      AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
      SwrContext* swr = nullptr;
      if (swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, SoundStream::kRate,
                              &impl->audioDec->ch_layout, impl->audioDec->sample_fmt,
                              impl->audioDec->sample_rate, 0, nullptr) < 0 ||
          swr_init(swr) < 0) {
        swr_free(&swr);
        impl->audioDec.reset();  // sound that cannot be converted: the picture plays alone
      } else {
        impl->swr.reset(swr);
      }
    }
  }

  if (fmt->start_time != AV_NOPTS_VALUE) impl->startMs = fmt->start_time / 1000.0;
  double durationMs = 0;
  if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0) durationMs = fmt->duration / 1000.0;

  // The picture fitted into the box, its aspect (pixel shape included) kept.
  double w = vp->width, h = vp->height;
  const AVRational sar = vp->sample_aspect_ratio;
  if (sar.num > 0 && sar.den > 0) w = w * sar.num / sar.den;
  const double scale = std::min(boxW / w, boxH / h);
  const int fitW = std::clamp(static_cast<int>(std::lround(w * scale)), 1, std::max(1, boxW));
  const int fitH = std::clamp(static_cast<int>(std::lround(h * scale)), 1, std::max(1, boxH));

  std::unique_ptr<Media> media(new Media(std::move(impl)));
  media->durationMs_ = durationMs;
  media->picture_ = std::make_shared<BitmapData>(fitW, fitH, 0xFF000000);
  media->impl_->picture = media->picture_.get();
  if (media->impl_->audioDec) {
    media->ring_ = std::make_shared<AudioRing>();
    media->impl_->ring = media->ring_.get();
  }
  media->impl_->showDue(0, true);
  if (media->impl_->shownMs < 0) return fail("no picture that decodes");
  media->impl_->queueSound(kSoundLeadMs);
  return media;
}

bool Media::advanceTo(double ms) {
  Impl& m = *impl_;
  m.showDue(ms, false);
  m.queueSound(ms + kSoundLeadMs);
  return !(m.videoEnded && !m.hasPending && ms + kDueSlackMs >= m.shownMs + m.shownLengthMs);
}

void Media::seek(double ms) {
  Impl& m = *impl_;
  ms = std::max(0.0, ms);
  const auto target = static_cast<std::int64_t>((ms + m.startMs) * 1000);  // in AV_TIME_BASE
  av_seek_frame(m.fmt.get(), -1, target, AVSEEK_FLAG_BACKWARD);
  avcodec_flush_buffers(m.videoDec.get());
  if (m.audioDec) avcodec_flush_buffers(m.audioDec.get());
  if (m.swr) swr_init(m.swr.get());  // drops what the converter still held
  m.videoPackets.clear();
  m.hasPending = false;
  m.demuxEnded = m.videoFlushed = m.videoEnded = false;
  if (m.ring) m.ring->clear();
  m.soundFromMs = m.soundUntilMs = ms;
  m.showDue(ms, true);
  m.queueSound(ms + kSoundLeadMs);
}

}  // namespace rt::video
