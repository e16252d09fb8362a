// The video component's work per picture: decoding one 640 x 360 frame of a moving test pattern
// and converting it into the stage's image (goal: < 4 ms), and the same with the stage drawn.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "runtime/bitmap.hpp"
#include "runtime/headless_host.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/video/media.hpp"

namespace {

constexpr double kFrameMs = 1000.0 / 24;

std::unique_ptr<rt::video::Media> openPattern(benchmark::State& state) {
  std::string why;
  auto media = rt::video::Media::open(std::string(VIDEO_CLIPS_DIR) + "/pattern.mp4", 640, 360, &why);
  if (!media) state.SkipWithError(("no test clip: " + why).c_str());
  return media;
}

// The next frame's time, back to the start (untimed) at the end of the clip.
void nextFrame(benchmark::State& state, rt::video::Media& media, double& at) {
  at += kFrameMs;
  if (at < media.durationMs() - kFrameMs) return;
  state.PauseTiming();
  media.seek(0);
  at = 0;
  state.ResumeTiming();
}

void BM_DecodeAndConvertOneFrame(benchmark::State& state) {
  auto media = openPattern(state);
  if (!media) return;
  double at = 0;
  for (auto _ : state) {
    nextFrame(state, *media, at);
    media->advanceTo(at);
    benchmark::DoNotOptimize(media->picture()->pixels().data());
  }
}
BENCHMARK(BM_DecodeAndConvertOneFrame)->Unit(benchmark::kMillisecond);

void BM_OneFrameOnTheDrawnStage(benchmark::State& state) {
  auto media = openPattern(state);
  if (!media) return;
  rt::HeadlessHost host({});
  auto bitmap = std::make_shared<rt::Bitmap>(media->picture());
  bitmap->smoothing = true;
  host.runtime().stage().addChild(bitmap);
  rt::Renderer renderer;
  double at = 0;
  for (auto _ : state) {
    nextFrame(state, *media, at);
    media->advanceTo(at);
    renderer.render(host.runtime().stage(), rt::RenderQuality::High);
    benchmark::DoNotOptimize(renderer.pixels());
  }
}
BENCHMARK(BM_OneFrameOnTheDrawnStage)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
