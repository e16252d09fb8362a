#pragma once
#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "runtime/headless_host.hpp"
#include "runtime/loader.hpp"
#include "runtime/render/text_layouts.hpp"
#include "runtime/report.hpp"
#include "runtime/sdl/window_host.hpp"
#include "shell/contenido.hpp"
#include "tools/course-driver/script.hpp"

namespace driver {

// How the topmost object at a stage point is found: by what a press there reaches (the topmost
// object that takes the pointer), or by what is seen there (the topmost object drawn there with
// some opacity, whether or not it takes the pointer).
enum class Pick { Pointer, Sight };
// The topmost object at each point, by the runtime's own pick (the stage where nothing else is).
std::vector<rt::DisplayObject*> topmostAt(rt::Stage& stage, const std::vector<rt::Point>& points, Pick how);
// Whether `hit` is `target` or lies inside it.
bool reaches(const rt::DisplayObject* hit, const rt::DisplayObject& target);

struct Options {
  std::string directory;  // empty: the compiled-in directory endpoint
  std::string movie;      // empty: the real course
  std::filesystem::path storeDir;
  std::filesystem::path contentDir;
  std::uint64_t seed = 1;
  double clockMs = 0;
  std::optional<rt::LocalDateTime> localTime;
  bool noBrowser = false;  // as on a machine where no browser can be started
  // In a real window on the display, in real time: each tick is a frame's time of the window's
  // own loop, with its clock, sound and browser (seed, clock and local time do not apply).
  bool window = false;
};

// In movie mode the loaded movie's shell: it holds the session values, records the calls of
// the three operations and unloads the movie as the real shell would. Above the movie it shows
// what the shell's loading state shows (the exit button, which ends the run as in the course,
// and the waiting picture until the movie is on display).
class TestShell : public curso::ShellContenido {
 public:
  struct Call {
    std::string operation, argument;
  };
  TestShell();
  void goMovie(const std::string& id) override;
  void exitMovie(const std::string& id) override;
  void avancePaginas(const std::string& id) override;
  void load(const std::string& path, std::function<void(const std::string& why)> onIoError);
  rt::Loader& loader() { return *loader_; }
  const std::vector<Call>& calls() const { return calls_; }

 private:
  void unload();
  void exitApp();
  std::shared_ptr<rt::Loader> loader_;
  std::vector<Call> calls_;
};

// Runs a script, one step per line; see README.md for the language.
class Driver {
 public:
  explicit Driver(const Options& options);
  ~Driver();
  // 0: every expectation held; 1: a step failed (reported on `err`); 2: a malformed script
  // (every malformed line reported on `err`, no step run).
  int run(std::istream& script, std::ostream& out, std::ostream& err);
  // The run the script played, where it left it: headless, or in the window.
  rt::HeadlessHost& host() { return *host_; }
  rt::WindowHost* window() { return window_.get(); }

 private:
  void step(const Step& step, std::ostream& out);
  void tick();
  rt::Runtime& runtime() const { return host_ ? host_->runtime() : window_->runtime(); }
  bool holds(const Clause& condition, std::string& found);  // as written, `not` included
  bool holdsAsWritten(const Clause& condition, std::string& found);  // the condition itself
  rt::DisplayObject* resolve(const std::string& path) const;
  rt::DisplayObject& need(const std::string& path) const;
  rt::Clip* contentRoot() const;
  std::string pathOf(rt::DisplayObject* o) const;
  rt::Point reachableCentre(const std::string& path) const;
  std::string storeMovie() const;
  void dump(rt::DisplayObject& from, const std::string& path, std::ostream& out) const;
  void checkReports();
  [[noreturn]] static void fail(std::string message);

  Options options_;
  std::unique_ptr<rt::HeadlessHost> host_;    // one of the two
  std::unique_ptr<rt::WindowHost> window_;
  std::unique_ptr<rt::TextLayouts> texts_;  // every text the stage shows fits its box
  std::shared_ptr<curso::ShellContenido> shell_;
  TestShell* testShell_ = nullptr;
  std::vector<std::pair<rt::Fault, std::string>> reports_;  // since the last step
  std::set<rt::Fault> allowed_;
};

}  // namespace driver
