// The decoder module: every use of FFmpeg's libraries, behind the interface of decoder.hpp.
#include "runtime/video/decoder.hpp"

#include "runtime/sound.hpp"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include <cctype>
#include <cmath>
#include <deque>
#include <limits>
#include <string_view>
#include <utility>

namespace rt::video {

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

// In an MP4 file each packet of H.264 or AAC is one whole picture or block of sound, its times and
// key flag in the file's index: the parsers that would read every packet again, each with its
// own copy of the stream's headers, add nothing.
bool wholePacketsInItsIndex(const AVFormatContext* fmt) {
  if (!std::string_view(fmt->iformat->name).starts_with("mov")) return false;
  for (unsigned i = 0; i < fmt->nb_streams; ++i) {
    const AVCodecID codec = fmt->streams[i]->codecpar->codec_id;
    if (codec != AV_CODEC_ID_H264 && codec != AV_CODEC_ID_AAC) return false;
  }
  return true;
}

constexpr int kMaxWidth = 1920, kMaxHeight = 1080;  // larger pictures are refused
constexpr int kSoundRate = SoundStream::kRate;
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

class FfmpegDecoder final : public Decoder {
 public:
  // Opens the file; null, and why, when it gives nothing to play.
  static std::unique_ptr<FfmpegDecoder> open(const char* file, int boxW, int boxH, std::string* why);
  ~FfmpegDecoder() override { sws_freeContext(sws_); }

  int width() const override { return fitW_; }
  int height() const override { return fitH_; }
  double durationMs() const override { return lengthMs_; }
  bool hasSound() const override { return audioDec_ != nullptr; }
  bool begin(DecoderOutput& out) override;
  bool advanceTo(double ms) override;
  void seek(double ms) override;

 private:
  std::unique_ptr<AVFormatContext, FormatCloser> fmt_;
  int videoIndex_ = -1, audioIndex_ = -1;
  std::unique_ptr<AVCodecContext, CodecFreer> videoDec_, audioDec_;
  SwsContext* sws_ = nullptr;
  std::unique_ptr<SwrContext, SwrFreer> swr_;
  FramePtr pending_ = newFrame();    // decoded, not yet due
  FramePtr candidate_ = newFrame();  // due, not yet shown (while seeking)
  FramePtr audioFrame_ = newFrame();
  PacketPtr packet_ = PacketPtr(av_packet_alloc());
  std::deque<PacketPtr> videoPackets_;  // read while looking for sound, for the picture's turn
  bool hasPending_ = false;
  bool demuxEnded_ = false, videoFlushed_ = false, videoEnded_ = false;
  double startMs_ = 0;  // the file's first time stamp, so that every position starts at 0
  double shownMs_ = -1, shownLengthMs_ = 0;
  double soundUntilMs_ = 0;  // how far the queued sound reaches
  double soundFromMs_ = 0;   // sound before this (a seek's target) is dropped
  std::vector<std::int16_t> converted_;
  int fitW_ = 1, fitH_ = 1;
  double lengthMs_ = 0;
  DecoderOutput* output_ = nullptr;

  double msOf(const AVFrame* f, const AVStream* s) const {
    const std::int64_t ts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
    if (ts == AV_NOPTS_VALUE) return shownMs_ < 0 ? 0 : shownMs_ + shownLengthMs_;
    return ts * av_q2d(s->time_base) * 1000 - startMs_;
  }
  AVStream* videoStream() const { return fmt_->streams[videoIndex_]; }

  // One packet from the file: sound is decoded at once, pictures wait in line.
  bool readPacket() {
    if (demuxEnded_) return false;
    if (av_read_frame(fmt_.get(), packet_.get()) < 0) {
      demuxEnded_ = true;  // the end, or as far as a damaged or truncated file goes
      return false;
    }
    if (packet_->stream_index == videoIndex_) {
      PacketPtr kept(av_packet_alloc());
      av_packet_move_ref(kept.get(), packet_.get());
      videoPackets_.push_back(std::move(kept));
    } else {
      if (packet_->stream_index == audioIndex_ && audioDec_) decodeSound(packet_.get());
      av_packet_unref(packet_.get());
    }
    return true;
  }

