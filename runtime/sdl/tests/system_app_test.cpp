// Opening pages in the browser: only web addresses, always as one argument of xdg-open, and
// children that are collected.
#include <gtest/gtest.h>

#include "testsupport/temp_dir.hpp"

#include <chrono>
#include <filesystem>
#include <thread>
#include <unistd.h>

#include "runtime/sdl/system_app.hpp"

namespace rt {
namespace {

// Starts no process: it keeps the arguments it was given and answers as told, so the tests can see
// exactly what would have been run.
class RecordingLauncher final : public Launcher {
 public:
  explicit RecordingLauncher(bool succeed = true) : succeed_(succeed) {}
  bool launch(const std::vector<std::string>& argv, std::string& whyNot) override {
    // Recorded before the outcome is decided, so a launch that fails is listed too.
    launched.push_back(argv);
    if (!succeed_) whyNot = "No such file or directory";
    return succeed_;
  }
  std::vector<std::vector<std::string>> launched;

 private:
  bool succeed_;
};

TEST(SystemAppBackendTest, OpensOnlyWebAddressesAsOneArgument) {
  struct Case {
    std::string url;
    bool opened;
  };
  // Refused are other schemes, an option-like word, an empty address and addresses with a space or
  // a line break. Shell characters pass, as the address is handed over as one argument.
  const Case cases[] = {
      {"https://voz.example.org/pagina.php?id_usuario=42", true},
      {"http://127.0.0.1:8765/voz?id_usuario=7&otro=1", true},
      {"https://example.org/$(reboot);`id`|cat", true},  // no shell: these are only characters
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://example.org/a b", false},
      {"https://example.org/\nsecond", false},
      {"", false},
  };
  for (const auto& c : cases) {
    auto launcher = std::make_unique<RecordingLauncher>();
    // The backend takes ownership of the launcher; this plain pointer stays valid as long as `app`
    // lives, to the end of the round.
    auto* seen = launcher.get();
    SystemAppBackend app(std::move(launcher));
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(app.openUrl(c.url), c.opened) << c.url;
    const std::string err = ::testing::internal::GetCapturedStderr();
    if (c.opened) {
      // Must stop the test on failure, because the next line reads the first entry.
      ASSERT_EQ(seen->launched.size(), 1u) << c.url;
      EXPECT_EQ(seen->launched[0], (std::vector<std::string>{"xdg-open", c.url}));
      EXPECT_EQ(err, "");
    } else {
      EXPECT_TRUE(seen->launched.empty()) << c.url;
      // A refusal has to leave a message on stderr, not just return false.
      EXPECT_NE(err, "") << c.url;
    }
  }
}

TEST(SystemAppBackendTest, ALaunchFailureIsReportedNotThrown) {
  SystemAppBackend app(std::make_unique<RecordingLauncher>(false));
  ::testing::internal::CaptureStderr();
  // The address itself is acceptable, so the failure can only come from the launcher.
  EXPECT_FALSE(app.openUrl("https://example.org/"));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot open the browser"),
            std::string::npos);
}

TEST(SystemAppBackendTest, ExitIsARequestForTheLoop) {
  SystemAppBackend app(std::make_unique<RecordingLauncher>());
  EXPECT_FALSE(app.exitRequested());
  // Returns to the caller and leaves a flag behind; WindowHost::finished() reads it and ends the
  // loop.
  app.exit();
  EXPECT_TRUE(app.exitRequested());
}

TEST(SpawnLauncherTest, PassesArgumentsVerbatimAndCollectsTheChild) {
  namespace fs = std::filesystem;
  const testsupport::TempDir dir("spawn");
  // A shell would split this name at the space and the semicolon and try to run x; the file
  // appears under this exact name only if no shell touches it.
  const fs::path odd = dir / "a b;c $(x)";

  SpawnLauncher launcher;
  std::string why;
  ASSERT_TRUE(launcher.launch({"touch", odd.string()}, why)) << why;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // launch() returns without waiting for touch, so the file is checked only after reap() has
  // brought the count of running children to zero.
  while (launcher.running() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    launcher.reap();
  }
  EXPECT_EQ(launcher.running(), 0u);  // collected: no zombie left behind
  EXPECT_TRUE(fs::exists(odd));       // one argument, as given
}

TEST(SpawnLauncherTest, AMissingProgramIsAFailureWithAReason) {
  SpawnLauncher launcher;
  std::string why;
  // The failure must show in launch() itself, not later as a child that exits with an error.
  EXPECT_FALSE(launcher.launch({"no-such-program-anywhere"}, why));
  EXPECT_NE(why, "");
  // An empty command is refused as well. The reason is not checked here, since `why` may still
  // hold the earlier text.
  EXPECT_FALSE(launcher.launch({}, why));
}

}  // namespace
}  // namespace rt
