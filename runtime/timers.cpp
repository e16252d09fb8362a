#include "runtime/timers.hpp"

namespace rt {

namespace {
constexpr double kMinIntervalMs = 1;
}

Timers::Timers(const Clock& clock) : clock_(clock) {}

TimerId Timers::after(OwnerId owner, double delayMs, std::function<void()> fn) {
  // A negative or NaN delay means "as soon as possible".
  const double delay = delayMs > 0 ? delayMs : 0;
  return start(owner, clock_.nowMs() + delay, 0, std::move(fn));
}

TimerId Timers::every(OwnerId owner, double intervalMs, std::function<void()> fn) {
  // Also keeps a zero, negative or NaN interval from firing without end at one instant.
  const double interval = intervalMs >= kMinIntervalMs ? intervalMs : kMinIntervalMs;
  return start(owner, clock_.nowMs() + interval, interval, std::move(fn));
}

TimerId Timers::start(OwnerId owner, double dueMs, double intervalMs, std::function<void()> fn) {
  const TimerId id = nextId_++;
  timers_.emplace(id, Timer{owner, dueMs, intervalMs,
                            std::make_shared<std::function<void()>>(std::move(fn))});
  queue_.emplace(dueMs, id);
  return id;
}

void Timers::cancel(TimerId id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;
  queue_.erase({it->second.dueMs, id});
  timers_.erase(it);
}

bool Timers::active(TimerId id) const { return timers_.count(id) != 0; }

void Timers::releaseOwner(OwnerId owner) {
  for (auto it = timers_.begin(); it != timers_.end();) {
    if (it->second.owner == owner) {
      queue_.erase({it->second.dueMs, it->first});
      it = timers_.erase(it);
    } else {
      ++it;
    }
  }
}

bool Timers::fireNext() {
  if (queue_.empty()) return false;
  const auto [due, id] = *queue_.begin();
  if (due > clock_.nowMs()) return false;
  queue_.erase(queue_.begin());
  auto it = timers_.find(id);
  auto fn = it->second.fn;
  // Settle the timer before its callback runs, so that the callback sees it either gone
  // (one-shot) or already rescheduled (repeating) and may cancel it.
  if (it->second.intervalMs > 0) {
    it->second.dueMs = due + it->second.intervalMs;
    queue_.emplace(it->second.dueMs, id);
  } else {
    timers_.erase(it);
  }
  if (*fn) (*fn)();
  return true;
}

std::optional<double> Timers::nextDueMs() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first;
}

}  // namespace rt