  void decodeSound(const AVPacket* p) {
    if (avcodec_send_packet(audioDec_.get(), p) < 0) return;  // a damaged packet is skipped
    const AVStream* s = fmt_->streams[audioIndex_];
    while (avcodec_receive_frame(audioDec_.get(), audioFrame_.get()) == 0) {
      const double from = msOf(audioFrame_.get(), s);
      const double length = 1000.0 * audioFrame_->nb_samples / std::max(1, audioFrame_->sample_rate);
      if (from + length > soundFromMs_) pushSound(audioFrame_.get());
      soundUntilMs_ = std::max(soundUntilMs_, from + length);
      av_frame_unref(audioFrame_.get());
    }
  }

  void pushSound(const AVFrame* f) {
    const int out = swr_get_out_samples(swr_.get(), f->nb_samples);
    if (out <= 0) return;
    converted_.resize(static_cast<std::size_t>(out) * 2);
    auto* dst = reinterpret_cast<std::uint8_t*>(converted_.data());
    const int got = swr_convert(swr_.get(), &dst, out, const_cast<const std::uint8_t**>(f->extended_data),
                                f->nb_samples);
    if (got > 0) output_->pushSound(converted_.data(), static_cast<std::size_t>(got));
  }

  // The next picture in decoding order; false when there is none left.
  bool nextPicture(AVFrame* out) {
    for (int guard = 0; guard < kMostPacketsPerStep; ++guard) {
      const int r = avcodec_receive_frame(videoDec_.get(), out);
      if (r == 0) return true;
      if (r != AVERROR(EAGAIN)) break;  // drained, or a decoder that gave up
      if (videoPackets_.empty()) readPacket();
      if (!videoPackets_.empty()) {
        PacketPtr p = std::move(videoPackets_.front());
        videoPackets_.pop_front();
        avcodec_send_packet(videoDec_.get(), p.get());  // a damaged packet is skipped
      } else if (demuxEnded_) {
        if (videoFlushed_) break;
        videoFlushed_ = true;
        avcodec_send_packet(videoDec_.get(), nullptr);  // the decoder gives what it still holds
      }
    }
    videoEnded_ = true;
    return false;
  }

  // Shows the last picture due at `ms`. Playing forward, each due picture is shown as it is
  // decoded (seldom more than one a tick), so that no decoded frame waits beside the next one
  // and the decoder's pool holds one frame less. A seek decodes the run of pictures up to its
  // target and shows only the last of them, or the first one after `ms` when none is due.
  void showDue(double ms, bool seeking) {
    bool haveCandidate = false;
    for (;;) {
      if (!hasPending_) {
        if (videoEnded_ || !nextPicture(pending_.get())) break;
        hasPending_ = true;
      }
      if (msOf(pending_.get(), videoStream()) > ms + kDueSlackMs) break;
      hasPending_ = false;
      if (!seeking) {
        showAndDrop(pending_.get());
        continue;
      }
      av_frame_unref(candidate_.get());
      av_frame_move_ref(candidate_.get(), pending_.get());
      haveCandidate = true;
    }
    if (haveCandidate) {
      showAndDrop(candidate_.get());
    } else if (seeking && hasPending_) {
      hasPending_ = false;
      showAndDrop(pending_.get());
    }
  }

  void showAndDrop(AVFrame* f) {
    show(f);
    av_frame_unref(f);  // its pixels are in the picture now
  }

  void show(const AVFrame* f) {
    shownMs_ = msOf(f, videoStream());
    const double length = f->pkt_duration > 0 ? f->pkt_duration * av_q2d(videoStream()->time_base) * 1000 : 0;
    const AVRational rate = videoStream()->avg_frame_rate;
    shownLengthMs_ = length > 0 ? length : rate.num > 0 ? 1000 / av_q2d(rate) : 40;
    sws_ = sws_getCachedContext(sws_, f->width, f->height, static_cast<AVPixelFormat>(f->format),
                               fitW_, fitH_, AV_PIX_FMT_RGB32, SWS_BILINEAR,
                               nullptr, nullptr, nullptr);
    if (!sws_) return;
    std::uint8_t* dst[4] = {reinterpret_cast<std::uint8_t*>(output_->pictureToWrite()), nullptr,
                            nullptr, nullptr};
    const int stride[4] = {fitW_ * 4, 0, 0, 0};
    sws_scale(sws_, f->data, f->linesize, 0, f->height, dst, stride);
  }

