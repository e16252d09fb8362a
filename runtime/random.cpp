#include "runtime/random.hpp"

#include <cmath>

namespace rt {

namespace {
constexpr double kBelowOne = 0x1.fffffffffffffp-1;  // the largest double below 1
}

Random::Random(std::uint64_t seed) : engine_(seed) {}

double Random::next() {
  if (!queued_.empty()) {
    const double v = queued_.front();
    queued_.pop_front();
    return v;
  }
  // The top 53 bits as a fraction: every value is a multiple of 2^-53 in [0,1), the same on
  // every machine (the standard distributions are not).
  return static_cast<double>(engine_() >> 11) * 0x1.0p-53;
}

void Random::queue(std::vector<double> values) {
  for (double v : values) {
    if (!(v >= 0)) v = 0;  // NaN and negatives
    if (v > kBelowOne) v = kBelowOne;
    queued_.push_back(v);
  }
}

int Random::below(int n) {
  if (n <= 0) return 0;
  const int k = static_cast<int>(std::floor(next() * n));
  return k < n ? k : n - 1;  // guards the rounding of values just below 1
}

void Random::reseed(std::uint64_t seed) { engine_.seed(seed); }

}  // namespace rt
