/*
 * Keeps one 64-bit state that each draw advances by a fixed step and then scrambles in a copy,
 * while a reseed replaces it outright.
 */
#include "random_source.h"

#include <chrono>

namespace platebreak {

float RandomSource::next() {
  // splitmix64: every state gives a well-mixed output.
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  const auto top24 = static_cast<std::uint32_t>(z >> 40);
  return static_cast<float>(top24) * (1.0f / 16777216.0f);
}

void RandomSource::reseedFromClock() {
  const auto wall = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  const auto mono = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  ++reseeds_;
  // The multiplier is odd, so different counts give different products modulo 2^64.
  state_ = wall ^ (mono << 17) ^ (reseeds_ * 0xD1B54A32D192ED03ULL);
}

}  // namespace platebreak
