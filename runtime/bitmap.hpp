#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/display_object.hpp"

namespace rt {

// Pixels in 0xAARRGGBB, not premultiplied.
class BitmapData {
 public:
  BitmapData(int width, int height, std::uint32_t fill = 0x00000000);
  int width() const { return w_; }
  int height() const { return h_; }
  std::uint32_t pixel(int x, int y) const;
  void setPixel(int x, int y, std::uint32_t argb);
  void fillRect(int x, int y, int w, int h, std::uint32_t argb);
  // Copies a rectangle of `src` to (dx, dy); with `alphaSource`, each copied pixel takes that
  // bitmap's alpha at the same offset (a mask); `mergeAlpha` blends onto what is there.
  void copyPixels(const BitmapData& src, int sx, int sy, int w, int h, int dx, int dy,
                  const BitmapData* alphaSource = nullptr, int ax = 0, int ay = 0,
                  bool mergeAlpha = false);
  const std::vector<std::uint32_t>& pixels() const { return px_; }
  // Every pixel at once, rows of width() words, for a producer that writes whole images (a
  // video decoder); counts as a write.
  std::uint32_t* writablePixels() {
    ++version_;
    return px_.data();
  }
  std::uint64_t version() const { return version_; }  // changes with every write

 private:
  int w_, h_;
  std::vector<std::uint32_t> px_;
  std::uint64_t version_ = 0;
};

class Bitmap : public DisplayObject {
 public:
  explicit Bitmap(std::shared_ptr<BitmapData> picture = nullptr) : data(*this, std::move(picture)) {}
  std::string_view kind() const override { return "bitmap"; }
  unsigned typeBits() const override { return type_bit::Bitmap; }
  Watched<std::shared_ptr<BitmapData>> data;
  bool smoothing = false;
  Rect localBounds() const override;
};

template <>
struct TypeBitOf<Bitmap> {
  static constexpr unsigned value = type_bit::Bitmap;
};

}  // namespace rt
