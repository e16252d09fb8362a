#pragma once
// The endless runner's pieces: the hero with its body and hit boxes, the ground pieces, the
// pick-ups, the cloud layers and the press area.
#include <memory>

#include "art/art.hpp"

namespace art::runner {

// The hero, its registration point at its middle: the body clip "hero" (frames 1 to 5 the run
// cycle, 6 the fall pose, 7 to 9 airborne; drawn so that it stands upright at rotation 180, its
// resting angle) and four hit boxes, "h1" at the front (right), "h2" at the feet, "h3" at the
// back and "h4" at the head, each centred on its own position.
std::shared_ptr<rt::Clip> hero();

// A ground piece, its registration point at the top-left corner of its walking surface; frame n
// is variant n (1 to kGroundVariants), each of its own width.
inline constexpr int kGroundVariants = 4;
std::shared_ptr<rt::Clip> groundPiece();

// A pick-up, its registration point at its middle: it spins over its frames, and its face "img"
// shows a slow-down item on frame 1 and a coin on frame 2.
inline constexpr int kPickUpFrames = 8;
std::shared_ptr<rt::Clip> pickUp();

// A cloud layer: a few clouds over `w` px, its registration point at its top-left corner.
std::shared_ptr<rt::Container> cloudLayer(double w, double scale);

// The sky behind the clouds: w x h, light at the bottom, its registration point at its top-left.
std::shared_ptr<rt::Container> sky(double w, double h);

}  // namespace art::runner
