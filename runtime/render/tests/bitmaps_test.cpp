// The renderer's surfaces of bitmaps: premultiplied pixels that follow every write, drawn from
// the bitmap's own pixels while all of them are opaque.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/bitmap.hpp"
#include "runtime/render/bitmaps.hpp"

namespace rt::render {
namespace {

// Checks that BitmapCache hands out a cairo surface that matches a bitmap's pixels after several
// kinds of write, and that it lies over the bitmap's own memory just while the whole picture is
// opaque. One helper reads a surface back row by row; the other compares addresses, since equal
// pixel values could not tell a shared buffer from a copy. The tests ask for a surface under
// rising frame numbers, and the last one drops the bitmaps and sweeps.
std::vector<std::uint32_t> pixelsIn(cairo_surface_t* s) {
  const PixelView px = pixelsOf(s);
  std::vector<std::uint32_t> out;
  for (int y = 0; y < px.height; ++y) out.insert(out.end(), px.row(y), px.row(y) + px.width);
  return out;
}

bool drawsFromItsOwnPixels(cairo_surface_t* s, const BitmapData& data) {
  return cairo_image_surface_get_data(s) ==
         reinterpret_cast<const unsigned char*>(data.pixels().data());
}

TEST(BitmapSurfaces, FollowEveryWriteAndShareOnlyOpaquePixels) {
  struct Step {
    const char* name;
    std::function<void(BitmapData&)> write;
    // Four pixels in row order, so index 3 is (1, 1). 0x80FF8040 is held there as 0x80804020: each
    // colour is multiplied by 0x80 / 0xFF, which takes FF to 80, 80 to 40 and 40 to 20.
    std::vector<std::uint32_t> premultiplied;  // what the surface must hold after it
    bool shared;
  };
  // The steps run in order on one bitmap and one cache, so an expected list builds on what the
  // step before left. Moving or dropping a step changes what the later ones must hold.
  const std::vector<Step> steps = {
      {"opaque from the start", [](BitmapData&) {},
       {0xFF102030, 0xFF102030, 0xFF102030, 0xFF102030}, true},
      {"a whole picture written, as a video's frame",
       [](BitmapData& d) {
         // Written through a raw pointer, with no setter called for the single pixels; the surface
         // must follow all the same.
         std::uint32_t* p = d.writablePixels();
         p[0] = 0xFFFF0000, p[1] = 0xFF00FF00, p[2] = 0xFF0000FF, p[3] = 0xFFFFFFFF;
       },
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, true},
      {"one pixel half transparent", [](BitmapData& d) { d.setPixel(1, 1, 0x80FF8040); },
       {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x80804020}, false},
      {"a transparent pixel", [](BitmapData& d) { d.setPixel(0, 0, 0x00FFFFFF); },
       {0x00000000, 0xFF00FF00, 0xFF0000FF, 0x80804020}, false},
      {"opaque again", [](BitmapData& d) { d.fillRect(0, 0, 2, 2, 0xFF336699); },
       {0xFF336699, 0xFF336699, 0xFF336699, 0xFF336699}, true},
      {"an opaque write into the shared pixels", [](BitmapData& d) { d.setPixel(1, 0, 0xFF000000); },
       {0xFF336699, 0xFF000000, 0xFF336699, 0xFF336699}, true},
  };
  auto data = std::make_shared<BitmapData>(2, 2, 0xFF102030);
  BitmapCache cache;
  std::uint64_t frame = 0;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.write(*data);
    cairo_surface_t* s = cache.surfaceFor(data, ++frame);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(pixelsIn(s), step.premultiplied);
    EXPECT_EQ(drawsFromItsOwnPixels(s, *data), step.shared);
    // Nothing but the frame number has moved here, so a new surface would mean work done for no
    // write.
    EXPECT_EQ(cache.surfaceFor(data, ++frame), s) << "an unchanged bitmap keeps its surface";
  }
}

// A bitmap assigned another's contents holds another buffer, even where the version it took
// along is the one already drawn: the surface must not stay on the freed pixels.
TEST(BitmapSurfaces, FollowABitmapThatTookAnothersPixels) {
  auto data = std::make_shared<BitmapData>(2, 2, 0xFF0000FF);
  BitmapCache cache;
  ASSERT_TRUE(drawsFromItsOwnPixels(cache.surfaceFor(data, 1), *data));
  *data = BitmapData(3, 1, 0xFF00FF00);
  // Pins down the hard case: the version is the one already drawn, so the number alone cannot tell
  // the cache that the pixels were exchanged.
  ASSERT_EQ(data->version(), 0u);
  cairo_surface_t* s = cache.surfaceFor(data, 2);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(pixelsIn(s), std::vector<std::uint32_t>(3, 0xFF00FF00));
  EXPECT_EQ(cairo_image_surface_get_width(s), 3);
}

TEST(BitmapSurfaces, GoWithTheirBitmaps) {
  BitmapCache cache;
  auto opaque = std::make_shared<BitmapData>(4, 4, 0xFF000000);
  auto translucent = std::make_shared<BitmapData>(4, 4, 0x80000000);
  ASSERT_NE(cache.surfaceFor(opaque, 1), nullptr);
  ASSERT_NE(cache.surfaceFor(translucent, 1), nullptr);
  opaque.reset();
  translucent.reset();
  // The test's own pointers are gone, so an empty cache shows that it does not keep a bitmap alive
  // by itself, whether its surface was shared or converted.
  cache.sweep(2, 100);
  EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
}  // namespace rt::render
