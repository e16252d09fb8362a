#pragma once
// What the benches that play a real screen share: course-driver's options from the command
// line, the script that brings the screen, a store folder of their own (removed at the end) and
// the name they print (SCREEN_NAME, or the script's).
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/configuracion.hpp"
#include "tools/course-driver/driver.hpp"

namespace bench {

inline double msOf(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

class ScreenRun {
 public:
  // Takes --directory, --movie, --seed, --local-time and --script; `ok()` is false (and the
  // usage line written) when the script cannot be read.
  ScreenRun(const char* program, int argc, char** argv) : program_(program) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    options.contentDir = ec ? std::filesystem::current_path() : exe.parent_path();
    for (int i = 1; i + 1 < argc; i += 2) {
      const std::string a = argv[i], v = argv[i + 1];
      if (a == "--directory") options.directory = v;
      else if (a == "--movie") options.movie = v;
      else if (a == "--script") scriptPath_ = v;
      else if (a == "--seed") options.seed = std::stoull(v);
      else if (a == "--local-time") options.localTime = rt::parseLocalDateTime(v);
    }
    script.open(scriptPath_);
    if (!script) {
      std::cerr << "usage: " << program_ << " [course-driver options] --script FILE\n";
      return;
    }
    stores_ = std::filesystem::temp_directory_path() /
              (std::string(program_) + "-" + std::to_string(::getpid()));
    options.storeDir = stores_;
    if (!options.directory.empty()) curso::sustituirUrlSoapServerNubo(options.directory);
  }
  ~ScreenRun() {
    std::error_code ec;
    if (!stores_.empty()) std::filesystem::remove_all(stores_, ec);
  }
  ScreenRun(const ScreenRun&) = delete;
  ScreenRun& operator=(const ScreenRun&) = delete;

  bool ok() const { return script.is_open(); }
  std::string name() const {
    const char* n = std::getenv("SCREEN_NAME");
    return n && *n ? n : std::filesystem::path(scriptPath_).stem().string();
  }

  driver::Options options;
  std::ifstream script;

 private:
  const char* program_;
  std::string scriptPath_;
  std::filesystem::path stores_;
};

}  // namespace bench
