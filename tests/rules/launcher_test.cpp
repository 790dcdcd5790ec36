/*
 * Drives the launch timer with chosen random draws and checks which plate starts to fall. A draw u
 * in [0, 1) selects column floor(7u), so columns 0 to 6 can be picked and column 7 cannot. An
 * event launches at most one plate, and launching stops for good at thirty per game.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace platebreak::testing {
namespace {

class LauncherTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    load();
    // Loading has already drawn the eight plate speeds, so the count is cleared to leave only the
    // draws made by launches.
    platform.drawCount = 0;
  }
  void launchWith(float u) {
    platform.draws.push_back(u);
    form.Timer1_Timer();
  }
  int fallingCount() const {
    int n = 0;
    // The flags are 0 or 1, so their sum is the number of plates in the air.
    for (auto f : form.falling) n += f;
    return n;
  }
};

// The cases sit around the column borders: 0.1428571 times 7 stays just under 1 and gives column
// 0, a millionth above a seventh gives column 1, and 0.5 gives 3.5 and so column 3.
TEST_F(LauncherTest, TheDrawPicksTheColumn) {
  struct Case {
    const char* name;
    float u;
    int column;
  };
  const Case cases[] = {
      {"zero", 0.0f, 0},
      {"just below a seventh", 0.1428571f, 0},
      {"a seventh", 1.0f / 7.0f + 1e-6f, 1},
      {"middle", 0.5f, 3},
      {"largest below one", kLargestDraw, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.falling = {};
    form.launched = 0;
    launchWith(c.u);
    for (int i = 0; i < kPlates; ++i) EXPECT_EQ(form.falling[i], i == c.column ? 1 : 0) << i;
    EXPECT_EQ(form.launched, 1);
  }
  // Each launch reseeded from the clock before its draw.
  EXPECT_EQ(platform.reseedCount, 5);
}

// The second draw hits plate 3 while it is still falling, so the event is spent: the draw is used
// up and launched stays at 1.
TEST_F(LauncherTest, ADrawOfAFallingPlateLaunchesNothing) {
  launchWith(0.5f);
  launchWith(0.5f);
  EXPECT_EQ(form.launched, 1);
  EXPECT_EQ(fallingCount(), 1);
  EXPECT_EQ(platform.drawCount, 2);  // no second draw within one event
}

TEST_F(LauncherTest, LaunchesWhileFewerThanThirtyHaveGone) {
  form.launched = 29;
  launchWith(0.0f);
  EXPECT_EQ(form.launched, 30);
  EXPECT_EQ(form.falling[0], 1);

  // Once thirty have gone, the limit is tested before the generator is touched, so a hundred
  // further events neither reseed nor draw.
  const int reseeds = platform.reseedCount;
  const int draws = platform.drawCount;
  for (int n = 0; n < 100; ++n) form.Timer1_Timer();
  EXPECT_EQ(form.launched, 30);
  EXPECT_EQ(fallingCount(), 1);
  EXPECT_EQ(platform.reseedCount, reseeds);
  EXPECT_EQ(platform.drawCount, draws);
}

TEST_F(LauncherTest, ALaunchKeepsThePlatesPlacePictureAndHits) {
  form.Image1[2].picture = Picture::Crack1;
  form.hits[2] = 1;
  launchWith(2.5f / 7.0f);
  EXPECT_EQ(form.falling[2], 1);
  EXPECT_EQ(form.Image1[2].Top, -1000.0f);
  EXPECT_EQ(form.Image1[2].picture, Picture::Crack1);
  EXPECT_EQ(form.hits[2], 1);
}

TEST_F(LauncherTest, AGameLaunchesExactlyThirtyAndNeverColumnSeven) {
  platform.fallback = kLargestDraw;
  int events = 0;
  for (int t = 0; t < 2000 && form.remaining > 0; ++t) {
    if (t % 10 == 0) {  // 500 ms of 50 ms ticks
      const int before = form.launched;
      // With t a multiple of 10 the draws are multiples of 0.01 in scattered order, 0, 0.19, 0.38,
      // 0.57 and so on, which spreads the launches over the seven columns.
      platform.draws.push_back(static_cast<float>((t * 7919) % 1000) / 1000.0f);
      form.Timer1_Timer();
      EXPECT_LE(form.launched - before, 1);
      ++events;
    }
    form.Timer2_Timer();
    ASSERT_EQ(form.falling[7], 0);
  }
  EXPECT_EQ(form.remaining, 0);
  EXPECT_EQ(form.launched, 30);
  EXPECT_GE(events, 30);
}

}  // namespace
}  // namespace platebreak::testing
