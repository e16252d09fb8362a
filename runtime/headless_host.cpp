/*
 * Plays a Runtime on simulated time: waitMs walks the virtual clock from one due timer to the
 * next, and tick adds a frame on top of that. Only settleNetwork measures real time, since
 * requests do not follow the virtual clock.
 */
#include "runtime/headless_host.hpp"

#include <chrono>

#include "runtime/loader.hpp"

namespace rt {

HeadlessHost::HeadlessHost(const Options& o)
    : clock_(o.clockMs, o.localTime.value_or(LocalDateTime{2026, 1, 1, 9, 0, 0})), sound_(clock_) {
  runtime_ = std::make_unique<Runtime>(
      RuntimeBackends{clock_, sound_, app_, o.storeDir, o.contentDir, o.seed});
}

HeadlessHost::~HeadlessHost() { runtime_.reset(); }

void HeadlessHost::waitMs(double ms) {
  const double target = clock_.nowMs() + ms;
  // Step through each due time so that timers see the clock at their own moment.
  while (auto due = runtime_->timers().nextDueMs()) {
    if (*due > target) break;
    // A timer that is already overdue must not turn the clock back: at 100 ms, one due at 90 fires
    // with the clock still at 100.
    clock_.setNow(std::max(clock_.nowMs(), *due));
    runtime_->fireDueTimers();
  }
  clock_.setNow(target);
  runtime_->betweenFrames();
}

void HeadlessHost::tick() {
  waitMs(kTickMs);
  if (runtime_->stage().frameRate() > 0) runtime_->tick();
  runtime_->betweenFrames();
}

bool HeadlessHost::settleNetwork(int maxMs) {
  using namespace std::chrono;
  const auto deadline = steady_clock::now() + milliseconds(maxMs);
  for (;;) {
    runtime_->betweenFrames();
    if (runtime_->http().inFlight() == 0) return true;
    const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
    if (left <= 0) return false;
    runtime_->http().wait(static_cast<int>(std::min<long>(left, 50)));
  }
}

}  // namespace rt
