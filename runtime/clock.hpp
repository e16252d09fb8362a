#pragma once
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// A civil date and 24-hour time: month and day from 1, hour 0..23, minute and second 0..59.
struct LocalDateTime {
  int year, month, day, hour, minute, second;
  friend bool operator==(const LocalDateTime&, const LocalDateTime&) = default;
};

// The one time source of a run: milliseconds since the application started, and the local
// date and time.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual double nowMs() const = 0;  // monotonic
  virtual LocalDateTime localTime() const = 0;
};

// Time that moves only when told to, for tests and the headless driver. Local time is pure
// calendar arithmetic (no time zone, no daylight saving): the local start plus the whole seconds
// elapsed since the clock's start.
class VirtualClock final : public Clock {
 public:
  explicit VirtualClock(double startMs = 0, LocalDateTime startLocal = {2026, 1, 1, 9, 0, 0});
  void advance(double ms);                  // ms >= 0; anything else is ignored
  void setNow(double ms);                   // never goes backwards
  void setLocalStart(LocalDateTime local);  // the local time at the clock's start
  double nowMs() const override { return nowMs_; }
  LocalDateTime localTime() const override;

 private:
  double startMs_;
  double nowMs_;
  long long localStartSeconds_;  // seconds since 1970-01-01T00:00:00 of the local start
};

// The real clock: a steady clock counted from construction, and the system's local time.
class SystemClock final : public Clock {
 public:
  SystemClock();
  double nowMs() const override;
  LocalDateTime localTime() const override;

 private:
  std::chrono::steady_clock::time_point start_;
};

std::string formatDate(const LocalDateTime& t);  // DD-MM-YYYY
std::string formatTime(const LocalDateTime& t);  // HH:MM:SS
std::string formatElapsed(double ms);            // HH:MM:SS of the whole seconds in ms (>= 0)
// "YYYY-MM-DDTHH:MM:SS", exactly; nothing for a malformed text or an impossible date or time.
std::optional<LocalDateTime> parseLocalDateTime(std::string_view text);

}  // namespace rt
