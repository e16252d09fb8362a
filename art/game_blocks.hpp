#pragma once
// The falling-blocks game's pieces: the well, the cubes, the preview box, the clock, the four
// on-screen controls with their border, and the floating points text.
#include <memory>

#include "art/art.hpp"

namespace art::blocks {

inline constexpr double kCell = 32;
inline constexpr int kColours = 5;

// The well of `columns` x `rows` cells, its top-left corner at its origin, with its grid.
std::shared_ptr<rt::Container> well(int columns, int rows);

// The well's rim above its top edge, `w` wide and `h` tall with its bottom edge at its origin's y
// + h: it hides the cubes of a figure that is still entering from above.
std::shared_ptr<rt::Container> wellRim(double w, double h);

// A cube, kCell across, its top-left corner at its origin: frame n shows colour n (1 to 5).
std::shared_ptr<rt::Clip> cube();

// The preview box, w x h, captioned "Next"; the game puts its four cubes in it.
std::shared_ptr<rt::Container> previewBox(double w, double h);
inline constexpr double kPreviewCaption = 30;  // the caption's height at the box's top

// The clock: a ring that fills as the game's time is used, frame 1 (none used) to `frames`
// (all of it), `size` across.
std::shared_ptr<rt::Clip> clock(int frames, double size);

enum class Control { Left, Right, Turn, Down };
// An on-screen control, size across, with its arrow or turning sign.
std::shared_ptr<rt::Button> control(Control which, double size);
// The frame around the four controls, w x h.
std::shared_ptr<rt::Container> controlsBorder(double w, double h);

// The floating points text: a clip whose text field "txt" is centred two cells above the clip's
// origin.
std::shared_ptr<rt::Clip> pointsText();

}  // namespace art::blocks
