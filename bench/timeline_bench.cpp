// Headless ticking of a 3,000-frame clip tree of 200 objects with frame scripts.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "runtime/clip.hpp"
#include "runtime/display.hpp"
#include "runtime/headless_host.hpp"

namespace {

// Ticks one clip tree, built once before the timed loop, so its frame positions carry over from
// one iteration to the next.
void BM_HeadlessTick(benchmark::State& state) {
  rt::HeadlessHost::Options o;
  o.storeDir = std::filesystem::temp_directory_path() / "timeline-bench-stores";
  rt::HeadlessHost host(o);
  auto root = std::make_shared<rt::Clip>(3000);
  long counter = 0;
  // Scripts sit on frames 1, 4, 7 and so on to 2998: a thousand, one for every third root frame.
  for (int f = 1; f <= 3000; f += 3) root->frameScript(f, [&counter] { ++counter; });
  // 20 groups of 9 clips and a shape each: 200 objects below the root.
  for (int g = 0; g < 20; ++g) {
    auto group = std::make_shared<rt::Clip>(3000);
    group->frameScript(1, [&counter] { ++counter; });
    for (int k = 0; k < 8; ++k) {
      // A group's eight clips enter 300 frames apart, at 1, 301 and on to 2101, and stay to frame
      // 3000, so the tree reaches its full size only late in the timeline.
      group->place(1 + k * 300, 3000, "c" + std::to_string(k), [&counter] {
        auto c = std::make_shared<rt::Clip>(48);
        for (int f = 1; f <= 48; f += 12) c->frameScript(f, [&counter] { ++counter; });
        c->graphics().beginFill(0x336699);
        c->graphics().drawRect(0, 0, 10, 10);
        return c;
      });
    }
    auto shape = std::make_shared<rt::Shape>();
    shape->graphics().beginFill(0x993366);
    shape->graphics().drawCircle(0, 0, 5);
    group->addChild(shape);
    root->addChild(group);
  }
  host.runtime().stage().addChild(root);
  for (auto _ : state) host.runtime().tick();
  // One iteration is one tick, so dividing the iterations by the elapsed time gives ticks per
  // second.
  state.counters["ticks_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
  benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_HeadlessTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
