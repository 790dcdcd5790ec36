// The program's pseudo-random generator: the same start state in every run, a
// reseed from the clock, and single-precision draws in [0, 1).
#pragma once

#include <cstdint>

namespace platebreak {

class RandomSource {
 public:
  static constexpr std::uint64_t kStartState = 0x2545F4914F6CDD1DULL;

  // A draw is a multiple of 2^-24, so it converts to float exactly and the
  // largest one, 1 - 2^-24, stays below 1.
  float next();
  void reseed(std::uint64_t seed) { state_ = seed; }
  // Mixes the wall clock and a monotonic clock, so two reseeds within one
  // clock tick still differ.
  void reseedFromClock();

 private:
  std::uint64_t state_ = kStartState;
  std::uint64_t reseeds_ = 0;
};

}  // namespace platebreak
