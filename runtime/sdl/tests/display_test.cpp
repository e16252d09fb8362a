// The window host on a real X server with no window manager (a virtual display it starts itself):
// what the display really shows and where a real pointer lands, not what SDL reports.
#include <gtest/gtest.h>

#include "testsupport/temp_dir.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "runtime/clip.hpp"
#include "runtime/sdl/window_host.hpp"
#include "runtime/stage.hpp"

#include <SDL_syswm.h>  // Xlib, after the rest: its macros would clash
#include <X11/Xutil.h>

namespace rt {
namespace {

namespace fs = std::filesystem;

bool onPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((fs::path(dir) / program).c_str(), X_OK) == 0) return true;
  return false;
}

// Xvfb on a display number it picks itself, 1280 x 800, nothing else on it; stopped with the
// object. error() says why it did not start.
class VirtualDisplay {
 public:
  explicit VirtualDisplay(const fs::path& log) : log_(log) {
    int fds[2];
    if (pipe(fds) != 0) {
      error_ = "no pipe";
      return;
    }
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      if (freopen(log.c_str(), "w", stderr) == nullptr) _exit(126);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x800x24", "-nolisten",
             "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    // Xvfb writes its display number once it takes connections.
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c;
    while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) error_ = "Xvfb did not start: " + logText();
    name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  const std::string& error() const { return error_; }
  const std::string& name() const { return name_; }

 private:
  std::string logText() const {
    std::ifstream in(log_);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path log_;
  pid_t pid_ = -1;
  std::string name_, error_;
};

// The X server's fake pointer (XTEST), from the library that ./dev installs; no headers needed.
struct FakePointer {
  using Motion = int (*)(Display*, int screen, int x, int y, unsigned long delay);
  using Button = int (*)(Display*, unsigned button, Bool press, unsigned long delay);
  void* library = dlopen("libXtst.so.6", RTLD_NOW);
  Motion motion = library ? reinterpret_cast<Motion>(dlsym(library, "XTestFakeMotionEvent")) : nullptr;
  Button button = library ? reinterpret_cast<Button>(dlsym(library, "XTestFakeButtonEvent")) : nullptr;
  ~FakePointer() {
    if (library) dlclose(library);
  }
};

constexpr std::uint32_t kBackdrop = 0x3366CC, kTarget = 0xCC3333;

class NoWindowManagerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!onPath("Xvfb")) return;
    dir_ = new testsupport::TempDir("sdl-display");
    display_ = new VirtualDisplay(*dir_ / "xvfb.log");
    setenv("DISPLAY", display_->name().c_str(), 1);
    unsetenv("WAYLAND_DISPLAY");
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  static void TearDownTestSuite() {
    delete display_;
    delete dir_;
    display_ = nullptr;
    dir_ = nullptr;
  }

  void SetUp() override {
    if (!display_) GTEST_SKIP() << "Xvfb is missing (Debian package xvfb; ./dev installs it)";
    ASSERT_EQ(display_->error(), "");
    ASSERT_TRUE(pointer_.motion && pointer_.button) << "libXtst.so.6 is missing: " << dlerror();
    x_ = XOpenDisplay(display_->name().c_str());
    ASSERT_NE(x_, nullptr);
    host_ = std::make_unique<WindowHost>(WindowHost::Paths{*dir_ / "stores", dir_->path()});
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    ASSERT_TRUE(SDL_GetWindowWMInfo(host_->window(), &info)) << SDL_GetError();
    ASSERT_EQ(info.subsystem, SDL_SYSWM_X11);
    window_ = info.info.x11.window;
  }
  void TearDown() override {
    host_.reset();
    if (x_) XCloseDisplay(x_);
  }

  Runtime& runtime() { return host_->runtime(); }

  std::shared_ptr<Clip> boxAt(double x, double y, double w, double h, std::uint32_t colour) {
    auto clip = make<Clip>();
    clip->x = x;
    clip->y = y;
    clip->graphics().beginFill(colour);
    clip->graphics().drawRect(0, 0, w, h);
    runtime().stage().addChild(clip);
    return clip;
  }

  // The window's size as the X server has it.
  std::pair<int, int> realSize() {
    XWindowAttributes a;
    if (!XGetWindowAttributes(x_, window_, &a)) return {0, 0};
    return {a.width, a.height};
  }
  // What the display shows at a point of the window.
  std::uint32_t shownAt(int x, int y) {
    XImage* image = XGetImage(x_, window_, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return 0xDEADBEEF;
    const auto pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFF;
    XDestroyImage(image);
    return pixel;
  }
  // A press and release of the real pointer at a point of the window.
  void clickAt(int x, int y) {
    int screenX = 0, screenY = 0;
    ::Window child;
    XTranslateCoordinates(x_, window_, DefaultRootWindow(x_), x, y, &screenX, &screenY, &child);
    pointer_.motion(x_, -1, screenX, screenY, 0);
    pointer_.button(x_, 1, True, 0);
    pointer_.button(x_, 1, False, 0);
    XFlush(x_);
  }

  inline static testsupport::TempDir* dir_ = nullptr;
  inline static VirtualDisplay* display_ = nullptr;
  FakePointer pointer_;
  Display* x_ = nullptr;
  ::Window window_ = 0;
  std::unique_ptr<WindowHost> host_;
};

