// The memory of the course on a real screen, headless: a driver script brings the course to it,
// the screen plays on for 48 ticks (two seconds), then one line is printed:
//   <name> rss_mb=<resident now> peak_mb=<resident at most> libraries=<mapped> video_libraries=<n>
// where video_libraries counts the mapped libraries of FFmpeg and the video decoder module.
// Takes course-driver's options (bench/course_memory.sh runs it against the
// platform stand-in); SCREEN_NAME sets the name printed; SCREEN_SMAPS names a file that gets a
// copy of /proc/self/smaps at that moment, to see where the memory goes.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <regex>
#include <set>
#include <string>

#include "bench/screen_run.hpp"
#include "tools/course-driver/driver.hpp"

namespace {

// A line "Key:   N kB" of /proc/self/status, in MB.
double statusMb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1) / 1024;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bench::ScreenRun screen("screen_memory", argc, argv);
  if (!screen.ok()) return 2;

  int rc;
  {
    driver::Driver d(screen.options);
    rc = d.run(screen.script, std::cout, std::cerr);
    if (rc == 0) {
      for (int i = 0; i < 48; ++i) d.host().tick();
      std::set<std::string> libraries;
      int video = 0;
      const std::regex ffmpeg(R"(/lib(av[a-z]+|sw(scale|resample)|course_video_decoder)\.so)");
      std::ifstream maps("/proc/self/maps");
      for (std::string line; std::getline(maps, line);) {
        const auto path = line.find('/');
        if (path == std::string::npos || line.find(".so", path) == std::string::npos) continue;
        if (libraries.insert(line.substr(path)).second && std::regex_search(line, ffmpeg)) ++video;
      }
      const char* copy = std::getenv("SCREEN_SMAPS");
      if (copy && *copy) std::ofstream(copy) << std::ifstream("/proc/self/smaps").rdbuf();
      std::cout << std::fixed << std::setprecision(1) << screen.name()
                << " rss_mb=" << statusMb("VmRSS") << " peak_mb=" << statusMb("VmHWM")
                << " libraries=" << libraries.size() << " video_libraries=" << video << "\n";
    }
  }
  return rc;
}
