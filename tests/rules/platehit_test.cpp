/*
 * Places the stone relative to a plate and checks hit detection, sound, crack pictures, chain,
 * score and the chain label. Most tests call platehit directly for one plate; the others run
 * Timer2_Timer, which moves the stone and tests the plates in turn. A hit always counts, cracks
 * the plate and sounds, but it adds to the chain and the score only while the stone is thrown. The
 * points are floor(speed / 10) times (column + 1), multiplied by the square of the new chain, and
 * column 7 earns nothing.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace platebreak::testing {
namespace {

class PlatehitTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    load();
  }
  void throwAcrossTheParkedPlatesFrom(float left) {
    // Fixed speeds make the scores predictable, since points depend on them even when the plates
    // are parked. Top -1000 puts the stone level with the parked row.
    form.speed = {150, 229, 100, 187, 165, 210, 199, 123};
    form.Image2.Left = left;
    form.Image2.Top = -1000;
    form.thrown = 1;
  }
};

// A hit needs the two top left corners to be at most 600 apart across and 500 apart down, bounds
// included. Picture sizes play no part, which is why the table runs once with a whole plate and
// once with a cracked one.
TEST_F(PlatehitTest, ReachIncludesBothBoundsAndComparesCornersOnly) {
  struct Case {
    const char* name;
    float dx, dy;  // stone minus plate
    bool hit;
  };
  const Case cases[] = {
      {"same corner", 0, 0, true},        {"600 right", 600, 0, true},
      {"601 right", 601, 0, false},       {"600 left", -600, 0, true},
      {"601 left", -601, 0, false},       {"500 below", 0, 500, true},
      {"501 below", 0, 501, false},       {"500 above", 0, -500, true},
      {"501 above", 0, -501, false},      {"both bounds", 600, 500, true},
      {"just past a corner", 601, 500, false},
  };
  for (const bool cracked : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (cracked ? ", cracked plate" : ", whole plate"));
      // A hit changes both the count and the picture, so both are set again before each case.
      form.hits[0] = cracked ? 1 : 0;
      form.Image1[0].picture = cracked ? Picture::Crack1 : Picture::Plate;
      form.Image2.Left = 600 + c.dx;
      form.Image2.Top = -1000 + c.dy;
      const auto before = form.hits[0];
      form.platehit(0);
      EXPECT_EQ(form.hits[0] - before, c.hit ? 1 : 0);
    }
  }
}

// Parked plates lie at -1000, so -1500 is exactly 500 above and hits, while one more step of 100
// is out of reach and leaves the count at 1.
TEST_F(PlatehitTest, AStoneSteeredTo1500AboveReachesTheParkedPlates) {
  form.Image2.Left = 600;
  form.Image2.Top = -1500;
  form.platehit(0);
  EXPECT_EQ(form.hits[0], 1);
  form.Image2.Top = -1600;
  form.platehit(0);
  EXPECT_EQ(form.hits[0], 1);
}

// One hit sends three commands, open, prev and play, so two hits leave six entries. Other tests
// rely on this ratio when they count sounds.
TEST_F(PlatehitTest, EveryHitRestartsTheSoundFromTheProgramDirectory) {
  form.Image2.Left = 600;
  form.Image2.Top = -1000;
  form.platehit(0);
  form.platehit(0);
  ASSERT_EQ(platform.mci.size(), 6u);
  const char* commands[] = {"open", "prev", "play", "open", "prev", "play"};
  for (std::size_t n = 0; n < 6; ++n) {
    EXPECT_EQ(platform.mci[n].command, commands[n]);
    EXPECT_EQ(platform.mci[n].deviceType, "");
    EXPECT_EQ(platform.mci[n].fileName, "/opt/game/glass.wav");
  }
}

// The picture follows the hit count up to 3 and stays at the third crack after that, while the
// count goes on. Left and Top hold still, so the larger pictures extend to the right and down.
TEST_F(PlatehitTest, CrackStagesFollowTheHitCountAndGrowFromTheCorner) {
  struct Stage {
    Picture picture;
    float width, height;
  };
  const Stage stages[] = {{Picture::Crack1, 1185, 660},
                          {Picture::Crack2, 1230, 855},
                          {Picture::Crack3, 1470, 1005},
                          {Picture::Crack3, 1470, 1005},
                          {Picture::Crack3, 1470, 1005}};
  form.Image2.Left = 2760;
  form.Image2.Top = -1000;
  int n = 0;
  for (const auto& s : stages) {
    // The increment is part of the test: n is the hit count expected after the next call.
    SCOPED_TRACE(++n);
    form.platehit(2);
    EXPECT_EQ(form.hits[2], n);
    EXPECT_EQ(form.Image1[2].picture, s.picture);
    EXPECT_EQ(form.Image1[2].Width(), s.width);
    EXPECT_EQ(form.Image1[2].Height(), s.height);
    EXPECT_EQ(form.Image1[2].Left, 2760.0f);
    EXPECT_EQ(form.Image1[2].Top, -1000.0f);
  }
  EXPECT_EQ(platform.plays(), 5);
}

// The chain, score and caption get odd values first, so an unwanted reset or update of them would
// show.
TEST_F(PlatehitTest, AHitAtRestSoundsAndCracksButScoresNothing) {
  form.thrown = 0;
  form.chain = 3;
  form.score = 700;
  form.Label1.Caption = "700";
  form.Label6.Visible = false;
  form.Image2.Left = 600;
  form.Image2.Top = -1000;
  form.platehit(0);
  EXPECT_EQ(platform.plays(), 1);
  EXPECT_EQ(form.hits[0], 1);
  EXPECT_EQ(form.Image1[0].picture, Picture::Crack1);
  EXPECT_EQ(form.chain, 3);
  EXPECT_EQ(form.score, 700);
  EXPECT_EQ(form.Label1.Caption, "700");
  EXPECT_FALSE(form.Label6.Visible);
  EXPECT_EQ(form.bonus, 0.0f);
}

// Speed 187 gives 18, times 4 for column 3 makes 72. The chain goes from 1 to 2, so 72 x 2 x 2 =
// 288 is added to 1000.
TEST_F(PlatehitTest, OneHitWorkedThrough) {
  form.speed[3] = 187;
  form.chain = 1;
  form.score = 1000;
  form.thrown = 1;
  form.Image2.Left = 3840;
  form.Image2.Top = -1000;
  form.platehit(3);
  EXPECT_EQ(platform.plays(), 1);
  EXPECT_EQ(form.hits[3], 1);
  EXPECT_EQ(form.Image1[3].picture, Picture::Crack1);
  EXPECT_EQ(form.chain, 2);
  EXPECT_EQ(form.score, 1288);
  EXPECT_EQ(form.Label1.Caption, "1288");
  EXPECT_EQ(form.Label6.Left, 3840.0f);
  EXPECT_EQ(form.Label6.Top, -1000.0f);
  EXPECT_EQ(form.Label6.ForeColor, 0x0000C000u);
  EXPECT_EQ(form.Label6.Caption, "2");
  EXPECT_TRUE(form.Label6.Visible);
  EXPECT_EQ(form.bonus, 0.0f);
}

// The numbers fit a stone that moves 100 before each plate's check, 800 in a full tick. From -100
// it meets plate 0 at 0 and again at 800, both within 600 of that plate's 600, so the first two
// ticks add 15 x 1 and 15 x 4. In tick 6 it reaches plate 3 at 4300 and plate 4 at 4400, which
// adds 72 x 36 + 80 x 49 = 6512 and lifts the chain from 5 to 7.
TEST_F(PlatehitTest, TheTwelveHitThrowAcrossTheParkedPlates) {
  throwAcrossTheParkedPlatesFrom(-100);
  struct AfterTick {
    std::int64_t score;
    std::int16_t chain;
    Colour colour;
  };
  const AfterTick expected[] = {
      {15, 1, 0x00C0C000},    {75, 2, 0x0000C000},    {471, 3, 0x0000C0C0},
      {951, 4, 0x000040C0},   {2751, 5, 0x000000FF},  {9263, 7, 0x000000FF},
      {14383, 8, 0x000000FF}, {24589, 9, 0x000000FF}, {37889, 10, 0x000000FF},
      {37889, 11, 0x000000FF}, {37889, 12, 0x000000FF}, {37889, 12, 0x000000FF},
  };
  int tick = 0;
  for (const auto& e : expected) {
    SCOPED_TRACE(++tick);
    form.Timer2_Timer();
    EXPECT_EQ(form.score, e.score);
    EXPECT_EQ(form.chain, e.chain);
    EXPECT_EQ(form.Label6.ForeColor, e.colour);
    EXPECT_EQ(form.Label6.Caption, std::to_string(e.chain));
    EXPECT_TRUE(form.Label6.Visible);
  }
  // Plate 7 is hit twice, in ticks 10 and 11. That raises the chain to 12 while the score stays at
  // 37889.
  const std::array<std::int64_t, 8> hits = {2, 1, 1, 2, 2, 1, 1, 2};
  EXPECT_EQ(form.hits, hits);
  EXPECT_EQ(platform.plays(), 12);
  EXPECT_EQ(form.Label6.Left, 8160.0f);
  EXPECT_EQ(form.Label6.Top, -1000.0f);
  EXPECT_EQ(form.Image1[0].picture, Picture::Crack2);
  EXPECT_EQ(form.Image1[1].picture, Picture::Crack1);

  form.Timer2_Timer();  // the thirteenth: the stone comes back
  EXPECT_EQ(form.thrown, 0);
  EXPECT_EQ(form.chain, 0);
  EXPECT_FALSE(form.Label6.Visible);
  EXPECT_EQ(form.score, 37889);
}

// Starting 140 further left shifts every meeting point. Plate 0 is now checked at -140, out of
// reach, and then at 660, so it is hit once, while plate 2 is met at 2460 and 3260 and is hit
// twice.
TEST_F(PlatehitTest, TheSameThrowFromTheStartUpPlaceHitsOtherPlatesTwice) {
  throwAcrossTheParkedPlatesFrom(-240);
  ticks(13);
  const std::array<std::int64_t, 8> hits = {1, 1, 2, 2, 1, 1, 2, 2};
  EXPECT_EQ(form.hits, hits);
  EXPECT_EQ(platform.plays(), 12);
  EXPECT_EQ(form.thrown, 0);
}

TEST_F(PlatehitTest, ColumnSevenCountsAndChainsButEarnsNothing) {
  form.speed[7] = 229;
  form.thrown = 1;
  form.chain = 2;
  form.score = 50;
  form.Image2.Left = 8160;
  form.Image2.Top = -1000;
  form.platehit(7);
  EXPECT_EQ(platform.plays(), 1);
  EXPECT_EQ(form.hits[7], 1);
  EXPECT_EQ(form.chain, 3);
  EXPECT_EQ(form.score, 50);
  EXPECT_TRUE(form.Label6.Visible);
  EXPECT_EQ(form.Label6.Caption, "3");
}

// The speed is cut to whole tens before multiplying: 229 counts as 22, so column 6 gives 22 x 7 =
// 154, and 109 counts as 10, giving 70.
TEST_F(PlatehitTest, PointsByColumnAndSpeed) {
  struct Case {
    int column;
    float speed;
    std::int64_t points;
  };
  const Case cases[] = {{0, 100, 10}, {0, 229, 22}, {3, 187, 72}, {6, 229, 154}, {6, 109, 70}, {7, 229, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    form.score = 0;
    form.chain = 0;
    form.thrown = 1;
    form.speed[c.column] = c.speed;
    form.Image2.Left = form.Image1[c.column].Left;
    form.Image2.Top = form.Image1[c.column].Top;
    form.platehit(c.column);
    EXPECT_EQ(form.score, c.points);  // chain 1: points x 1 x 1
  }
}

TEST_F(PlatehitTest, FromChainSixTheLabelStaysRed) {
  form.thrown = 1;
  form.chain = 5;
  // Chain 5 is set by hand, so its colour must be set too; hits six and seven are then expected to
  // leave it alone.
  form.Label6.ForeColor = 0x000000FF;
  form.Image2.Left = 600;
  form.Image2.Top = -1000;
  form.platehit(0);
  EXPECT_EQ(form.Label6.ForeColor, 0x000000FFu);
  EXPECT_EQ(form.Label6.Caption, "6");
  form.platehit(0);
  EXPECT_EQ(form.Label6.Caption, "7");
  EXPECT_EQ(form.Label6.ForeColor, 0x000000FFu);
}

// Plate 0 falls from 6450 by 100, passes the bottom and returns to -1000 with its hits cleared,
// all before its check in the same pass. The waiting stone then hits it, so the count is 1 and not
// 4.
TEST_F(PlatehitTest, APlateRecycledInThePassIsHitAtItsNewPlace) {
  form.falling[0] = 1;
  form.speed[0] = 100;
  form.hits[0] = 3;
  form.Image1[0].picture = Picture::Crack3;
  form.Image1[0].Top = 6450;
  form.Image2.Left = 500;  // at rest, yet within reach of plate 0's parked corner
  form.Image2.Top = -1000;
  platform.draws = {0.0f};
  form.Timer2_Timer();
  EXPECT_EQ(form.Image1[0].Top, -1000.0f);
  EXPECT_EQ(form.hits[0], 1);
  EXPECT_EQ(form.Image1[0].picture, Picture::Crack1);
}

TEST_F(PlatehitTest, ScoresPastSinglePrecisionStayExact) {
  // From 2^24 on a single-precision score would lose odd whole numbers, and
  // from 2^27 every number that is not a multiple of 8.
  form.score = 16777216;
  form.thrown = 1;
  form.speed[0] = 100;
  form.Image2.Left = 600;
  form.Image2.Top = -1000;
  form.platehit(0);  // chain 1, 10 points
  form.platehit(0);  // chain 2, 40 points
  form.chain = 0;
  // A speed of 109 still counts as 10 tens, so this hit is worth the same 10 points as one at
  // speed 100.
  form.speed[0] = 109;
  form.platehit(0);  // chain 1 again, 10 points
  EXPECT_EQ(form.score, 16777216 + 10 + 40 + 10);
  form.score = 99999999;
  form.chain = 0;
  form.platehit(0);
  EXPECT_EQ(form.score, 100000009);
  EXPECT_EQ(form.Label1.Caption, "100000009");
}

}  // namespace
}  // namespace platebreak::testing
