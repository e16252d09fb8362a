#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>

#include "runtime/clock.hpp"
#include "runtime/owner.hpp"

namespace rt {

using TimerId = std::uint64_t;  // 0 is never a timer

// One-shot and repeating timers on the run's clock. Nothing fires by itself: the event loop
// calls fireNext() between frames until it returns false.
class Timers {
 public:
  explicit Timers(const Clock& clock);

  TimerId after(OwnerId owner, double delayMs, std::function<void()> fn);     // one-shot
  TimerId every(OwnerId owner, double intervalMs, std::function<void()> fn);  // repeating
  void cancel(TimerId id);
  bool active(TimerId id) const;
  void releaseOwner(OwnerId owner);  // cancels every timer of that owner

  // Fires the earliest timer due at or before the clock's now (ties: creation order) and returns
  // true; false when none is due. Timers started by a callback that are already due fire in the
  // same loop, in time order. A repeating timer's next due time is its previous due time +
  // interval (no drift); an interval below 1 ms counts as 1 ms. A callback may cancel itself or
  // others, start timers or release owners.
  bool fireNext();
  std::optional<double> nextDueMs() const;

 private:
  struct Timer {
    OwnerId owner;
    double dueMs;
    double intervalMs;  // 0: one-shot
    std::shared_ptr<std::function<void()>> fn;  // shared so that a running callback outlives cancel
  };
  TimerId start(OwnerId owner, double dueMs, double intervalMs, std::function<void()> fn);

  const Clock& clock_;
  TimerId nextId_ = 1;
  std::map<TimerId, Timer> timers_;
  std::set<std::pair<double, TimerId>> queue_;  // (due, id): ids grow, so ties keep creation order
};

}  // namespace rt
