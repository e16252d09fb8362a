// A real screen, headless: a driver script brings the course (or one movie) to it, then the
// screen plays on for a number of ticks, first ticked alone, then ticked and drawn whenever its
// picture changes, as the window draws it. Prints one line:
//   <name> ticks_per_s=<n> render_ms=<mean per drawn frame> drawn=<frames drawn>/<ticks>
// Times are the thread's CPU time, so that other work on the machine counts little; ticks per
// second are those of the fastest fifth of the ticks.
// Takes course-driver's options (bench/screens.sh runs it against the platform stand-in);
// SCREEN_TICKS sets the ticks of each half (400), SCREEN_NAME the name printed (the script's).

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>

#include "bench/screen_run.hpp"
#include "runtime/render/fingerprint.hpp"
#include "runtime/render/renderer.hpp"
#include "tools/course-driver/driver.hpp"

int main(int argc, char** argv) {
  bench::ScreenRun screen("screen_figures", argc, argv);
  if (!screen.ok()) return 2;
  const char* ticksEnv = std::getenv("SCREEN_TICKS");
  const int ticks = ticksEnv ? std::max(1, std::atoi(ticksEnv)) : 400;
  int rc;
  {
    driver::Driver d(screen.options);
    rc = d.run(screen.script, std::cout, std::cerr);
    if (rc == 0) {
      rt::HeadlessHost& host = d.host();
      rt::Runtime& runtime = host.runtime();
      // The fastest of five runs of ticks: the others had the machine's other work in them.
      const int run = std::max(1, ticks / 5);
      double tickMs = 1e9;
      for (int r = 0; r < 5; ++r) {
        const double t0 = bench::msOf(CLOCK_THREAD_CPUTIME_ID);
        for (int i = 0; i < run; ++i) host.tick();
        tickMs = std::min(tickMs, (bench::msOf(CLOCK_THREAD_CPUTIME_ID) - t0) / run);
      }

      // The window has drawn the screen before: its first picture does not count.
      rt::Renderer renderer;
      const rt::RenderQuality quality = runtime.settings().quality();
      renderer.render(runtime.stage(), quality);
      std::uint64_t shown = rt::sceneFingerprint(runtime.stage(), quality);
      int drawn = 0;
      double renderMs = 0;
      for (int i = 0; i < ticks; ++i) {
        host.tick();
        const std::uint64_t scene = rt::sceneFingerprint(runtime.stage(), quality);
        if (scene == shown) continue;
        shown = scene;
        const double r0 = bench::msOf(CLOCK_THREAD_CPUTIME_ID);
        renderer.render(runtime.stage(), quality);
        renderMs += bench::msOf(CLOCK_THREAD_CPUTIME_ID) - r0;
        ++drawn;
      }
      std::cout << screen.name() << std::fixed
                << std::setprecision(0) << " ticks_per_s=" << 1000 / tickMs
                << std::setprecision(2) << " render_ms=" << (drawn ? renderMs / drawn : 0)
                << " drawn=" << drawn << "/" << ticks << "\n";
    }
  }
  return rc;
}
