/*
 * Pins how clock time turns into calendar time and text. The virtual clock tests drive time by
 * hand through advance and setNow, then compare localTime with dates worked out beforehand, so
 * month, leap year and year carries are exact. The system clock can only be checked for order and
 * plausible ranges. The remaining tests cover the text forms, where formatting is checked field by
 * field and parsing must reject whatever is not a real date in one fixed layout.
 */
#include "runtime/clock.hpp"

#include <gtest/gtest.h>

namespace rt {
namespace {

// One row of the calendar table: expected is start plus the whole seconds in elapsedMs, so 1500 ms
// counts as one second.
struct LocalCase {
  const char* what;
  LocalDateTime start;
  double elapsedMs;
  LocalDateTime expected;
};

TEST(VirtualClock, LocalTimeIsStartPlusWholeSecondsElapsed) {
  const LocalCase cases[] = {
      {"under a second shows no change", {2026, 3, 5, 9, 5, 3}, 999, {2026, 3, 5, 9, 5, 3}},
      {"end of a 31-day month", {2026, 1, 31, 23, 59, 59}, 1000, {2026, 2, 1, 0, 0, 0}},
      {"end of a 30-day month", {2026, 4, 30, 23, 0, 0}, 3600e3, {2026, 5, 1, 0, 0, 0}},
      {"February of a common year", {2027, 2, 28, 12, 0, 0}, 86400e3, {2027, 3, 1, 12, 0, 0}},
      {"February of a leap year", {2028, 2, 28, 12, 0, 0}, 86400e3, {2028, 2, 29, 12, 0, 0}},
      {"century that is not a leap year", {2100, 2, 28, 0, 0, 0}, 86400e3, {2100, 3, 1, 0, 0, 0}},
      {"end of the year", {2026, 12, 31, 23, 59, 59}, 1500, {2027, 1, 1, 0, 0, 0}},
      {"a whole leap year", {2028, 1, 1, 0, 0, 0}, 366 * 86400e3, {2029, 1, 1, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Starting at 0 makes nowMs equal the elapsed time, which keeps its milliseconds even though
    // localTime drops them.
    VirtualClock clock(0, c.start);
    clock.advance(c.elapsedMs);
    EXPECT_EQ(clock.localTime(), c.expected);
    EXPECT_EQ(clock.nowMs(), c.elapsedMs);
  }
}

TEST(VirtualClock, NeverGoesBackwards) {
  VirtualClock clock(500);
  EXPECT_EQ(clock.nowMs(), 500);
  clock.setNow(2000);
  clock.setNow(1000);
  // Both the earlier setNow and the negative step are ignored, so the clock stays at 2000 instead
  // of falling to 1000 or 1700.
  clock.advance(-300);
  EXPECT_EQ(clock.nowMs(), 2000);
  clock.advance(250);
  EXPECT_EQ(clock.nowMs(), 2250);
}

TEST(VirtualClock, LocalStartIsTheLocalTimeAtTheClocksStart) {
  VirtualClock clock(1000, {2026, 1, 1, 0, 0, 0});
  EXPECT_EQ(clock.localTime(), (LocalDateTime{2026, 1, 1, 0, 0, 0}));
  clock.setNow(6500);
  // The new local start applies to the clock's start at 1000, not to the present 6500. The 5500 ms
  // between them give 5 whole seconds, and 23:59:58 plus 5 is 00:00:03 in the next year.
  clock.setLocalStart({2026, 12, 31, 23, 59, 58});
  EXPECT_EQ(clock.localTime(), (LocalDateTime{2027, 1, 1, 0, 0, 3}));
}

TEST(SystemClock, CountsFromConstructionAndGivesAPlausibleLocalTime) {
  SystemClock clock;
  const double a = clock.nowMs();
  const double b = clock.nowMs();
  EXPECT_GE(a, 0);
  // Two readings in a row may be equal, so only a step backwards fails.
  EXPECT_GE(b, a);
  const LocalDateTime t = clock.localTime();
  EXPECT_GE(t.year, 2000);
  EXPECT_TRUE(t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31);
  EXPECT_TRUE(t.hour >= 0 && t.hour <= 23 && t.minute >= 0 && t.minute <= 59);
}

TEST(TimeTexts, DateAndTimeUseTwoDigitsAndAFourDigitYear) {
  EXPECT_EQ(formatDate({2026, 3, 5, 9, 5, 3}), "05-03-2026");
  EXPECT_EQ(formatTime({2026, 3, 5, 9, 5, 3}), "09:05:03");
  EXPECT_EQ(formatDate({2026, 12, 31, 23, 59, 59}), "31-12-2026");
  EXPECT_EQ(formatTime({2026, 12, 31, 23, 59, 59}), "23:59:59");
  EXPECT_EQ(formatTime({2026, 1, 1, 0, 0, 0}), "00:00:00");
}

TEST(TimeTexts, ElapsedCountsWholeSeconds) {
  // Hours run past 24 and may take three digits: 360'000'000 ms is 100 hours. Negative time shows
  // as zero.
  const std::pair<double, const char*> cases[] = {
      {0, "00:00:00"},           {999.9, "00:00:00"},   {1000, "00:00:01"},
      {61'000, "00:01:01"},      {3'599'999, "00:59:59"}, {3'600'000, "01:00:00"},
      {360'000'000, "100:00:00"}, {-5000, "00:00:00"},
  };
  for (const auto& [ms, text] : cases) EXPECT_EQ(formatElapsed(ms), text) << ms;
}

TEST(TimeTexts, ParsesOnlyRealDatesInTheExactLayout) {
  EXPECT_EQ(parseLocalDateTime("2026-03-05T09:05:03"), (LocalDateTime{2026, 3, 5, 9, 5, 3}));
  EXPECT_EQ(parseLocalDateTime("2028-02-29T23:59:59"), (LocalDateTime{2028, 2, 29, 23, 59, 59}));
  // Beyond wrong layouts, these include days their month lacks, such as 29 February 2027, fields
  // one past their range, and a sign where a digit belongs.
  for (const char* bad : {"", "2026-03-05", "2026-3-05T09:05:03", "2026-03-05 09:05:03",
                          "2026-03-05T09:05:03Z", "2026-13-01T00:00:00", "2026-00-01T00:00:00",
                          "2027-02-29T00:00:00", "2026-04-31T00:00:00", "2026-01-00T00:00:00",
                          "2026-01-01T24:00:00", "2026-01-01T00:60:00", "2026-01-01T00:00:60",
                          "2026-01-01T0a:00:00", "+026-01-01T00:00:00"})
    EXPECT_FALSE(parseLocalDateTime(bad)) << bad;
}

}  // namespace
}  // namespace rt
