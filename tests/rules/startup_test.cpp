/*
 * Checks the state the form has after loading, how the plate speeds are drawn, and what gamestart
 * resets between games. Speeds come from eight draws at load time as floor(130u + 100), which
 * gives whole numbers from 100 to 229. They are not drawn again by gamestart, which restores only
 * the plate heights, the remaining count, the score and the launch count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "game_fixture.h"
#include "random_source.h"

namespace platebreak::testing {
namespace {

using StartupTest = GameFixture;

// Plates stand 1080 apart from 600, so the last one is at 8160. The score and remaining captions
// are still blank here because the first Timer2 tick fills them.
TEST_F(StartupTest, LoadLeavesTheGameStartStateAndTheDesignTimeControls) {
  load();
  for (int i = 0; i < kPlates; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(form.Image1[i].Top, -1000.0f);
    EXPECT_EQ(form.Image1[i].Left, 600.0f + 1080.0f * static_cast<float>(i));
    EXPECT_EQ(form.Image1[i].picture, Picture::Plate);
    EXPECT_EQ(form.falling[i], 0);
  }
  EXPECT_EQ(form.remaining, 30);
  EXPECT_EQ(form.score, 0);
  EXPECT_EQ(form.launched, 0);
  EXPECT_EQ(form.Image2.Left, -240.0f);
  EXPECT_EQ(form.Image2.Top, 3000.0f);
  EXPECT_EQ(form.thrown, 0);
  EXPECT_EQ(form.Label1.Caption, "");
  EXPECT_EQ(form.Label3.Caption, "");
  EXPECT_FALSE(form.Label6.Visible);
  EXPECT_FALSE(form.Picture1.Visible);
  EXPECT_FALSE(form.Picture2.Visible);
  EXPECT_EQ(form.focus, Focus::None);
  // Start-up draws the eight speeds and never reseeds.
  EXPECT_EQ(platform.drawCount, 8);
  EXPECT_EQ(platform.reseedCount, 0);
}

// Each draw goes to the next column: 0 gives the lowest speed, 100, 0.5 gives 65 + 100 = 165, and
// the largest draw gives 229.
TEST_F(StartupTest, SpeedsComeFromTheFirstEightDrawsInColumnOrder) {
  load({0.0f, kLargestDraw, drawFor(150), drawFor(187), drawFor(229), drawFor(100), 0.5f, drawFor(123)});
  const std::array<float, 8> expected = {100, 229, 150, 187, 229, 100, 165, 123};
  EXPECT_EQ(form.speed, expected);
}

// Applies the speed formula to the real generator, without a form. A new generator starts from a
// fixed state and loading does not reseed it, so two runs must agree.
TEST(StartupSpeeds, TheSameEveryRunAndWithinRange) {
  auto speedsOfARun = [] {
    RandomSource generator;
    std::array<float, 8> speeds{};
    for (auto& s : speeds) s = std::floor(130.0f * generator.next() + 100.0f);
    return speeds;
  };
  const auto first = speedsOfARun();
  EXPECT_EQ(first, speedsOfARun());
  for (float s : first) {
    EXPECT_GE(s, 100.0f);
    EXPECT_LE(s, 229.0f);
  }
}

TEST_F(StartupTest, GamestartSetsOnlyTheFourStartValues) {
  load();
  // A game that has ended, with a throw in flight and cracked plates.
  for (int i = 0; i < kPlates; ++i) form.Image1[i].Top = 5000;
  // Every field gets a value unlike its start value, so both a missing reset and an unwanted one
  // can be seen.
  form.remaining = 0;
  form.score = 4321;
  form.launched = 30;
  form.thrown = 1;
  form.chain = 3;
  form.hits[2] = 2;
  form.Image1[2].picture = Picture::Crack2;
  form.Image2.Left = 4000;
  form.Image2.Top = -700;
  form.Label6.Visible = true;
  form.Label1.Caption = "4321";
  // Kept for comparison, because a new game goes on with the speeds of the last one.
  const auto speeds = form.speed;

  form.gamestart();

  for (int i = 0; i < kPlates; ++i) EXPECT_EQ(form.Image1[i].Top, -1000.0f);
  EXPECT_EQ(form.remaining, 30);
  EXPECT_EQ(form.score, 0);
  EXPECT_EQ(form.launched, 0);
  // Carried into the next game unchanged.
  EXPECT_EQ(form.thrown, 1);
  EXPECT_EQ(form.chain, 3);
  EXPECT_EQ(form.hits[2], 2);
  EXPECT_EQ(form.Image1[2].picture, Picture::Crack2);
  EXPECT_EQ(form.Image2.Left, 4000.0f);
  EXPECT_EQ(form.Image2.Top, -700.0f);
  EXPECT_TRUE(form.Label6.Visible);
  EXPECT_EQ(form.Label1.Caption, "4321");
  EXPECT_EQ(form.speed, speeds);
}

TEST_F(StartupTest, FirstTickCaptionsTheLabels) {
  load();
  form.Timer2_Timer();
  EXPECT_EQ(form.Label1.Caption, "0");
  EXPECT_EQ(form.Label3.Caption, "30");
}

}  // namespace
}  // namespace platebreak::testing
