#pragma once
// The pictures of the word search and the word builder.
#include <cstdint>
#include <memory>
#include <string>

#include "art/art.hpp"

namespace art::words {

// ---- the word search ----

// A grid place of side `side` with its letter: plain, or marked as part of a found word.
std::shared_ptr<rt::Container> letterCell(const std::string& letter, bool found, double side);
// The ring that flashes round a grid place of side `side` as its letter is found.
std::shared_ptr<rt::Container> foundRing(double side);
// A letter's mark under its word in the list, `width` wide: grey, or green once found.
std::shared_ptr<rt::Container> letterMark(bool found, double width);
// The line through a found word of the list, `width` long.
std::shared_ptr<rt::Container> strikeThrough(double width);
// The clock's card (300 x 64), drawn on the clock itself, and its bar of 220 x 10: the track
// (`running` false) or the part of the time that is left.
void drawClockCard(rt::Graphics& g);
std::shared_ptr<rt::Container> clockBar(bool running);

// ---- the word builder ----

// A square of side `side` centred on the origin, drawn on the clip itself: an empty slot, a
// tile's face, or the line under a tile's home.
void drawSlot(rt::Graphics& g, double side);
void drawTile(rt::Graphics& g, double side);
void drawHomeLine(rt::Graphics& g, double side);
// The sign of a space on a tile of side `side` (a bracket lying open upwards), centred.
std::shared_ptr<rt::Shape> spaceSign(double side);
// A row of `total` trophies, the first `won` of them won.
std::shared_ptr<rt::Container> trophyRow(int total, int won);

}  // namespace art::words
