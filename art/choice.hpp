#pragma once
// The pictures of the click-to-choose and dress-up pages.
#include <cstdint>
#include <memory>
#include <string>

#include "art/art.hpp"

namespace art {

inline constexpr double kOptionWidth = 200, kOptionHeight = 48;
// The x of option i (0-based) of a row of n, centred on the stage.
double xInRow(int n, int i);

// An answer option's look: frame 1 a push button with its text; frame 2 (a marking area's
// chosen state) the option filled, with a check for a right one and a cross for a wrong one.
std::shared_ptr<rt::DisplayObject> option(const std::string& texto, int marco, bool correcta,
                                          double w = kOptionWidth);
// The card of an item: its number ("Statement 3 of 6") and its text.
std::shared_ptr<rt::Container> itemCard(const std::string& encabezado, const std::string& texto,
                                       double w = 560, double h = 96);

// The ball of the true-or-false page: frame 1 on the spot, frame 2 flying into the goal.
std::shared_ptr<rt::Clip> ball();
// A row of `pasos` stars: frame k shows k - 1 of them lit; every frame a rest frame.
std::shared_ptr<rt::Clip> stars(int pasos);
// The pencil, its tip at its origin; it takes no pointer input.
std::shared_ptr<rt::Clip> pencil();
// A highlight around a w x h box: rests blank on frame 1; played, it glows and keeps glowing.
std::shared_ptr<rt::Clip> highlight(double w, double h);

// A speaker of the listening page: frame 1 silent, frame 2 speaking with `palabras` in a
// bubble; each a rest frame. `camisa` and `pelo` tell the eight apart; `nina` gives long hair.
std::shared_ptr<rt::Clip> speaker(const std::string& nombre, const std::string& palabras,
                                   std::uint32_t camisa, std::uint32_t pelo, std::uint32_t piel,
                                   bool nina);

// The dress-up page's character, in a 200 x 400 box: a plain figure, and the look of variant
// `k` of the part clip `clip` ("polera", "cara2", ...) drawn over it; variant 1 of the glasses,
// hats, scarf and bow tie is none.
std::shared_ptr<rt::DisplayObject> dressUpFigure();
std::shared_ptr<rt::DisplayObject> dressUpPart(const std::string& clip, int k);

}  // namespace art
