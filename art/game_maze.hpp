#pragma once
// The maze game's artwork: the tile sheets, the items, the mouse and the creatures as bitmaps
// (the room is copied from them cell by cell), and its buttons, meters, cards and closing clip.
// Bitmap strips hold four 48 x 48 poses side by side, drawn facing right.
#include <memory>
#include <string>
#include <vector>

#include "runtime/bitmap.hpp"
#include "runtime/button.hpp"
#include "runtime/clip.hpp"
#include "runtime/shape.hpp"
#include "runtime/text_field.hpp"

namespace art::maze {

inline constexpr int kCell = 48;

// Two columns (0 closed at top and bottom, 1 closed left and right) by two rows (0 wall,
// 1 walkable ground).
std::shared_ptr<rt::BitmapData> tiles();
// The masks of a cell's top, right, bottom and left share, one below the other (48 x 192).
std::shared_ptr<rt::BitmapData> tileAlphas();
// The item of tile value 2 (a wedge of cheese) above that of value 3 (an apple), 48 x 96.
std::shared_ptr<rt::BitmapData> tileItems();

inline constexpr int kMouseLooks = 2;
std::shared_ptr<rt::BitmapData> mouseLook(int look);     // 0 grey, 1 brown; 192 x 48
inline constexpr int kCreatureLooks = 3;
std::shared_ptr<rt::BitmapData> creatureLook(int look);  // 0 cat, 1 spider, 2 beetle

// The game area's background, 980 x 560: a radial gradient, orange at the centre.
void background(rt::Graphics& g, double w, double h);

// A labelled button, 160 x 40: the button `Button` under the caption `Label`, which takes no
// pointer input. Origin at the top left.
std::shared_ptr<rt::Container> labelledButton(double w = 160, double h = 40);
// A level button, 100 x 80: `Button` under the texts `Level` and `Score`.
std::shared_ptr<rt::Container> levelButton();
// A volume meter of `frames` frames, stopped on frame 1: frame k lights k - 1 bars.
std::shared_ptr<rt::Clip> meter(int frames);
// A dark card that the scenes' white and yellow texts stand on, centred on its origin.
std::shared_ptr<rt::Container> card(double w, double h);
// White text of `size` px in a box of w x h.
std::shared_ptr<rt::TextField> label(std::string content, double size, double w, double h,
                                     rt::TextFormat::Align align = rt::TextFormat::Align::Centre,
                                     bool bold = true);
// The pages of the instructions, one frame each, stopped on frame 1; centred on the origin.
std::shared_ptr<rt::Clip> pages(const std::vector<std::string>& texts, double w, double h);
// The game panel's strip, w x h, origin at the top left.
std::shared_ptr<rt::Container> panelStrip(double w, double h);
// A small push button with its caption.
std::shared_ptr<rt::Button> smallButton(std::string caption, double w, double h);
// An on-screen direction button with its arrow (0 right, 1 down, 2 left, 3 up), size across.
std::shared_ptr<rt::Button> arrowButton(int direction, double size);
// A rectangle to show a part of something through (as a mask); it takes no pointer input.
std::shared_ptr<rt::Container> window(double x, double y, double w, double h);

// The closing clip's voice-over card (centred on its origin), and the confetti over a w x h
// area when a share t (0 to 1) of its fall has passed.
std::shared_ptr<rt::Container> voiceOverCard(std::string text);
std::shared_ptr<rt::Shape> confetti(double t, double w, double h);

}  // namespace art::maze
