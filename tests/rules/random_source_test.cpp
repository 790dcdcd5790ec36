/*
 * Checks that the generator's draws stay below one and spread evenly, that a new generator always
 * starts in the same state, and that a clock reseed leaves that state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "random_source.h"

namespace platebreak {
namespace {

TEST(RandomSource, DrawsStayInTheHalfOpenUnitIntervalAndSpreadOverIt) {
  RandomSource generator;
  float lowest = 1, highest = 0;
  std::array<int, 7> columns{};
  for (int n = 0; n < 70000; ++n) {
    const float u = generator.next();
    ASSERT_GE(u, 0.0f);
    // A draw of exactly 1 would index an eighth column below, so the test stops here first.
    ASSERT_LT(u, 1.0f);
    lowest = std::min(lowest, u);
    highest = std::max(highest, u);
    ++columns[static_cast<std::size_t>(std::floor(7.0f * u))];
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  // Each column expects 70000 / 7 draws, and 500 is more than five standard deviations of about
  // 93.
  for (int c : columns) EXPECT_NEAR(c, 10000, 500);
}

TEST(RandomSource, StartsInTheSameStateAndReseedsAwayFromIt) {
  RandomSource a, b;
  for (int n = 0; n < 16; ++n) EXPECT_EQ(a.next(), b.next());
  RandomSource c;
  c.reseedFromClock();
  RandomSource d;
  int same = 0;
  for (int n = 0; n < 16; ++n) same += (c.next() == d.next());
  // A few chance matches among the sixteen draws are tolerated.
  EXPECT_LT(same, 4);
}

TEST(RandomSource, ReseedsInQuickSuccessionDiffer) {
  RandomSource a;
  a.reseedFromClock();
  const float first = a.next();
  a.reseedFromClock();
  EXPECT_NE(first, a.next());
}

}  // namespace
}  // namespace platebreak
