#pragma once
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "runtime/services.hpp"

namespace rt {

// Starts helper programs for the application. The real one spawns processes; tests put in one
// that records.
class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts argv[0], looked up on PATH, with exactly these arguments (no shell in between).
  // False, with the reason, when it could not be started.
  virtual bool launch(const std::vector<std::string>& argv, std::string& whyNot) = 0;
  // Collects the children that have ended, so that none lingers as a zombie.
  virtual void reap() {}
};

class SpawnLauncher final : public Launcher {
 public:
  ~SpawnLauncher() override;
  bool launch(const std::vector<std::string>& argv, std::string& whyNot) override;
  void reap() override;
  std::size_t running() const { return children_.size(); }  // started and not yet collected

 private:
  std::vector<pid_t> children_;
};

// What the operating system does for the course: a page opens in the system browser through
// xdg-open; exit is a request that the window host's loop honours.
class SystemAppBackend final : public AppBackend {
 public:
  explicit SystemAppBackend(std::unique_ptr<Launcher> launcher = std::make_unique<SpawnLauncher>());

  void exit() override { exitRequested_ = true; }
  // Only absolute http(s) addresses; anything else, or a launch failure, is reported on stderr
  // and gives false.
  bool openUrl(const std::string& url) override;

  bool exitRequested() const { return exitRequested_; }
  void reapChildren() { launcher_->reap(); }

 private:
  std::unique_ptr<Launcher> launcher_;
  bool exitRequested_ = false;
};

}  // namespace rt
