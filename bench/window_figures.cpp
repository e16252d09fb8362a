// A real screen in a real window: a driver script brings the course (or one movie) there in the
// window, then the window runs on by itself, as for a student who looks at it, while the
// process's CPU time is measured (every thread: drawing, sound, transfers). Prints one line:
//   <name> cpu_percent=<share of one core> seconds=<wall time measured> frames=<frames played>
// Takes course-driver's options (bench/window_cpu.sh runs it on a virtual display against the
// platform stand-in); WINDOW_SECONDS sets the time measured (10), SCREEN_NAME the name printed
// (the script's).
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>

#include "platform/configuracion.hpp"
#include "runtime/sdl/window_host.hpp"
#include "tools/course-driver/driver.hpp"

namespace {

double msOf(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

std::filesystem::path executableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  driver::Options options;
  options.contentDir = executableDir();
  options.window = true;
  std::string scriptPath;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--directory") options.directory = v;
    else if (a == "--movie") options.movie = v;
    else if (a == "--script") scriptPath = v;
  }
  std::ifstream script(scriptPath);
  if (!script) {
    std::cerr << "usage: window_figures [course-driver options] --script FILE\n";
    return 2;
  }
  const char* secondsEnv = std::getenv("WINDOW_SECONDS");
  const double seconds = secondsEnv ? std::max(1.0, std::atof(secondsEnv)) : 10;
  const auto stores = std::filesystem::temp_directory_path() /
                      ("window-figures-" + std::to_string(::getpid()));
  options.storeDir = stores;
  if (!options.directory.empty()) curso::sustituirUrlSoapServerNubo(options.directory);

  int rc;
  try {
    driver::Driver d(options);
    rc = d.run(script, std::cout, std::cerr);
    if (rc == 0) {
      rt::WindowHost& window = *d.window();
      const std::uint64_t frames = window.runtime().ticks();
      const double wall0 = msOf(CLOCK_MONOTONIC), cpu0 = msOf(CLOCK_PROCESS_CPUTIME_ID);
      window.runFor(seconds * 1000);
      const double wall = msOf(CLOCK_MONOTONIC) - wall0, cpu = msOf(CLOCK_PROCESS_CPUTIME_ID) - cpu0;
      if (window.finished()) {
        std::cerr << "window_figures: the course ended while it was measured\n";
        rc = 1;
      } else {
        const char* name = std::getenv("SCREEN_NAME");
        std::cout << (name ? name : std::filesystem::path(scriptPath).stem().string())
                  << std::fixed << std::setprecision(2) << " cpu_percent=" << 100 * cpu / wall
                  << std::setprecision(1) << " seconds=" << wall / 1000
                  << " frames=" << window.runtime().ticks() - frames << "\n";
      }
    }
  } catch (const rt::HostError& e) {
    std::cerr << "window_figures: " << e.what() << "\n";
    rc = 2;
  }
  std::filesystem::remove_all(stores);
  return rc;
}
