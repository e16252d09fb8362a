#pragma once
#include <filesystem>
#include <memory>

#include "runtime/services.hpp"
#include "runtime/stage.hpp"

namespace rt {

class Runtime;

// Draws the whole display tree into one image per frame: cairo's premultiplied ARGB32, stage
// pixels 1:1 from the top-left corner (a smaller image shows only that corner).
// Fonts are fixed (DejaVu, unhinted, grey antialiasing, 96 dpi), so the same tree gives the same
// picture on every machine.
class Renderer {
 public:
  static constexpr int kMaxMaskDepth = 8;  // masks inside masks inside ...; deeper draws nothing

  explicit Renderer(int w = Stage::kWidth, int h = Stage::kHeight);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  // Draws again only what changed since the last frame: the part of the image covered, before
  // and after, by what moved, changed or came and went.
  void render(Stage& stage, RenderQuality quality);
  // A box around all that the last render drew (the rest stands from the frame before); an
  // empty one when nothing changed.
  struct Area {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
  };
  Area lastDrawn() const;
  // Where a press at `local` (the field's own space) puts the caret of a field as drawn.
  std::size_t caretIndexAt(const TextField& field, Point local);

  const unsigned char* pixels() const;  // rows of width() native-endian 0xAARRGGBB words
  int stride() const;                   // bytes per row
  int width() const;
  int height() const;
  bool savePng(const std::filesystem::path& file) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// Renders the runtime's stage at its settings' quality and saves it; false if it could not be
// written.
bool snapshotPng(Runtime& runtime, const std::filesystem::path& file);

}  // namespace rt
