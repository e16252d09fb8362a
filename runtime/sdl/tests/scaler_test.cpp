// The stage's picture in the window: a changed part written again gives exactly the pixels of
// the whole picture written anew, at any scale and with either filter.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "runtime/sdl/stage_scaler.hpp"

namespace rt {
namespace {

constexpr int kStageW = 98, kStageH = 56;

struct Picture {
  int w, h;
  std::vector<std::uint32_t> px;
  // The default fill of 0 differs from every pixel the scaler blends, since those get a top byte
  // of 0xFF.
  Picture(int w, int h, std::uint32_t fill = 0) : w(w), h(h), px(std::size_t(w) * h, fill) {}
  std::uint32_t& at(int x, int y) { return px[std::size_t(y) * w + x]; }
  int stride() const { return w * 4; }
};

Picture noise(std::uint32_t seed) {
  Picture p(kStageW, kStageH);
  std::mt19937 random(seed);
  // The top byte is set because the one-to-one path copies stage words as they are, without
  // forcing it.
  for (auto& v : p.px) v = 0xFF000000u | (random() & 0xFFFFFF);
  return p;
}

// Runs the same scale code over the whole box, so a comparison with it shows that part and whole
// agree, not that the colours are right. The bars stay 0, and a partial write straying onto them
// makes the comparison fail.
Picture wholeWindow(const StageScaler& s, const Picture& stage, int windowW, int windowH) {
  Picture window(windowW, windowH);
  const Letterbox& b = s.box();
  s.scale(stage.px.data(), stage.stride(), window.px.data(), window.stride(), {b.x, b.y, b.w, b.h});
  return window;
}

struct ScaleCase {
  int windowW, windowH;
  StageScaler::Filter filter;
};

class StageScalerTest : public ::testing::TestWithParam<ScaleCase> {};

// The window is written whole once and then only patched, so a pixel missed after one change stays
// stale for the comparison to find.
TEST_P(StageScalerTest, AChangedPartWrittenAgainEqualsTheWholeWrittenAnew) {
  const ScaleCase& c = GetParam();
  const StageScaler scaler(Letterbox::fit(c.windowW, c.windowH, kStageW, kStageH), c.filter);
  Picture stage = noise(1);
  Picture window = wholeWindow(scaler, stage, c.windowW, c.windowH);
  // Single pixels at the corners and edges, a middle block, whole rows and columns.
  const PixelRect changes[] = {{0, 0, 1, 1},   {kStageW - 1, kStageH - 1, 1, 1}, {40, 0, 1, 1},
                               {0, 30, 1, 1},  {13, 7, 29, 17},                  {0, 20, kStageW, 3},
                               {50, 0, 2, kStageH}};
  std::uint32_t seed = 2;
  for (const PixelRect& r : changes) {
    const Picture fresh = noise(seed++);
    for (int y = r.y; y < r.y + r.h; ++y)
      for (int x = r.x; x < r.x + r.w; ++x) stage.at(x, y) = fresh.px[std::size_t(y) * kStageW + x];
    // A linear area reaches past the scaled change: at twice the size, stage column 40 alone feeds
    // window columns 79 to 82, not just 80 and 81.
    const PixelRect area = scaler.windowArea(r);
    // This holds for the sizes and changes listed here. A nearest shrink may leave a stage pixel
    // unread, and then an empty area would be right.
    ASSERT_FALSE(area.empty());
    scaler.scale(stage.px.data(), stage.stride(), window.px.data(), window.stride(), area);
    const Picture expected = wholeWindow(scaler, stage, c.windowW, c.windowH);
    ASSERT_EQ(window.px, expected.px) << "after changing " << r.x << "," << r.y << " " << r.w
                                      << "x" << r.h << " at " << c.windowW << "x" << c.windowH;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, StageScalerTest,
    ::testing::Values(ScaleCase{98, 56, StageScaler::Filter::Linear},    // one to one
                      ScaleCase{49, 28, StageScaler::Filter::Linear},    // half
                      ScaleCase{71, 41, StageScaler::Filter::Linear},    // an odd fraction
                      ScaleCase{135, 77, StageScaler::Filter::Linear},   // an odd enlargement
                      ScaleCase{196, 112, StageScaler::Filter::Linear},  // twice
                      ScaleCase{300, 100, StageScaler::Filter::Linear},  // with bars
                      ScaleCase{135, 77, StageScaler::Filter::Nearest},
                      ScaleCase{71, 41, StageScaler::Filter::Nearest}));

TEST(StageScalerTest, EnlargedFlatAreasKeepTheirColourAndEdgesBlend) {
  // Left half black, right half white, shown three times as big.
  Picture stage(kStageW, kStageH, 0xFF000000u);
  for (int y = 0; y < kStageH; ++y)
    for (int x = kStageW / 2; x < kStageW; ++x) stage.at(x, y) = 0xFFFFFFFFu;
  for (auto filter : {StageScaler::Filter::Nearest, StageScaler::Filter::Linear}) {
    const StageScaler scaler(Letterbox::fit(kStageW * 3, kStageH * 3, kStageW, kStageH), filter);
    Picture window = wholeWindow(scaler, stage, kStageW * 3, kStageH * 3);
    // This is 49 * 3 = 147. Linear mixes black and white only in columns 146 and 147, so the
    // checks at 144 and 149 hold for both filters.
    const int edge = kStageW / 2 * 3;  // the first window column of the white half
    EXPECT_EQ(window.at(0, 0) & 0xFFFFFF, 0u);
    EXPECT_EQ(window.at(edge - 3, 10) & 0xFFFFFF, 0u);
    EXPECT_EQ(window.at(edge + 2, 10) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(window.at(kStageW * 3 - 1, kStageH * 3 - 1) & 0xFFFFFF, 0xFFFFFFu);
    // With linear, column 147 has its centre at 147.5 / 3 - 0.5 = 48.67, so white weighs 171 out
    // of 256 and the grey is 255 * 171 >> 8 = 170. Row 10 lands exactly on stage row 3 and adds no
    // mixing.
    const std::uint32_t grey = window.at(edge, 10) & 0xFF;
    if (filter == StageScaler::Filter::Nearest)
      EXPECT_EQ(grey, 0xFFu);
    else
      EXPECT_TRUE(grey > 0 && grey < 0xFF) << grey;  // between the two
  }
}

TEST(StageScalerTest, AnEmptyWindowTakesNothing) {
  // A window of no size gives a box of no size, so the constructor builds no tables and even the
  // whole stage maps to nothing.
  const StageScaler scaler(Letterbox::fit(0, 0, kStageW, kStageH), StageScaler::Filter::Linear);
  EXPECT_TRUE(scaler.windowArea({0, 0, kStageW, kStageH}).empty());
}

}  // namespace
}  // namespace rt
