#pragma once
#include <filesystem>
#include <memory>
#include <optional>

#include "runtime/clock.hpp"
#include "runtime/runtime.hpp"
#include "runtime/services.hpp"
#include "runtime/sound.hpp"

namespace rt {

// A run without a window: a virtual clock, recording backends for sound and the application
// services, and time that moves only when told. Used by the test driver and the tests.
class HeadlessHost {
 public:
  static constexpr double kTickMs = 1000.0 / 24.0;

  struct Options {
    std::filesystem::path storeDir;
    std::filesystem::path contentDir;
    std::uint64_t seed = 1;
    double clockMs = 0;
    std::optional<LocalDateTime> localTime;
  };

  explicit HeadlessHost(const Options& options);
  ~HeadlessHost();

  Runtime& runtime() { return *runtime_; }
  VirtualClock& clock() { return clock_; }
  RecordingSoundBackend& sound() { return sound_; }
  RecordingAppBackend& app() { return app_; }

  // Moves the clock by one frame's time, firing due timers in time order (also those started
  // meanwhile), then plays one frame unless the frame rate is 0; loads and sound completions
  // are handled after it.
  void tick();
  // Moves the clock, firing due timers in time order.
  void waitMs(double ms);
  // Waits in real time until no request is in flight, delivering outcomes between frames.
  // False if requests are still in flight after maxMs.
  bool settleNetwork(int maxMs);

 private:
  VirtualClock clock_;
  RecordingSoundBackend sound_;
  RecordingAppBackend app_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace rt
