#pragma once
// The bouncing side-scroller's pieces: the hero with its hit box and bounce frames, the mushrooms
// with their coins, the birds, the lives, the ground and background, the hold-to-move buttons,
// the floating label, the decorative head, and the settings screen's switches and slider.
#include <memory>

#include "art/art.hpp"

namespace art::scroller {

// The hero, its registration point at its middle: frames 1 to 10 squash and stretch it as it
// bounces (frame 10 at rest); its hit box "hit" is a hidden child.
inline constexpr int kHeroFrames = 10;
std::shared_ptr<rt::Clip> hero();

// A mushroom, its registration point on the middle of its foot: the artwork rises above it. Its
// hit box "hit" lies on its cap; its coin "coin" (a clip that turns over its frames, with a
// hidden hit box "hit" of its own) sits above the cap.
inline constexpr double kMushroomHeight = 180;
std::shared_ptr<rt::Clip> mushroom();

// A bird, its registration point at its middle: frame 1 flying, frame 2 stomped; a hidden hit
// box "hit".
std::shared_ptr<rt::Clip> bird();

// The lives: frame n shows lives - n + 1 hearts, its last frame none.
std::shared_ptr<rt::Clip> lives(int count);

// The play field on the stage: its bottom edge, where the mushrooms' feet stand, and its foot,
// where a dipping mushroom's foot goes, right above the course's page bar.
inline constexpr double kFieldBottom = 492, kFieldFoot = kFieldBottom + 10;

// The ground strip, its top at its origin: its grass kGroundDepth above the field's bottom
// edge, reaching down to the field's foot. It runs from kGroundBefore left of its origin to
// kGroundAfter right of it, farther than a whole run can scroll either way, so the world never
// runs out of ground.
inline constexpr double kGroundDepth = 48, kGroundH = kFieldFoot - kFieldBottom + kGroundDepth;
inline constexpr double kGroundBefore = 8000, kGroundAfter = 100000;
std::shared_ptr<rt::Container> ground();
// The background, w x h.
std::shared_ptr<rt::Container> background(double w, double h);

enum class Direction { Left, Right };
// A hold-to-move button, size across; its inner parts take no pointer.
std::shared_ptr<rt::Clip> holdButton(Direction d, double size);

// The floating label: a clip with a text field "txt" centred on its origin.
std::shared_ptr<rt::Clip> floatingLabel();

// The decorative head: frame 1 at rest, then a few frames of a nod and a blink.
std::shared_ptr<rt::Clip> head();

// The tilt sign: a phone leaning sideways.
std::shared_ptr<rt::Container> tiltSign();

// ---- the settings screen ----
// A switch, kSwitchW x kSwitchH: the knob "btn" (x 4 on, 56 off) over the on-background "bg_on".
inline constexpr double kSwitchW = 100, kSwitchH = 48;
std::shared_ptr<rt::Clip> toggleSwitch();
// The slider: the knob "btn" (kKnobW wide) runs over x 0 to kTrack over the on-background "bg_on".
inline constexpr double kTrack = 312, kKnobW = 64;
std::shared_ptr<rt::Clip> slider();
// The cover over the controls that this device cannot use, w x h, with its notice.
std::shared_ptr<rt::Container> unavailableCover(double w, double h, const std::string& notice);
// Places the settings screen's parts on `clip` on `frame` (the message clip's card size):
// "switch_sound", "switch_control", "switch_sensitivity", "disable_mask" and "btn_back_config".
void settingsScreen(rt::Clip& clip, int frame);

}  // namespace art::scroller