// With no window manager SDL takes the request, reports the display's size and leaves the window
// as it is: full screen is given up, and the window must stay whole and true to the pointer.
TEST_F(NoWindowManagerTest, FullScreenOnAndOffAlwaysComesBackToTheWholeWindow) {
  boxAt(0, 0, Stage::kWidth, Stage::kHeight, kBackdrop);
  auto target = boxAt(900, 490, 60, 50, kTarget);  // at the bottom right, where a cut shows first
  int clicks = 0;
  Point at;
  target->listen(*target, EventType::Click, "k", [&](Event& e) {
    ++clicks;
    at = {e.stageX, e.stageY};
  });
  const Letterbox wholeWindow = Letterbox::fit(980, 560, Stage::kWidth, Stage::kHeight);
  const auto picture = [&] {
    return shownAt(0, 0) == kBackdrop && shownAt(979, 559) == kBackdrop &&
           shownAt(979, 0) == kBackdrop && shownAt(0, 559) == kBackdrop &&
           shownAt(490, 280) == kBackdrop && shownAt(930, 515) == kTarget;
  };
  const auto settled = [&] {
    return !runtime().settings().fullScreen() && realSize() == std::pair{980, 560} &&
           host_->letterbox() == wholeWindow && picture();
  };
  ASSERT_TRUE(host_->runFor(3000, settled));

  // Each round asks for full screen; every other one turns it off again while the request waits
  // to be granted, as a second press soon after the first does.
  for (int round = 1; round <= 6; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    runtime().settings().setFullScreen(true);
    if (round % 2 == 0) {
      host_->runFor(150);
      runtime().settings().setFullScreen(false);
    }
    // Time enough for a window manager to grant it, and then to give it up.
    host_->runFor(3000, settled);
    host_->runFor(200);  // and it stays so
    EXPECT_FALSE(runtime().settings().fullScreen());
    EXPECT_EQ(realSize(), (std::pair{980, 560}));
    EXPECT_EQ(SDL_GetWindowFlags(host_->window()) & SDL_WINDOW_FULLSCREEN, 0u);
    EXPECT_EQ(host_->letterbox(), wholeWindow);
    EXPECT_DOUBLE_EQ(host_->letterbox().scale, 1);
    EXPECT_TRUE(picture()) << std::hex << "corners " << shownAt(0, 0) << " " << shownAt(979, 559)
                           << ", target " << shownAt(930, 515);

    const int before = clicks;
    clickAt(930, 515);
    EXPECT_TRUE(host_->runFor(2000, [&] { return clicks > before; }));
    EXPECT_DOUBLE_EQ(at.x, 930);
    EXPECT_DOUBLE_EQ(at.y, 515);
    if (HasFailure()) break;
  }
}

}  // namespace
}  // namespace rt
