#pragma once
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace rt {

// The run's random numbers: reproducible from a seed on every machine, and scriptable by
// queueing the exact values that the next draws return.
class Random {
 public:
  explicit Random(std::uint64_t seed);
  double next();                         // [0,1); queued values first, then the seeded generator
  void queue(std::vector<double> values);  // each is clamped into [0,1)
  int below(int n);                      // floor(next() * n) for n > 0; 0 otherwise
  void reseed(std::uint64_t seed);       // restarts the generator; queued values stay first

 private:
  std::mt19937_64 engine_;
  std::deque<double> queued_;
};

}  // namespace rt
