// The driver in a real window (SDL's offscreen driver): each step runs the window's own loop in
// real time, and the script's expectations read what the window's run did.
#include <gtest/gtest.h>

#include <chrono>
#include <sstream>

#include "runtime/sdl/tests/headless_sdl.hpp"
#include "testsupport/temp_dir.hpp"
#include "tools/course-driver/driver.hpp"

namespace driver {
namespace {

// Feeds short scripts to a driver that owns a window and checks its exit status, error text and
// running time. A helper builds the driver over a fresh temporary store directory, runs the script
// to its end and returns these three results for the tests to assert on. One script has to pass,
// the other has to fail on a known line.
struct WindowRun {
  int status;
  std::string err;
  double seconds;
};

WindowRun runInAWindow(const std::string& text) {
  rt::testing::useHeadlessDrivers();
  const testsupport::TempDir dir("driver-window");
  Options options;
  options.movie = "TEST/demo";
  options.contentDir = COURSE_CONTENT_DIR;
  options.storeDir = dir.path() / "stores";
  options.window = true;
  std::istringstream script(text);
  std::ostringstream out, err;
  // The clock starts before the driver is built, so the measured time includes set-up and suits
  // lower bounds only.
  const auto start = std::chrono::steady_clock::now();
  Driver d(options);
  // ASSERT_NE would not compile here, since gtest's fatal assertions need a function returning
  // void.
  EXPECT_NE(d.window(), nullptr);
  const int status = d.run(script, out, err);
  return {status, err.str(),
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count()};
}

TEST(DriverInAWindowTest, PlaysTheScriptOnTheWindowsOwnClock) {
  const WindowRun run = runInAWindow(R"(set idUsuarioApp "42"
tick
expect var shell idUsuarioApp "42"
until frame content 5 within 48
expect label content espera
wait-ms 600
expect var content timerFired 1
click content.btn_p1
expect var content clicks 1
expect exited false
)");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_GE(run.seconds, 0.6) << "wait-ms waits in real time";
}

TEST(DriverInAWindowTest, ABrowserTheWindowOpensIsNotKnown) {
  const WindowRun run = runInAWindow("tick\nexpect opened-url \"https://example.org\"\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("FAIL line 2: opened-url is not known in a window"), std::string::npos)
      << run.err;
}

}  // namespace
}  // namespace driver
