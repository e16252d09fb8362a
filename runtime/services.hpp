#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/owner.hpp"

namespace rt {

enum class Cursor { Auto, Hand, Button };
enum class RenderQuality { Low, Medium, High, Best };

// Settings of the stage that the window host applies: render quality, full screen and the
// pointer's look, and the resize notification it sends back.
class StageSettings {
 public:
  RenderQuality quality() const { return quality_; }  // starts High
  void setQuality(RenderQuality quality);
  // Starts false. The window host puts it back when the window does not take the change: full
  // screen that nothing grants (as with no window manager), or a change SDL refuses.
  bool fullScreen() const { return fullScreen_; }
  void setFullScreen(bool on);
  Cursor cursor() const { return cursor_; }  // starts Auto
  void setCursor(Cursor cursor);

  // One listener per (owner, key): adding it again replaces its function and keeps its place.
  void onResize(OwnerId owner, std::string key, std::function<void(int w, int h)> fn);
  void offResize(OwnerId owner, const std::string& key);
  void releaseOwner(OwnerId owner);
  // Calls the listeners in the order they were added. A listener may add or remove listeners:
  // removed ones are not called any more, added ones only from the next notification.
  void notifyResize(int w, int h);

  std::function<void()> changed;  // set by the window host; called after a setter changes a value

 private:
  struct Listener {
    std::uint64_t seq;
    OwnerId owner;
    std::string key;
    std::function<void(int, int)> fn;
  };
  void announce();

  RenderQuality quality_ = RenderQuality::High;
  bool fullScreen_ = false;
  Cursor cursor_ = Cursor::Auto;
  std::vector<Listener> listeners_;
  std::uint64_t nextSeq_ = 1;
};

// What the operating system does for the application: quit, and show a page in the browser.
class AppBackend {
 public:
  virtual ~AppBackend() = default;
  virtual void exit() = 0;
  // False when no browser could be started for it.
  virtual bool openUrl(const std::string& url) = 0;
};

class RecordingAppBackend final : public AppBackend {
 public:
  bool exited = false;
  bool noBrowser = false;  // as on a machine where no browser can be started
  std::vector<std::string> opened;
  void exit() override { exited = true; }
  bool openUrl(const std::string& url) override {
    if (noBrowser) return false;
    opened.push_back(url);
    return true;
  }
};

class AppServices {
 public:
  explicit AppServices(AppBackend& backend);
  void exit();
  // Opens an absolute http or https URL in the system browser; anything else is refused
  // (nothing opened). Query parameters allowed.
  enum class Opened { Yes, Refused, NoBrowser };
  Opened openUrl(const std::string& url);

 private:
  AppBackend& backend_;
};

// Whether a text is an absolute http(s) URL with a host and no blank or control character: the
// only kind of address handed to the system browser.
bool isWebUrl(const std::string& url);

}  // namespace rt
