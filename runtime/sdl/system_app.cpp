#include "runtime/sdl/system_app.hpp"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace rt {

SpawnLauncher::~SpawnLauncher() { reap(); }

bool SpawnLauncher::launch(const std::vector<std::string>& argv, std::string& whyNot) {
  if (argv.empty()) {
    whyNot = "nothing to start";
    return false;
  }
  reap();
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);

  // The child starts with no signal blocked and the default handlers, whatever this process
  // has set up for itself.
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  pid_t pid = 0;
  const int err = posix_spawnp(&pid, args[0], nullptr, &attr, args.data(), environ);
  posix_spawnattr_destroy(&attr);
  if (err != 0) {
    whyNot = std::strerror(err);
    return false;
  }
  children_.push_back(pid);
  return true;
}

void SpawnLauncher::reap() {
  std::erase_if(children_, [](pid_t pid) {
    int status = 0;
    const pid_t r = waitpid(pid, &status, WNOHANG);
    return r == pid || (r < 0 && errno == ECHILD);
  });
}

SystemAppBackend::SystemAppBackend(std::unique_ptr<Launcher> launcher)
    : launcher_(std::move(launcher)) {}

bool SystemAppBackend::openUrl(const std::string& url) {
  // The caller has checked already; the address goes to another program, so check again here.
  if (!isWebUrl(url)) {
    std::fprintf(stderr, "course: not opening a page that is not an http(s) address\n");
    return false;
  }
  std::string whyNot;
  if (launcher_->launch({"xdg-open", url}, whyNot)) return true;
  std::fprintf(stderr, "course: cannot open the browser (xdg-open: %s)\n", whyNot.c_str());
  return false;
}

}  // namespace rt
