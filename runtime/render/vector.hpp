#pragma once
#include <cairo.h>

#include "runtime/display.hpp"

namespace rt::render {

// Plays a Graphics command list into `cr` in the object's space `m`: fills (solid, linear and
// radial gradients, even-odd rule) and strokes. `alpha` scales every paint, which is exact for
// pictures of at most one paint operation (see paintOperations).
void paintGraphics(cairo_t* cr, const Graphics& g, const Matrix& m, double alpha);

// How many fills and strokes the picture paints; with more than one, overlaps would show
// through a scaled alpha, so the caller draws such an object as a group instead.
int paintOperations(const Graphics& g);

// Whether the picture is one rectangle with its sides along the axes, filled opaque (a colour, or
// a gradient of opaque colours) and without a line, and which (in the picture's own space): such
// a picture drawn with its edges on whole pixels paints each pixel of its box whole and nothing
// else.
bool opaqueRect(const Graphics& g, Rect& box);

// The box r of a space drawn at m, in stage space, when its edges fall on whole pixels there.
bool onWholePixels(const Rect& r, const Matrix& m, Rect& stageBox);

// Whether the picture, drawn at m, starts with an opaque rectangle on whole pixels that holds all
// the rest of it that lies on the surface, and that rectangle's box on the stage: it paints every
// pixel of that box opaque, whatever lies below, and nothing else on the surface.
bool opaqueBase(const Graphics& g, const Matrix& m, const Rect& surface, Rect& stageBox);

}  // namespace rt::render

#include <memory>
#include <unordered_map>
#include <vector>

#include "runtime/render/cairo_util.hpp"

namespace rt::render {

// Vector pictures kept as images. A picture drawn the same way two frames running (same
// commands, same transform up to whole pixels of translation, same alpha and antialiasing) is
// from then on copied from an image of itself: scan conversion with antialiasing is most of a
// frame's cost, and copying a small image a fraction of it. Moving or changing pictures are
// drawn directly and cost only the comparison.
class VectorCache {
 public:
  explicit VectorCache(const Rect& surface) : surface_(surface) {}  // the image drawn into
  // Draws `g`, which belongs to `owner`, in stage space `m`; `visible` is the part of the stage
  // being drawn (pictures outside it are skipped).
  void paint(cairo_t* cr, const DisplayObject& owner, const Graphics& g, const Matrix& m,
             double alpha, const Rect& visible, std::uint64_t frame);
  void sweep(std::uint64_t frame, std::uint64_t keepFrames);
  std::size_t cachedImages() const;

 private:
  struct Entry {
    std::weak_ptr<const DisplayObject> owner;
    std::vector<PathCommand> commands;
    Matrix shape;  // tx, ty: the fraction of a pixel
    double alpha = 1;
    cairo_antialias_t antialias = CAIRO_ANTIALIAS_DEFAULT;
    SurfacePtr image;
    int left = 0, top = 0;  // the image's corner from the whole-pixel translation
    std::size_t bytes = 0;
    std::uint64_t lastUsed = 0;
  };
  void dropImage(Entry& e);
  Rect surface_;
  std::unordered_map<const Graphics*, Entry> entries_;
  std::size_t bytes_ = 0;
};

}  // namespace rt::render
