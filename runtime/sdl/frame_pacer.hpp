#pragma once
#include <optional>

namespace rt {

// Frames by a real clock: one every 1/fps seconds. A loop that falls behind by more than a frame
// drops the frames it missed instead of playing them in a burst. A change of frame rate starts a
// new schedule; frame rate 0 has no frames.
class FramePacer {
 public:
  // Whether a frame is due at `nowMs`; if so, it is taken and the next one scheduled.
  bool takeFrame(double nowMs, double fps);
  // Milliseconds until the next frame is due (0 when it is); nothing at frame rate 0.
  std::optional<double> msUntilNext(double nowMs, double fps);

 private:
  void follow(double nowMs, double fps);

  double fps_ = -1;  // the rate the schedule was made for; -1 before the first frame
  double nextMs_ = 0;
};

}  // namespace rt
