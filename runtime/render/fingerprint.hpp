#pragma once
#include <cstdint>

#include "runtime/services.hpp"

namespace rt {

class DisplayObject;
class Stage;
class TextField;

// A 64-bit digest of everything that decides the stage's picture and the pointer's look: the
// shape of the visible display tree and, per object, its drawn properties, picture version,
// text, bitmap, timeline frame or button state, its mask, the caret of the focused field, and
// the render quality. Equal values mean the last frame drawn still stands.
// Content writes the public fields directly, so this reads them all in one walk instead of
// relying on setters. An invisible object counts only by its visibility, and by the masks
// named in its subtree (they are kept from being drawn wherever they stand).
std::uint64_t sceneFingerprint(const Stage& stage, RenderQuality quality);

// The same digest of what one object draws in its own space, before its alpha: its colour
// transform, filters and mask and everything below it (not where it stands). `focus` is the
// field whose caret shows.
std::uint64_t pictureFingerprint(const DisplayObject& o, const TextField* focus);

}  // namespace rt
