/*
 * Fits the stage into a window and maps window points back through the same offset and scale.
 */
#include "runtime/sdl/letterbox.hpp"

#include <algorithm>
#include <cmath>

namespace rt {

Letterbox Letterbox::fit(int windowW, int windowH, int stageW, int stageH) {
  Letterbox box;
  box.stageW = stageW;
  box.stageH = stageH;
  // The scale stays 0 here, which toStage checks before dividing by it.
  if (windowW <= 0 || windowH <= 0 || stageW <= 0 || stageH <= 0) return box;
  // The tighter side decides: a 500x400 stage in a 1000x600 window gets min(2, 1.5) = 1.5, so
  // 750x600 at x = 125.
  box.scale = std::min(static_cast<double>(windowW) / stageW, static_cast<double>(windowH) / stageH);
  box.w = static_cast<int>(std::lround(stageW * box.scale));
  box.h = static_cast<int>(std::lround(stageH * box.scale));
  box.x = (windowW - box.w) / 2;
  box.y = (windowH - box.h) / 2;
  return box;
}

Point Letterbox::toStage(double windowX, double windowY) const {
  if (scale <= 0) return {0, 0};
  return {std::clamp((windowX - x) / scale, 0.0, static_cast<double>(stageW)),
          std::clamp((windowY - y) / scale, 0.0, static_cast<double>(stageH))};
}

}  // namespace rt
