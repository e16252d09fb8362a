// course-driver: runs the course, or one content movie, headless from a script.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <unistd.h>

#include "platform/configuracion.hpp"
#include "tools/course-driver/driver.hpp"

namespace {

// Resolves the /proc/self/exe link to the running binary and takes its folder, so the content is
// looked for beside the program whatever folder it is started from. If the link cannot be read,
// the current folder serves instead.
std::filesystem::path executableDir() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::current_path() : exe.parent_path();
}

int usage() {
  std::cerr << "usage: course-driver [--directory URL] [--movie PATH] [--script FILE|-]\n"
               "                     [--store-dir DIR] [--seed N] [--clock-ms N]\n"
               "                     [--local-time YYYY-MM-DDTHH:MM:SS] [--request-time-limit-ms N]\n"
               "                     [--no-browser] [--window]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  driver::Options options;
  options.contentDir = executableDir();
  std::string scriptPath = "-";
  bool ownStoreDir = false;
  long timeLimitMs = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Takes the word after the option and moves i onto it, so that the loop does not read that
    // word as an option of its own. An option at the end of the line ends the program with code 2.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << a << " needs a value\n";
        std::exit(usage());
      }
      return argv[++i];
    };
    // stoull, stod and stol throw on text that is not a number or is out of range; the catch below
    // turns that into a message naming the option.
    try {
      if (a == "--directory") options.directory = value();
      else if (a == "--no-browser") options.noBrowser = true;
      else if (a == "--window") options.window = true;
      else if (a == "--movie") options.movie = value();
      else if (a == "--script") scriptPath = value();
      else if (a == "--store-dir") options.storeDir = value();
      else if (a == "--seed") options.seed = std::stoull(value());
      else if (a == "--clock-ms") options.clockMs = std::stod(value());
      else if (a == "--request-time-limit-ms") {
        timeLimitMs = std::stol(value());
        if (timeLimitMs < 1) return usage();
      }
      else if (a == "--local-time") {
        auto t = rt::parseLocalDateTime(value());
        if (!t) return usage();
        options.localTime = t;
      } else return usage();
    } catch (const std::exception&) {
      std::cerr << "bad value for " << a << "\n";
      return usage();
    }
  }
  if (options.storeDir.empty()) {
    // A fresh folder per run, so that runs never see each other's stores.
    char tmpl[] = "/tmp/course-driver-XXXXXX";
    // mkdtemp writes the final name into tmpl, which is why it is a writable array and is read
    // only afterwards.
    if (!mkdtemp(tmpl)) {
      std::cerr << "cannot make a store folder\n";
      return 2;
    }
    options.storeDir = tmpl;
    // Only a folder made here is deleted at the end; one given with --store-dir stays.
    ownStoreDir = true;
  }
  if (!options.directory.empty()) curso::sustituirUrlSoapServerNubo(options.directory);
  // 0 means that the option was not given, since the loop refuses values below 1.
  if (timeLimitMs > 0) curso::sustituirLimiteEsperaMs(timeLimitMs);

  std::ifstream file;
  std::istream* script = &std::cin;
  if (scriptPath != "-") {
    file.open(scriptPath);
    if (!file) {
      std::cerr << "cannot read " << scriptPath << "\n";
      return 2;
    }
    script = &file;
  }
  int rc;
  try {
    // The driver lives only inside this block, so it is destroyed before its store folder is
    // removed.
    driver::Driver d(options);
    rc = d.run(*script, std::cout, std::cerr);
  } catch (const rt::HostError& e) {
    std::cerr << "course-driver: " << e.what() << "\n";
    rc = 2;
  }
  if (ownStoreDir) std::filesystem::remove_all(options.storeDir);
  return rc;
}
