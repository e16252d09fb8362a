#pragma once
// The downhill ski run's pieces: the slope's tiles, the skier, the obstacles, skid marks,
// floating score labels, the explosion, lives, the score and time panel and the star award.
#include <memory>
#include <string>

#include "art/art.hpp"

namespace art::ski {

inline constexpr double kTileH = 600;  // a slope tile's height

// One tile of snow `w` wide with trees along the edges and bumps of snow; `variant` 0 or 1
// places them differently, so that the two tiles do not repeat each other.
std::shared_ptr<rt::Container> tile(int variant, double w);

// The calm strip beside the slope that holds the buttons and the panel, w x h.
std::shared_ptr<rt::Container> sideStrip(double w, double h);

// The skier seen from behind, its skis on its origin. Children: the figure "hero_all" (which a
// game skews) holding the hit area "hit", 44 x 24 centred on the skis.
std::shared_ptr<rt::Container> hero();

// The obstacles' looks, centred on the origin: frames 1 and 4 good (a gift, a golden star),
// 2 and 5 to 8 bad (a rock, a tree, a snowman, an ice block, a fence), 3 a ramp. Each frame n
// holds its look and its hit area "hit<n>" (invisible, at least 40 x 20, centred in x).
// Fills `clip`, which must have 8 frames.
void obstacleFrames(rt::Clip& clip);

// A faint pair of ski tracks, 24 px tall, centred in x on its origin.
std::shared_ptr<rt::Container> skidMark();

// The floating label of a touch: frame 1 "-10" (red), frame 2 "+50" (green), centred.
std::shared_ptr<rt::Clip> scoreLabel();

// A burst of snow and sparks that plays once over 12 frames; frame 12 is empty and stops.
std::shared_ptr<rt::Clip> explosion();

// The lives: `count` hearts in rows of kHeartsPerRow; frame 1 shows them all red, each later
// frame one more greyed, frame count + 1 all greyed.
std::shared_ptr<rt::Clip> lives(int count);
inline constexpr int kHeartsPerRow = 10;
inline constexpr double kHeartStep = 15.5;  // from one heart to the next in a row
inline constexpr double kHeartRow = 18;     // from one row of hearts to the next

// The panel behind the points, lives and time, 180 wide, top-left at its origin, with room for
// `heartRows` rows of hearts; its "TIME" label stands kHeartRow lower for each row after the first.
std::shared_ptr<rt::Container> hudPanel(int heartRows);

// A number of the panel (the score, the seconds left), w x 40.
std::shared_ptr<rt::TextField> hudNumber(const std::string& text, double w);

// The picture that the countdown pie masks, a disc 60 across centred on the origin.
std::shared_ptr<rt::Container> piePicture();

// Adds to `g` an arc of the circle through (x, y): `arc` degrees (at most 360) from `startDeg`,
// counter-clockwise on screen for a positive arc, in quadratic curves of at most 45 degrees.
// The centre lies `radius` from (x, y) at the start angle. Returns the end point; an arc of 0
// draws nothing and ends at (x, y). The countdown pie's mask is drawn with it.
rt::Point drawArc(rt::Graphics& g, double x, double y, double radius, double arc, double startDeg);

// The star award: frame 1 nothing, frames 2 to 6 a star.
std::shared_ptr<rt::Clip> starAward();

}  // namespace art::ski
