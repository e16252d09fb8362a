#pragma once
// The platform stand-in (tools/platform-fake) as a child process on loopback with the demo
// records, for tests that talk to it through the real client. The including test target
// defines PLATFORM_FAKE_PATH and PLATFORM_FAKE_DEMO_STATE.
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/configuracion.hpp"
#include "testsupport/temp_dir.hpp"

extern char** environ;

namespace testsupport {

inline std::string leerArchivo(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// One run of the stand-in with the demo records and the given faults; the course's directory
// endpoint points at it while it runs.
class PlataformaFalsa {
 public:
  explicit PlataformaFalsa(const std::vector<std::string>& fallos = {}) {
    std::vector<std::string> args = {PLATFORM_FAKE_PATH, "--state", PLATFORM_FAKE_DEMO_STATE,
                                     "--port", "0", "--port-file", (dir_.path() / "port").string(),
                                     "--log", (dir_.path() / "log.jsonl").string()};
    for (const std::string& f : fallos) {
      args.push_back("--fault");
      args.push_back(f);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (::posix_spawn(&pid_, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
      throw std::runtime_error("cannot start platform-fake");
    const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!std::filesystem::exists(dir_.path() / "port")) {
      if (std::chrono::steady_clock::now() > limite) throw std::runtime_error("no port file");
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    puerto_ = std::stoi(leerArchivo(dir_.path() / "port"));
    curso::sustituirUrlSoapServerNubo(base() + "/wss.php?wsdl");
  }

  ~PlataformaFalsa() {
    ::kill(pid_, SIGTERM);
    int estado = 0;
    ::waitpid(pid_, &estado, 0);
  }
  PlataformaFalsa(const PlataformaFalsa&) = delete;
  PlataformaFalsa& operator=(const PlataformaFalsa&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(puerto_); }
  std::string directorio() const { return base() + "/wss.php?wsdl"; }
  std::string registro() const { return leerArchivo(dir_.path() / "log.jsonl"); }

 private:
  TempDir dir_{"platform-fake"};
  pid_t pid_ = -1;
  int puerto_ = 0;
};

}  // namespace testsupport