  void queueSound(double untilMs) {
    if (!audioDec_) return;
    for (int n = 0; n < kMostPacketsPerStep && soundUntilMs_ < untilMs; ++n)
      if (!readPacket()) return;
  }
};

bool FfmpegDecoder::begin(DecoderOutput& out) {
  output_ = &out;
  showDue(0, true);
  if (shownMs_ < 0) return false;
  queueSound(kSoundLeadMs);
  return true;
}

bool FfmpegDecoder::advanceTo(double ms) {
  showDue(ms, false);
  queueSound(ms + kSoundLeadMs);
  return !(videoEnded_ && !hasPending_ && ms + kDueSlackMs >= shownMs_ + shownLengthMs_);
}

void FfmpegDecoder::seek(double ms) {
  ms = std::max(0.0, ms);
  const auto target = static_cast<std::int64_t>((ms + startMs_) * 1000);  // in AV_TIME_BASE
  av_seek_frame(fmt_.get(), -1, target, AVSEEK_FLAG_BACKWARD);
  avcodec_flush_buffers(videoDec_.get());
  if (audioDec_) avcodec_flush_buffers(audioDec_.get());
  if (swr_) swr_init(swr_.get());  // drops what the converter still held
  videoPackets_.clear();
  hasPending_ = false;
  demuxEnded_ = videoFlushed_ = videoEnded_ = false;
  if (audioDec_) output_->clearSound();
  soundFromMs_ = soundUntilMs_ = ms;
  showDue(ms, true);
  queueSound(ms + kSoundLeadMs);
}

std::unique_ptr<FfmpegDecoder> FfmpegDecoder::open(const char* file, int boxW, int boxH,
                                                   std::string* why) {
  auto fail = [&](std::string reason) -> std::unique_ptr<FfmpegDecoder> {
    if (why) *why = std::move(reason);
    return nullptr;
  };
  quietLibraries();
  auto d = std::make_unique<FfmpegDecoder>();
  std::error_code ec;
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
    return fail(std::string("not a video file that can be played: ") + file);
  d->fmt_.reset(raw);
  AVFormatContext* fmt = raw;
  if (wholePacketsInItsIndex(fmt)) fmt->flags |= AVFMT_FLAG_NOPARSE;
  if (avformat_find_stream_info(fmt, nullptr) < 0) return fail("unreadable streams");

  d->videoIndex_ = firstStreamOf(fmt, AVMEDIA_TYPE_VIDEO);
  if (d->videoIndex_ < 0) return fail("no video stream");
  const AVCodecParameters* vp = fmt->streams[d->videoIndex_]->codecpar;
  if (vp->width <= 0 || vp->height <= 0) return fail("a picture of no size");
  if (vp->width > kMaxWidth || vp->height > kMaxHeight) return fail("a picture over 1920 x 1080");
  d->videoDec_ = openDecoder(fmt->streams[d->videoIndex_]);
  if (!d->videoDec_) return fail("no decoder for the picture");

  d->audioIndex_ = firstStreamOf(fmt, AVMEDIA_TYPE_AUDIO);
  if (d->audioIndex_ >= 0) {
    d->audioDec_ = openDecoder(fmt->streams[d->audioIndex_]);
    if (d->audioDec_) {
      AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
      SwrContext* swr = nullptr;
      if (swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, kSoundRate, &d->audioDec_->ch_layout,
                              d->audioDec_->sample_fmt, d->audioDec_->sample_rate, 0, nullptr) < 0 ||
          swr_init(swr) < 0) {
        swr_free(&swr);
        d->audioDec_.reset();  // sound that cannot be converted: the picture plays alone
      } else {
        d->swr_.reset(swr);
      }
    }
  }

  if (fmt->start_time != AV_NOPTS_VALUE) d->startMs_ = fmt->start_time / 1000.0;
  if (fmt->duration != AV_NOPTS_VALUE && fmt->duration > 0) d->lengthMs_ = fmt->duration / 1000.0;

  // The picture fitted into the box, its aspect (pixel shape included) kept.
  double w = vp->width, h = vp->height;
  const AVRational sar = vp->sample_aspect_ratio;
  if (sar.num > 0 && sar.den > 0) w = w * sar.num / sar.den;
  const double scale = std::min(boxW / w, boxH / h);
  d->fitW_ = std::clamp(static_cast<int>(std::lround(w * scale)), 1, std::max(1, boxW));
  d->fitH_ = std::clamp(static_cast<int>(std::lround(h * scale)), 1, std::max(1, boxH));
  return d;
}

}  // namespace

}  // namespace rt::video

extern "C" __attribute__((visibility("default"))) rt::video::Decoder* course_video_open_decoder_v1(
    const char* file, int boxW, int boxH, std::string* why) {
  return rt::video::FfmpegDecoder::open(file, boxW, boxH, why).release();
}
