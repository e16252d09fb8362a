/*
 * Supplies time as milliseconds for measuring and as a civil date for display, and converts both
 * to text. The virtual clock keeps its local start as a count of seconds, adds the whole seconds
 * elapsed and converts the sum back, so month ends and leap years come out of the day arithmetic.
 * The system clock asks the platform for each form separately.
 */
#include "runtime/clock.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace rt {

namespace {

// Days since 1970-01-01 of a proleptic Gregorian date, and back (H. Hinnant's civil algorithms);
// exact for every year, leap years and month lengths included.
long long daysFromCivil(long long y, int m, int d) {
  // Years run from 1 March here, which puts the leap day last; January and February belong to the
  // year before.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted to round down: -1 gives -400 /
  // 400 = -1, and yoe stays within 0..399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // March counts as month 0, and the fraction gives the days before the month: April gives (153 +
  // 2) / 5 = 31.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, long long& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Leap days are taken out before dividing by 365. The last term keeps day 146096, the era's
  // closing 29 February, in year 399 instead of 400.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Undoes the month formula: doy 306 gives 1532 / 153 = 10, hence m = 1 and d = 1, 1 January.
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2);
}

long long toSeconds(const LocalDateTime& t) {
  return daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600LL + t.minute * 60LL +
         t.second;
}

LocalDateTime fromSeconds(long long s) {
  long long days = s / 86400, rest = s % 86400;
  // Before 1970 the remainder can be negative: -1 second becomes day -1 and 86399, or 23:59:59 on
  // 31 December 1969.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  long long y;
  int m, d;
  civilFromDays(days, y, m, d);
  return {static_cast<int>(y), m, d, static_cast<int>(rest / 3600),
          static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60)};
}

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

std::string twoDigits(long long v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%02lld", v);
  return buf;
}

}  // namespace

// ---- VirtualClock ----------------------------------------------------------------------------

VirtualClock::VirtualClock(double startMs, LocalDateTime startLocal)
    : startMs_(std::isfinite(startMs) ? startMs : 0),
      nowMs_(startMs_),
      localStartSeconds_(toSeconds(startLocal)) {}

void VirtualClock::advance(double ms) {
  if (ms > 0 && std::isfinite(ms)) nowMs_ += ms;
}

void VirtualClock::setNow(double ms) {
  // NaN fails the comparison and infinity the second test, so neither can spoil nowMs_.
  if (ms > nowMs_ && std::isfinite(ms)) nowMs_ = ms;
}

void VirtualClock::setLocalStart(LocalDateTime local) { localStartSeconds_ = toSeconds(local); }

LocalDateTime VirtualClock::localTime() const {
  // Counted from startMs_, not from 0: a clock started at 5000 shows its local start at 5000, and
  // one second more from 6000 on.
  const auto elapsed = static_cast<long long>(std::floor((nowMs_ - startMs_) / 1000));
  return fromSeconds(localStartSeconds_ + elapsed);
}

// ---- SystemClock -----------------------------------------------------------------------------

SystemClock::SystemClock() : start_(std::chrono::steady_clock::now()) {}

// The steady clock does not jump when the system time is set, whereas localTime() follows such a
// change.
double SystemClock::nowMs() const {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
      .count();
}

LocalDateTime SystemClock::localTime() const {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // The C library counts tm_year from 1900 and tm_mon from 0.
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

// ---- texts -----------------------------------------------------------------------------------

std::string formatDate(const LocalDateTime& t) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%02d-%02d-%04d", t.day, t.month, t.year);
  return buf;
}

std::string formatTime(const LocalDateTime& t) {
  return twoDigits(t.hour) + ":" + twoDigits(t.minute) + ":" + twoDigits(t.second);
}

std::string formatElapsed(double ms) {
  // Below 0 (and NaN) reads as nothing elapsed; hours run on past 99 rather than wrap.
  constexpr double kMaxSeconds = 1e15;  // keeps the conversion defined
  // For example, 3725900 ms gives 3725 s, shown as 01:02:05.
  const double seconds = ms > 0 ? std::min(std::floor(ms / 1000), kMaxSeconds) : 0;
  const auto s = static_cast<long long>(seconds);
  return twoDigits(s / 3600) + ":" + twoDigits(s / 60 % 60) + ":" + twoDigits(s % 60);
}

std::optional<LocalDateTime> parseLocalDateTime(std::string_view text) {
  // Fixed layout: digits everywhere except the separators at these positions.
  static constexpr std::string_view kLayout = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != kLayout.size()) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    // Once this loop passes, num() can subtract '0' without checking its characters.
    if (kLayout[i] == 'd' ? !digit : text[i] != kLayout[i]) return std::nullopt;
  }
  const auto num = [&](std::size_t at, std::size_t len) {
    int v = 0;
    for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  LocalDateTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
  // The month is tested before the day because daysInMonth indexes its table with it.
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59)
    return std::nullopt;
  return t;
}

}  // namespace rt
