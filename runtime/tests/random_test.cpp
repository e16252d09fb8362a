/*
 * Pins the behaviour of Random: a seeded sequence that repeats exactly, preceded by any values a
 * test has queued. next() and below() draw from the same source, so queued values steer both.
 */
#include "runtime/random.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace rt {
namespace {

std::vector<double> draws(Random& r, int n) {
  std::vector<double> out;
  for (int i = 0; i < n; ++i) out.push_back(r.next());
  return out;
}

TEST(Random, SameSeedSameSequenceOnEveryMachine) {
  Random a(2026), b(2026), other(2027);
  const auto seq = draws(a, 50);
  EXPECT_EQ(seq, draws(b, 50));
  EXPECT_NE(seq, draws(other, 50));
  // Pinned values: the generator and its mapping to [0,1) are fully specified, so a change
  // here means recorded scripts would replay differently.
  Random pinned(1);
  EXPECT_DOUBLE_EQ(pinned.next(), 0.13387664401253263);
  EXPECT_DOUBLE_EQ(pinned.next(), 0.13640703636619722);
  // below() takes the third draw of the pinned sequence, so this also fixes how a draw becomes an
  // integer.
  EXPECT_EQ(pinned.below(1000), 451);
}

TEST(Random, QueuedValuesComeFirstThenTheSeededSequenceFromItsStart) {
  Random r(7), fresh(7);
  r.queue({0.25, 0.5});
  // A second queue() call appends to what is waiting instead of replacing it.
  r.queue({0.75});
  EXPECT_EQ(draws(r, 3), (std::vector<double>{0.25, 0.5, 0.75}));
  EXPECT_EQ(draws(r, 5), draws(fresh, 5));
}

TEST(Random, ValuesStayInRangeAndBelowCoversEveryResult) {
  Random r(99);
  std::set<int> seen;
  for (int i = 0; i < 5000; ++i) {
    const double v = r.next();
    ASSERT_TRUE(v >= 0 && v < 1) << v;
    const int k = r.below(6);
    ASSERT_TRUE(k >= 0 && k < 6) << k;
    seen.insert(k);
  }
  EXPECT_EQ(seen.size(), 6u);
}

TEST(Random, QueuedValuesOutsideTheRangeAreClamped) {
  Random r(1);
  // One value is used per draw: 1.0 is pulled just under 1, so below(10) gives 9 and not 10. 7.5
  // ends below 1 too, while -0.5 and NaN both become 0.
  r.queue({1.0, 7.5, -0.5, std::nan("")});
  EXPECT_EQ(r.below(10), 9);
  EXPECT_LT(r.next(), 1.0);
  EXPECT_EQ(r.next(), 0.0);
  EXPECT_EQ(r.next(), 0.0);
}

TEST(Random, BelowOfNothingIsZero) {
  Random r(1);
  EXPECT_EQ(r.below(0), 0);
  EXPECT_EQ(r.below(-4), 0);
}

TEST(Random, ReseedRestartsTheGeneratorAndKeepsTheQueue) {
  Random r(5), fresh(42);
  draws(r, 10);
  // Queued before the reseed, so it must survive it and come out ahead of the first value of seed
  // 42.
  r.queue({0.125});
  r.reseed(42);
  EXPECT_EQ(r.next(), 0.125);
  EXPECT_EQ(draws(r, 5), draws(fresh, 5));
}

}  // namespace
}  // namespace rt
