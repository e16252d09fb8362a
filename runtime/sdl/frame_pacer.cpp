#include "runtime/sdl/frame_pacer.hpp"

#include <algorithm>

namespace rt {

void FramePacer::follow(double nowMs, double fps) {
  if (fps == fps_) return;
  // The very first frame is due at once; after a change the new rate's first frame waits one
  // period, as a resumed timeline would.
  nextMs_ = fps_ < 0 || fps <= 0 ? nowMs : nowMs + 1000.0 / fps;
  fps_ = fps;
}

bool FramePacer::takeFrame(double nowMs, double fps) {
  follow(nowMs, fps);
  if (fps <= 0 || nowMs < nextMs_) return false;
  const double period = 1000.0 / fps;
  nextMs_ += period;
  if (nextMs_ <= nowMs) nextMs_ = nowMs + period;  // more than a frame behind: skip, not pile up
  return true;
}

std::optional<double> FramePacer::msUntilNext(double nowMs, double fps) {
  follow(nowMs, fps);
  if (fps <= 0) return std::nullopt;
  return std::max(0.0, nextMs_ - nowMs);
}

}  // namespace rt
