// The memory of the course on a real screen, headless: a driver script brings the course to it,
// the screen plays on for 48 ticks (two seconds), then one line is printed:
//   <name> rss_mb=<resident now> peak_mb=<resident at most> libraries=<mapped> video_libraries=<n>
// where video_libraries counts the mapped libraries of FFmpeg and the video decoder module.
// Takes course-driver's --directory and --script (bench/course_memory.sh runs it against the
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

#include <unistd.h>

#include "platform/configuracion.hpp"
#include "tools/course-driver/driver.hpp"

namespace {

std::filesystem::path executableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

// A line "Key:   N kB" of /proc/self/status, in MB.
double statusMb(const std::string& key) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(key + ":", 0) == 0) return std::atof(line.c_str() + key.size() + 1) / 1024;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  driver::Options options;
  options.contentDir = executableDir();
  std::string scriptPath;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string a = argv[i], v = argv[i + 1];
    if (a == "--directory") options.directory = v;
    else if (a == "--script") scriptPath = v;
  }
  std::ifstream script(scriptPath);
  if (!script) {
    std::cerr << "usage: screen_memory [--directory URL] --script FILE\n";
    return 2;
  }
  const auto stores = std::filesystem::temp_directory_path() /
                      ("screen-memory-" + std::to_string(::getpid()));
  options.storeDir = stores;
  if (!options.directory.empty()) curso::sustituirUrlSoapServerNubo(options.directory);

  int rc;
  {
    driver::Driver d(options);
    rc = d.run(script, std::cout, std::cerr);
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
      const char* name = std::getenv("SCREEN_NAME");
      std::cout << std::fixed << std::setprecision(1) << (name ? name : "screen")
                << " rss_mb=" << statusMb("VmRSS") << " peak_mb=" << statusMb("VmHWM")
                << " libraries=" << libraries.size() << " video_libraries=" << video << "\n";
    }
  }
  std::filesystem::remove_all(stores);
  return rc;
}
