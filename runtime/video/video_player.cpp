/*
 * Plays a video from the movie's library above a bar of controls, with the frame clock driving the
 * picture. The constructor builds the display parts, but the file is looked up and opened only
 * when the component first goes on stage; if that fails, the state is NoMedia and the controls do
 * nothing. While playing, each frame adds the time passed to positionMs_ and asks the media for
 * the picture due there. Play, pause and end change state_ and start or stop the one mixer
 * channel, and the bar is redrawn from these fields.
 */
#include "runtime/video/video_player.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "runtime/loader.hpp"
#include "runtime/report.hpp"
#include "runtime/runtime.hpp"
#include "runtime/video/media.hpp"

namespace rt {

namespace {

constexpr std::uint32_t kScreen = 0x101418;  // behind the picture
constexpr std::uint32_t kBar = 0x252B33;
constexpr std::uint32_t kIcon = 0xFFFFFF;
constexpr std::uint32_t kTrack = 0x4A525D;
constexpr std::uint32_t kBuffered = 0x6F7885;
constexpr std::uint32_t kProgress = 0x3B9BE8;

constexpr double kButton = 26;
constexpr double kGap = 8;
constexpr double kTimeWidth = 100;
constexpr double kVolumeWidth = 64;
constexpr double kTrackHeight = 6;
// A handle's centre travels the full track, so half of it sticks out at either end; the layout
// leaves this much room there.
constexpr double kHandleRadius = 7;

// Minutes are not turned into hours: 3725000 ms gives 62:05. Zero, negative and NaN times give
// 00:00.
std::string clockText(double ms) {
  // Whole seconds, with the slack of a picture's time: 24 ticks of 1000/24 ms make a second.
  const long seconds = ms > 0 ? static_cast<long>((ms + 0.01) / 1000) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%02ld:%02ld", seconds / 60, seconds % 60);
  return text;
}

// The name is part of the path the control is found by, such as videoPlayer.seekBar, so changing
// one breaks whoever looks it up.
std::shared_ptr<Container> control(const std::string& name, double x, double y) {
  auto c = make<Container>();
  c->name = name;
  c->x = x;
  c->y = y;
  c->buttonMode = true;
  return c;
}

// The button's round face, which also takes its clicks.
void drawFace(Graphics& g) {
  g.clear();
  // With alpha 0 the square is unseen but still takes the pointer, so a click between the strokes
  // of an icon counts.
  g.beginFill(kBar, 0);
  g.drawRect(0, 0, kButton, kButton);
  g.endFill();
}

void drawTrack(Graphics& g, double w, double fraction, std::uint32_t color) {
  g.clear();
  // Written this way round so that NaN also draws nothing.
  if (!(fraction > 0)) return;
  g.beginFill(color);
  // At least as wide as it is high, so the rounded ends keep their shape: 1% of a track of 336
  // would be 3.36 and is drawn as 6.
  g.drawRoundRect(0, -kTrackHeight / 2, std::max(kTrackHeight, w * std::min(1.0, fraction)),
                  kTrackHeight, kTrackHeight);
  g.endFill();
}

// A bar that takes presses along its length: an invisible strip as tall as a button, with its
// track and handle centred on y = 0.
std::shared_ptr<Container> slider(const std::string& name, double x, double y, double w) {
  auto s = control(name, x, y + kButton / 2);
  Graphics& g = s->graphics();
  g.beginFill(kBar, 0);
  // Reaches a handle's radius beyond both ends of the track. Presses there are clamped to 0 or 1
  // by pressOnBar.
  g.drawRect(-kHandleRadius, -kButton / 2, w + 2 * kHandleRadius, kButton);
  g.endFill();
  g.beginFill(kTrack);
  g.drawRoundRect(0, -kTrackHeight / 2, w, kTrackHeight, kTrackHeight);
  g.endFill();
  return s;
}

// Drawn around its own origin, so its x is directly its place on the track.
std::shared_ptr<Container> handle(const std::string& name) {
  auto h = control(name, 0, 0);
  h->graphics().beginFill(kIcon);
  h->graphics().drawCircle(0, 0, kHandleRadius);
  h->graphics().endFill();
  return h;
}

std::shared_ptr<Shape> fill(const std::string& name) {
  auto s = make<Shape>();
  s->name = name;
  return s;
}

}  // namespace

std::string_view VideoPlayer::stateName(State s) {
  switch (s) {
    case State::Playing: return "playing";
    case State::Paused: return "paused";
    case State::Ended: return "ended";
    case State::NoMedia: return "nomedia";
  }
  return "nomedia";
}

VideoPlayer::VideoPlayer() : VideoPlayer(Settings{}) {}

VideoPlayer::VideoPlayer(Settings settings) : settings_(std::move(settings)) {
  // For NaN the comparison inside max is false and the first argument is returned, so a bad size
  // becomes 1 as well.
  settings_.width = std::max(1.0, settings_.width);
  settings_.height = std::max(1.0, settings_.height);
  Graphics& g = graphics();
  g.beginFill(kScreen);
  g.drawRect(0, 0, settings_.width, settings_.height);
  g.endFill();
  g.beginFill(kBar);
  g.drawRect(0, settings_.height, settings_.width, kBarHeight);
  g.endFill();

  picture_ = make<Bitmap>();
  picture_->name = "picture";
  picture_->smoothing = true;
  addChild(picture_);
  caption_ = make<TextField>(settings_.width, 24);
  caption_->name = "caption";
  caption_->selectable = false;
  caption_->format.color = kIcon;
  caption_->format.size = 16;
  caption_->format.bold = true;
  caption_->format.align = TextFormat::Align::Centre;
  caption_->y = settings_.height / 2 - 12;
  caption_->setText("Video no disponible");
  caption_->visible = false;
  addChild(caption_);
  buildBar();

  // The getters read the fields when they are called, so a script sees the values of that moment.
  exposeGetter("state", [this] { return Value(stateName(state_)); });
  exposeGetter("positionMs", [this] { return Value(positionMs_); });
  exposeGetter("durationMs", [this] { return Value(durationMs()); });
  exposeGetter("volume", [this] { return Value(volume_); });
  exposeGetter("muted", [this] { return Value(muted_); });
}

VideoPlayer::~VideoPlayer() = default;

// 0 stands for no media or an unknown length. Those who call this test for it before they divide
// by it or compare with it.
double VideoPlayer::durationMs() const { return media_ ? media_->durationMs() : 0; }

// Lays the parts out from left to right, each placed from the one before, with the seek track
// taking the width that is left over.
void VideoPlayer::buildBar() {
  const double y = settings_.height + (kBarHeight - kButton) / 2;
  const double w = settings_.width;
  playPause_ = control("playPause_btn", kGap / 2, y);
  back_ = control("back_btn", kGap / 2 + kButton + kGap / 2, y);
  const double seekX = back_->x + kButton + kGap + kHandleRadius;
  const double rightParts = kGap + kTimeWidth + kGap + kButton + kGap + kVolumeWidth + kGap + kHandleRadius;
  // At a width of 640 the track starts at 75 and the parts to its right need 229, which leaves
  // 336. Below a width of 344 the minimum of 40 holds and the right-hand parts run past the edge,
  // but the track width that others divide by never gets to zero.
  const double seekW = seekWidth_ = std::max(40.0, w - seekX - rightParts);
  seekBar_ = slider("seekBar", seekX, y, seekW);
  bufferBar_ = fill("bufferBar");
  progressFill_ = fill("progressFill");
  seekHandle_ = handle("seekHandle");
  // The order is the order of drawing: progress over buffer, and the handle over both.
  seekBar_->addChild(bufferBar_);
  seekBar_->addChild(progressFill_);
  seekBar_->addChild(seekHandle_);

  timeText_ = make<TextField>(kTimeWidth, kButton);
  timeText_->name = "timeText";
  timeText_->selectable = false;
  timeText_->format.color = kIcon;
  timeText_->format.size = 12;
  timeText_->x = seekX + seekW + kHandleRadius + kGap;
  timeText_->y = y + 6;
  mute_ = control("mute_btn", timeText_->x + kTimeWidth + kGap, y);
  volumeBar_ = slider("volumeBar", mute_->x + kButton + kGap + kHandleRadius, y,
                      kVolumeWidth - 2 * kHandleRadius);
  volumeHandle_ = handle("volumeHandle");
  volumeBar_->addChild(volumeHandle_);

  for (const auto& part : {playPause_, back_, seekBar_, mute_, volumeBar_})
    addChild(part);
  addChild(timeText_);

  // This icon never changes, so it is drawn once here; the other two are redrawn when their state
  // changes.
  Graphics& b = back_->graphics();
  drawFace(b);
  b.beginFill(kIcon);
  b.drawRect(7, 7, 3, 12);
  b.moveTo(20, 7);
  b.lineTo(20, 19);
  b.lineTo(11, 13);
  b.closePath();
  b.endFill();
  drawPlayPause();
  drawMute();
  updateBar();
}

// ---- set-up and lifetime ----------------------------------------------------------------------

void VideoPlayer::setOnStage(bool on) {
  Container::setOnStage(on);
  // Happens once in the component's life. A player taken off the stage and put back keeps its
  // media and stays paused until play() is called.
  if (on && !setUp_) setUp();
  if (!on) pause();  // off the stage nothing of it sounds
}

void VideoPlayer::setUp() {
  // Set before anything can fail, so a video that is not found is not looked for again.
  setUp_ = true;
  Runtime& rt = Runtime::current();
  lastTickMs_ = nowMs();
  onEachFrame(&VideoPlayer::onFrame);
  listen(*playPause_, EventType::Click, &VideoPlayer::onPlayPause);
  listen(*back_, EventType::Click, &VideoPlayer::onBack);
  listen(*mute_, EventType::Click, &VideoPlayer::onMute);
  // Presses are heard on the whole bar, where the event's target tells handle from track; releases
  // are heard on the handle alone, since only a drag needs one.
  listen(*seekBar_, EventType::Press, &VideoPlayer::onSeekPress);
  listen(*seekHandle_, EventType::Release, &VideoPlayer::onSeekRelease);
  listen(*volumeBar_, EventType::Press, &VideoPlayer::onVolumePress);
  listen(*volumeHandle_, EventType::Release, &VideoPlayer::onVolumeRelease);

  const Loader* loader = ancestor<Loader>();
  const MovieManifest* manifest = loader ? loader->manifest() : nullptr;
  const MovieManifest::Entry* entry = nullptr;
  if (manifest) {
    const auto found = manifest->library.find(settings_.video);
    // An entry of the right name but another kind counts as not found.
    if (found != manifest->library.end() && found->second.kind == "video") entry = &found->second;
  }
  if (!entry) {
    report(Fault::UnknownName, "no video '" + settings_.video + "' in the library of movie '" +
                                   movieLibrary() + "'");
  } else {
    std::string why;  // every reason is the same to the student: there is no video
    // The box takes whole numbers, so a fraction of the size is cut off.
    media_ = video::Media::open(rt.contentDir() / entry->file, static_cast<int>(settings_.width),
                                static_cast<int>(settings_.height), &why);
  }
  if (!media_) {
    state_ = State::NoMedia;
    caption_->visible = true;
    updateBar();
    return;
  }
  const auto& pic = media_->picture();
  // The bitmap shares the media's pixels, so each picture decoded later shows without being
  // assigned again.
  picture_->data = pic;
  // Rounded down to a whole unit: a picture 427 wide in 640 goes to 106, not 106.5.
  picture_->x = std::floor((settings_.width - pic->width()) / 2);
  picture_->y = std::floor((settings_.height - pic->height()) / 2);
  // Must come before play(), which does nothing in the state NoMedia.
  state_ = State::Paused;
  if (settings_.autoPlay) play();
  updateBar();
}

// ---- playing ----------------------------------------------------------------------------------

void VideoPlayer::onFrame() {
  const double now = nowMs();
  const double rate = theStage().frameRate();
  const double period = rate > 0 ? 1000 / rate : 0;
  double step = now - lastTickMs_;
  // Ticks that stopped (frame rate 0) and came back: the picture held meanwhile.
  if (step > 2 * period) step = period;
  // Moved on in every state, so time spent paused is not added later.
  lastTickMs_ = now;
  if (state_ != State::Playing) return;
  // The count differs from the one play() noted, so all sound was stopped since. Checked before
  // the position moves, so the video pauses where it was.
  if (runtime().mixer().stopAllCount() != stopAllSeen_) {
    pause();
    return;
  }
  positionMs_ += std::max(0.0, step);
  const double length = durationMs();
  // Asked before the length is checked, so the last picture is shown even when this step passes
  // the end.
  bool more = media_->advanceTo(positionMs_);
  // With no known length, the video ends only when the decoder has nothing more to show.
  if (length > 0 && positionMs_ + 0.01 >= length) {  // the same slack as a picture's
    positionMs_ = length;
    more = false;
  }
  if (!more) end();
  updateBar();
}

// Position and picture stay as they are; the next play() is what goes back to the start.
void VideoPlayer::end() {
  state_ = State::Ended;
  stopSound();
  drawPlayPause();
}

void VideoPlayer::play() {
  if (state_ == State::NoMedia || state_ == State::Playing) return;
  // seek() also turns Ended into Paused, so it has to run before the state is set to Playing.
  if (state_ == State::Ended) seek(0);
  state_ = State::Playing;
  // Noted afresh, so that a stop of all sound from before this moment does not pause the video on
  // its next frame.
  stopAllSeen_ = runtime().mixer().stopAllCount();
  lastTickMs_ = nowMs();
  startSound();
  drawPlayPause();
}

void VideoPlayer::pause() {
  if (state_ != State::Playing) return;
  state_ = State::Paused;
  stopSound();
  drawPlayPause();
}

void VideoPlayer::seek(double ms) {
  if (state_ == State::NoMedia) return;
  const double length = durationMs();
  // With no known length the upper limit is the time asked for, or 0 if that is negative, so the
  // limits never cross and only negative times change.
  positionMs_ = std::clamp(ms, 0.0, length > 0 ? length : std::max(0.0, ms));
  media_->seek(positionMs_);
  // Leaving Ended matters: otherwise the next play() would jump to 0 and lose the place just
  // chosen.
  if (state_ == State::Ended) {
    state_ = State::Paused;
    drawPlayPause();
  }
  updateBar();
}

void VideoPlayer::setVolume(double v) {
  if (state_ == State::NoMedia) return;
  // NaN and both infinities become 0, so a bad value silences the video instead of making it loud.
  volume_ = std::clamp(std::isfinite(v) ? v : 0.0, 0.0, 1.0);
  if (channel_) runtime().mixer().setVolume(channel_, soundLevel());
  updateBar();
}

void VideoPlayer::setMuted(bool m) {
  if (state_ == State::NoMedia) return;
  // volume_ is left alone, so unmuting brings back the level from before.
  muted_ = m;
  if (channel_) runtime().mixer().setVolume(channel_, soundLevel());
  drawMute();
}

void VideoPlayer::startSound() {
  // A channel number of 0 means none. A file without sound plays on without one, as the position
  // does not depend on it.
  if (!media_ || !media_->sound() || channel_) return;
  channel_ = runtime().mixer().playStream(ownerId(), movieLibrary(), settings_.video,
                                          media_->sound(), soundLevel());
}

void VideoPlayer::stopSound() {
  if (!channel_) return;
  // A player may outlive the runtime, and then there is no mixer to tell; the number is forgotten
  // either way.
  if (Runtime::exists()) runtime().mixer().stop(channel_);
  channel_ = 0;
}

// ---- the bar ----------------------------------------------------------------------------------

double VideoPlayer::seekTrackWidth() const { return seekWidth_; }
// 64 - 14 = 50. Must match the width buildBar gives the slider, or a press would set another
// volume than the one under the pointer.
double VideoPlayer::volumeTrackWidth() const { return kVolumeWidth - 2 * kHandleRadius; }

// During a drag the handle belongs to the pointer: progress and time are taken from it while the
// video plays on. With the handle at 168 of 336 in a video of 4000 ms, the text shows 00:02
// whatever the position.
void VideoPlayer::updateBar() {
  const double length = durationMs();
  const double fraction = length > 0 ? std::clamp(positionMs_ / length, 0.0, 1.0) : 0;
  const double trackW = seekTrackWidth();
  if (!seeking_) seekHandle_->x = fraction * trackW;
  // A file on disk is at hand whole: the buffer reaches the end once it opened.
  drawTrack(bufferBar_->graphics(), trackW, media_ ? 1 : 0, kBuffered);
  // Reads the handle's x, so it has to come after the handle is placed.
  drawTrack(progressFill_->graphics(), trackW, seekHandle_->x / trackW, kProgress);
  if (!settingVolume_) volumeHandle_->x = volume_ * volumeTrackWidth();
  const double shownMs = seeking_ ? seekHandle_->x / trackW * length : positionMs_;
  timeText_->setText(clockText(media_ ? shownMs : 0) + " / " + clockText(length));
}

void VideoPlayer::drawPlayPause() {
  Graphics& g = playPause_->graphics();
  drawFace(g);
  g.beginFill(kIcon);
  // The icon shows what a click would do: two bars while playing, the triangle in every other
  // state.
  if (state_ == State::Playing) {
    g.drawRect(8, 7, 4, 12);
    g.drawRect(15, 7, 4, 12);
  } else {
    g.moveTo(9, 6);
    g.lineTo(20, 13);
    g.lineTo(9, 20);
    g.closePath();
  }
  g.endFill();
}

void VideoPlayer::drawMute() {
  Graphics& g = mute_->graphics();
  drawFace(g);
  g.beginFill(kIcon);
  g.moveTo(5, 10);
  g.lineTo(9, 10);
  g.lineTo(14, 6);
  g.lineTo(14, 20);
  g.lineTo(9, 16);
  g.lineTo(5, 16);
  g.closePath();
  g.endFill();
  // Set only after the speaker is filled, so the speaker itself gets no outline.
  g.lineStyle(2, kIcon);
  if (muted_) {
    g.moveTo(17, 10);
    g.lineTo(22, 16);
    g.moveTo(22, 10);
    g.lineTo(17, 16);
  } else {
    g.moveTo(17, 9);
    g.curveTo(21, 13, 17, 17);
  }
}

void VideoPlayer::onPlayPause() {
  if (state_ == State::Playing) pause();
  else play();
}

void VideoPlayer::onBack() { seek(0); }

void VideoPlayer::onMute() { setMuted(!muted_); }

// A press on a bar: on its handle it starts the handle's drag (and gives nothing); elsewhere it
// gives the point's place along the bar, 0 to 1.
std::optional<double> VideoPlayer::pressOnBar(Container& bar, Container& grip, double trackW,
                                              bool& dragging, Event& e) {
  // The drag flag stays false here, so the release that follows does nothing either.
  if (state_ == State::NoMedia) return std::nullopt;
  if (e.target == &grip) {
    dragging = true;
    // The rectangle has no height, so the handle keeps to y = 0 and its x stays between 0 and the
    // track's width.
    grip.startDrag(false, Rect{0, 0, trackW, 0});
    return std::nullopt;
  }
  // Measured in the bar's own coordinates, so it holds wherever the player stands and at whatever
  // scale: 84 on a track of 336 gives 0.25.
  return std::clamp(bar.globalToLocal({e.stageX, e.stageY}).x / trackW, 0.0, 1.0);
}

// The release of a dragged handle: its place along the bar, 0 to 1.
std::optional<double> VideoPlayer::releaseOfBar(Container& grip, double trackW, bool& dragging) {
  // A release with no drag begun on the handle gives nothing.
  if (!dragging) return std::nullopt;
  dragging = false;
  grip.stopDrag();
  return grip.x / trackW;
}

void VideoPlayer::onSeekPress(Event& e) {
  // The test is for a value being there, so a press at the very start, which gives 0, still seeks.
  if (auto at = pressOnBar(*seekBar_, *seekHandle_, seekTrackWidth(), seeking_, e)) seek(*at * durationMs());
}

void VideoPlayer::onSeekRelease() {
  // The drag flag is cleared before seek() runs, so the bar's update there puts the handle at the
  // new position.
  if (auto at = releaseOfBar(*seekHandle_, seekTrackWidth(), seeking_)) seek(*at * durationMs());
}

void VideoPlayer::onVolumePress(Event& e) {
  if (auto at = pressOnBar(*volumeBar_, *volumeHandle_, volumeTrackWidth(), settingVolume_, e)) setVolume(*at);
}

void VideoPlayer::onVolumeRelease() {
  // The volume changes only here, at the end of the drag; while the handle moves, the sound keeps
  // its old level.
  if (auto at = releaseOfBar(*volumeHandle_, volumeTrackWidth(), settingVolume_)) setVolume(*at);
}

}  // namespace rt
