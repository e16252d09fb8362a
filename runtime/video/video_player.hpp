#pragma once
// `rt::VideoPlayer`: the video playback component. A page places it like any display object,
// configured by its Settings alone, and no script drives it:
//
//   place(2, N - 3, "videoPlayer", [] { return rt::make<rt::VideoPlayer>(); });
//
// - Its file is the library entry `Settings::video` (kind "video") of the manifest of the movie
//   it stands in, relative to the installation folder. It opens it, and starts playing when
//   `autoPlay`, as it first comes on stage: when the frame that holds it is built, before that
//   frame's script. It is never set up again while it lives.
// - The picture (the first video stream, fitted into width x height, aspect kept) lies at its
//   origin; the stock control bar below it (kBarHeight): `playPause_btn`, `back_btn` (to 0),
//   `seekBar` with `seekHandle`, `progressFill` and `bufferBar` (click or drag to seek),
//   `timeText` ("MM:SS / MM:SS"), `volumeBar` with `volumeHandle` (click or drag), `mute_btn`.
// - The first audio stream plays on one mixer channel of its own, named like the library entry,
//   at its volume (0 when muted) beneath the global volume.
// - The position moves with the runtime's clock on each tick while it plays: at frame rate 0 the
//   picture and sound hold. The mixer's stop of all sounds pauses it. It is no timeline clip, so
//   walks that stop or play a page's clips pass it by.
// - A file that is missing, unreadable, damaged, of another kind (a playlist or concatenation
//   list included), without a video stream or over 1920 x 1080 gives the state NoMedia: a dark
//   box captioned "Video no disponible", the bar shown, "00:00 / 00:00", and controls that
//   change nothing. A truncated file plays what it holds and then ends.
// - Whatever it started ends with it: nothing decodes or sounds once it is freed or its movie
//   is unloaded.
// Shown to the test driver: `state` ("playing", "paused", "ended", "nomedia"), `positionMs`,
// `durationMs`, `volume` (numbers) and `muted` (true or false).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/bitmap.hpp"
#include "runtime/container.hpp"
#include "runtime/shape.hpp"
#include "runtime/sound.hpp"
#include "runtime/text_field.hpp"

namespace rt {

namespace video {
class Media;
}

class VideoPlayer : public Container {
 public:
  enum class State { Playing, Paused, Ended, NoMedia };
  struct Settings {
    std::string video = "video";       // the library entry of its file
    double width = 640, height = 360;  // the picture's box
    bool autoPlay = true;
  };
  static constexpr double kBarHeight = 36;

  VideoPlayer();
  explicit VideoPlayer(Settings settings);
  ~VideoPlayer() override;
  std::string_view kind() const override { return "video"; }

  State state() const { return state_; }
  static std::string_view stateName(State state);
  double positionMs() const { return positionMs_; }
  double durationMs() const;
  double volume() const { return volume_; }
  bool muted() const { return muted_; }

  // What the bar's controls do.
  void play();  // from 0 once ended
  void pause();
  void seek(double ms);  // held within the video; an ended video then stands paused there
  void setVolume(double volume);  // 0..1
  void setMuted(bool muted);

 protected:
  void setOnStage(bool on) override;

 private:
  void setUp();
  void buildBar();
  void onFrame();
  void end();
  void startSound();
  void stopSound();
  double soundLevel() const { return muted_ ? 0 : volume_; }
  void updateBar();
  void drawPlayPause();
  void drawMute();
  void onPlayPause();
  void onBack();
  void onMute();
  void onSeekPress(Event& e);
  void onSeekRelease();
  void onVolumePress(Event& e);
  void onVolumeRelease();
  std::optional<double> pressOnBar(Container& bar, Container& grip, double trackW, bool& dragging,
                                   Event& e);
  std::optional<double> releaseOfBar(Container& grip, double trackW, bool& dragging);
  double seekTrackWidth() const;
  double volumeTrackWidth() const;

  Settings settings_;
  State state_ = State::NoMedia;
  bool setUp_ = false;
  std::unique_ptr<video::Media> media_;
  std::shared_ptr<Bitmap> picture_;
  ChannelId channel_ = 0;
  double positionMs_ = 0;
  double lastTickMs_ = 0;
  std::uint64_t stopAllSeen_ = 0;
  double seekWidth_ = 0;
  double volume_ = 1;
  bool muted_ = false;
  bool seeking_ = false, settingVolume_ = false;  // a handle is being dragged
  // The bar's parts, children of this object for as long as it lives.
  std::shared_ptr<Container> playPause_, back_, seekBar_, seekHandle_, volumeBar_, volumeHandle_,
      mute_;
  std::shared_ptr<Shape> progressFill_, bufferBar_;
  std::shared_ptr<TextField> timeText_, caption_;
};

}  // namespace rt
