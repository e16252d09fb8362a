#pragma once
// The pictures and small clips of the drag pages. State
// clips rest on every frame (the page's resume moves them one frame at most); the others say
// how they play.
#include <memory>
#include <string>

#include "runtime/clip.hpp"

namespace art::drag {

inline constexpr double kItemHeight = 26;  // every item and target is this tall

// An item: frame 1 loose (a blue chip with its caption), frame 2 placed (green, with a tick).
std::shared_ptr<rt::Clip> item(const std::string& texto, double ancho);
// A target: frame 1 an empty slot, frame 2 filled. Its box is an item's box.
std::shared_ptr<rt::Clip> slot(double ancho);
// The caption beside a target, right-aligned in its width.
std::shared_ptr<rt::DisplayObject> label(const std::string& texto, double ancho);
// A line of text (an instruction, a sentence).
std::shared_ptr<rt::DisplayObject> line(const std::string& texto, double ancho, bool titulo = false);
// A card behind a part of the page.
std::shared_ptr<rt::DisplayObject> card(double ancho, double alto);

// A tick that plays from its label "in" (frame 3) to its last frame (24), where it stays; unseen
// on frame 1, where it rests, and on its last frame. `anillo`: a ring that bursts instead.
std::shared_ptr<rt::Clip> tickMark(bool anillo);
// A tick box: frame 1 empty, frame 2 ticked.
std::shared_ptr<rt::Clip> checkBox(int numero);
// A mark of a position: frame 1 its number, frame 2 done.
std::shared_ptr<rt::Clip> positionMark(int numero);
// A row of `n` stars: frame 1 + k shows k of them lit.
std::shared_ptr<rt::Clip> starRow(int n, double tamano);
// A piece of a picture: frame 1 its empty place, frame 2 the piece with its caption.
std::shared_ptr<rt::Clip> piece(int numero, const std::string& texto);
// Rests on frame 1; started from frame 2 it shows `texto` once and comes back to rest. It never
// moves the page.
std::shared_ptr<rt::Clip> notice(int marcos, const std::string& texto, double x, double y);
// The success balloon, the success scene of a set and the page's character, as pictures.
std::shared_ptr<rt::DisplayObject> balloon();
std::shared_ptr<rt::DisplayObject> setDone(int set);
// A character that plays by itself to its last frame (24) and stays there, growing and
// shrinking on the way.
std::shared_ptr<rt::Clip> character(const std::string& nombre);

// Switches off the pointer input of a picture and all it holds, so that it never stands in the
// way of an item.
std::shared_ptr<rt::DisplayObject> decoration(std::shared_ptr<rt::DisplayObject> o);

}  // namespace art::drag
