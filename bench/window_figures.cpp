// A real screen in a real window: a driver script brings the course (or one movie) there in the
// window, then the window runs on by itself, as for a student who looks at it, while the
// process's CPU time is measured (every thread: drawing, sound, transfers). Prints one line:
//   <name> cpu_percent=<share of one core> seconds=<wall time measured> frames=<frames played>
// Takes course-driver's options (bench/window_cpu.sh runs it on a virtual display against the
// platform stand-in); WINDOW_SECONDS sets the time measured (10), SCREEN_NAME the name printed
// (the script's).
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <string>

#include "bench/screen_run.hpp"
#include "runtime/sdl/window_host.hpp"
#include "tools/course-driver/driver.hpp"

int main(int argc, char** argv) {
  bench::ScreenRun screen("window_figures", argc, argv);
  if (!screen.ok()) return 2;
  screen.options.window = true;
  const char* secondsEnv = std::getenv("WINDOW_SECONDS");
  const double seconds = secondsEnv ? std::max(1.0, std::atof(secondsEnv)) : 10;
  int rc;
  try {
    driver::Driver d(screen.options);
    rc = d.run(screen.script, std::cout, std::cerr);
    if (rc == 0) {
      rt::WindowHost& window = *d.window();
      const std::uint64_t frames = window.runtime().ticks();
      const double wall0 = bench::msOf(CLOCK_MONOTONIC), cpu0 = bench::msOf(CLOCK_PROCESS_CPUTIME_ID);
      window.runFor(seconds * 1000);
      const double wall = bench::msOf(CLOCK_MONOTONIC) - wall0, cpu = bench::msOf(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
      if (window.finished()) {
        std::cerr << "window_figures: the course ended while it was measured\n";
        rc = 1;
      } else {
        std::cout << screen.name() << std::fixed << std::setprecision(2) << " cpu_percent=" << 100 * cpu / wall
                  << std::setprecision(1) << " seconds=" << wall / 1000
                  << " frames=" << window.runtime().ticks() - frames << "\n";
      }
    }
  } catch (const rt::HostError& e) {
    std::cerr << "window_figures: " << e.what() << "\n";
    rc = 2;
  }
  return rc;
}
