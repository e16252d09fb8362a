#pragma once
#include "runtime/geometry.hpp"

namespace rt {

// Where the stage sits in a window of some size: scaled to fit with its aspect kept and centred,
// bars filling what is left over on two sides.
struct Letterbox {
  double scale = 0;                // window pixels per stage pixel; 0 for an empty window
  int x = 0, y = 0, w = 0, h = 0;  // the stage's rectangle in whole window pixels
  int stageW = 0, stageH = 0;

  bool operator==(const Letterbox&) const = default;

  static Letterbox fit(int windowW, int windowH, int stageW, int stageH);

  // A window point in stage coordinates; points on the bars or outside the window are held to
  // the stage's edge.
  Point toStage(double windowX, double windowY) const;
};

}  // namespace rt
