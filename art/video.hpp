#pragma once
// The pictures of lesson 6's animated video pages.
#include <memory>

#include "art/art.hpp"

namespace art::video {

// A mouth that opens and closes by itself while it plays (8 frames), centred on its origin.
std::shared_ptr<rt::Clip> mouth();
// The narrating face of the animation on its 520 x 280 card, the mouth left to its caller.
std::shared_ptr<rt::Container> narratorFace();
// The ball that rolls across the animation, centred on its origin.
std::shared_ptr<rt::Shape> rollingBall();

}  // namespace art::video
