#include <gtest/gtest.h>

#include "game_fixture.h"

namespace platebreak::testing {
namespace {

class TickTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    load();
  }
  // Ticks until plate i is recycled; returns the tick of its fall in which that happened.
  int ticksUntilRecycled(int i) {
    for (int t = 1; t <= 200; ++t) {
      form.Timer2_Timer();
      if (form.falling[i] == 0) return t;
    }
    return -1;
  }
};

TEST_F(TickTest, APlateIsRecycledInTheFirstTickThatBringsItTo6500) {
  struct Case {
    const char* name;
    float speed;
    int tick;
    float lastTop;  // its place after the tick before
  };
  const Case cases[] = {
      {"slowest", 100, 75, 6400},
      {"fastest", 229, 33, -1000 + 32 * 229.0f},
      {"187", 187, 41, -1000 + 40 * 187.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.Image1[3].Top = -1000;
    form.speed[3] = c.speed;
    form.falling[3] = 1;
    EXPECT_EQ(ticksUntilRecycled(3), c.tick);
    EXPECT_EQ(form.Image1[3].Top, -1000.0f);
  }
  // Every recycle reseeded before drawing the plate's new speed.
  EXPECT_EQ(platform.reseedCount, 3);
}

TEST_F(TickTest, TheThresholdIncludes6500) {
  struct Case {
    float top;
    bool recycled;
  };
  for (const Case c : {Case{6499, false}, Case{6500, true}, Case{6557, true}}) {
    SCOPED_TRACE(c.top);
    form.gamestart();
    form.falling[1] = 1;
    form.speed[1] = 100;
    form.Image1[1].Top = c.top - 100;  // the fall step brings it to c.top
    form.Timer2_Timer();
    EXPECT_EQ(form.falling[1] == 0, c.recycled);
    EXPECT_EQ(form.Image1[1].Top, c.recycled ? -1000.0f : c.top);
    EXPECT_EQ(form.remaining, c.recycled ? 29 : 30);
  }
}

TEST_F(TickTest, ARecycleMendsThePlateAndDrawsANewSpeed) {
  form.falling[4] = 1;
  form.speed[4] = 200;
  form.hits[4] = 5;
  form.Image1[4].picture = Picture::Crack3;
  form.Image1[4].Top = 6400;
  platform.draws = {kLargestDraw};
  form.Timer2_Timer();
  EXPECT_EQ(form.falling[4], 0);
  EXPECT_EQ(form.hits[4], 0);
  EXPECT_EQ(form.Image1[4].Top, -1000.0f);
  EXPECT_EQ(form.Image1[4].picture, Picture::Plate);
  EXPECT_EQ(form.Image1[4].Width(), 1005.0f);
  EXPECT_EQ(form.Image1[4].Height(), 315.0f);
  EXPECT_EQ(form.speed[4], 229.0f);
  EXPECT_TRUE(form.Image1[4].Visible);
  EXPECT_FALSE(form.Image1[8].Visible);
  EXPECT_EQ(form.Image1[8].picture, Picture::Plate);
}

TEST_F(TickTest, TwoRecyclesInOneTickLowerRemainingByTwo) {
  for (int i : {2, 5}) {
    form.falling[i] = 1;
    form.speed[i] = 150;
    form.Image1[i].Top = 6400;
  }
  form.Timer2_Timer();
  EXPECT_EQ(form.remaining, 28);
  EXPECT_EQ(form.Label3.Caption, "28");
  EXPECT_EQ(form.falling[2], 0);
  EXPECT_EQ(form.falling[5], 0);
}

TEST_F(TickTest, AParkedPlateNeverMovesNorRecycles) {
  form.Image1[0].picture = Picture::Crack2;
  ticks(500);
  EXPECT_EQ(form.Image1[0].Top, -1000.0f);
  EXPECT_EQ(form.Image1[0].picture, Picture::Crack2);
  EXPECT_EQ(form.remaining, 30);
}

TEST_F(TickTest, FlightsTakeTheirNumberOfTicksAndComeBackToMinus100) {
  struct Case {
    const char* name;
    float from;
    float afterTwelve;
  };
  const Case cases[] = {{"after a flight", -100, 9500}, {"from start-up", -240, 9360}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.Image2.Left = c.from;
    form.Image2.Top = 3000;
    form.thrown = 1;
    form.chain = 4;
    form.Label6.Visible = true;
    ticks(12);
    EXPECT_EQ(form.Image2.Left, c.afterTwelve);
    EXPECT_EQ(form.thrown, 1);
    ticks(1);
    EXPECT_EQ(form.Image2.Left, -100.0f);
    EXPECT_EQ(form.thrown, 0);
    EXPECT_EQ(form.chain, 0);
    EXPECT_FALSE(form.Label6.Visible);
    EXPECT_EQ(form.Image2.Top, 3000.0f);
  }
}

TEST_F(TickTest, TheEdgeIncludes9600WhetherTheStoneFliesOrNot) {
  struct Case {
    const char* name;
    float left;
    std::int16_t thrown;
    float after;
  };
  const Case cases[] = {
      {"resting at 9599", 9599, 0, 9599},
      {"resting at 9600", 9600, 0, -100},
      {"flying from 9399: back in the third pass", 9399, 1, -100},
      {"flying from 8799: eight steps end at 9599", 8799, 1, 9599},
      {"flying from 8800: the eighth step reaches 9600", 8800, 1, -100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.Image2.Left = c.left;
    form.thrown = c.thrown;
    form.Timer2_Timer();
    EXPECT_EQ(form.Image2.Left, c.after);
    EXPECT_EQ(form.thrown, c.after == -100 ? 0 : c.thrown);
  }
}

TEST_F(TickTest, AStoneAt9500ComesBackInPassZeroAndStaysForTheRestOfTheTick) {
  // A plate steered next to the return place would be hit in the passes after
  // the return only if the stone stayed at -100 there; none is in reach, so
  // what tells the pass is the stone's place after the tick.
  form.Image2.Left = 9500;
  form.thrown = 1;
  form.Timer2_Timer();
  EXPECT_EQ(form.Image2.Left, -100.0f);
  EXPECT_EQ(form.thrown, 0);
}

TEST_F(TickTest, AStoneInFlightMeetsEachPlateAfterItsOwnStep) {
  // From -100 at the start of a tick the stone meets plate i at 100 i. Put the
  // stone at the plates' height: plate 0 is met at distance 600 (hit), plate 7
  // at 700, 7460 away (no hit).
  form.Image2.Left = -100;
  form.Image2.Top = -1000;
  form.thrown = 1;
  form.Timer2_Timer();
  EXPECT_EQ(form.Image2.Left, 700.0f);
  EXPECT_EQ(form.hits[0], 1);
  for (int i = 1; i < kPlates; ++i) EXPECT_EQ(form.hits[i], 0) << i;
}

TEST_F(TickTest, AStoneAtRestIsNotMovedWherever) {
  for (float top : {-3000.0f, 3000.0f, 9000.0f}) {
    form.Image2.Top = top;
    form.Image2.Left = -100;
    ticks(20);
    EXPECT_EQ(form.Image2.Left, -100.0f);
    EXPECT_EQ(form.Image2.Top, top);
  }
}

// The end of a game: the thirtieth recycle calls owari inside its pass, and
// the pass and the tick go on after it.
TEST_F(TickTest, TheThirtiethRecycleEndsTheGameOnceAndTheTickGoesOn) {
  form.remaining = 1;
  form.launched = 30;
  form.falling[2] = 1;
  form.speed[2] = 150;
  form.Image1[2].Top = 6400;
  // A throw across the parked plates: in this tick it scores on plate 3 and
  // later, after owari has run in pass 2.
  form.Image2.Top = -1000;
  form.Image2.Left = 3140;  // meets plate 2 at 3440 (out of reach), plate 3 at 3540
  form.thrown = 1;
  form.score = 500;  // does not enter the default table's last row (1000)
  form.Timer2_Timer();

  EXPECT_EQ(form.remaining, 0);
  EXPECT_EQ(form.Label3.Caption, "0");
  EXPECT_EQ(form.rankpos, 10);
  EXPECT_TRUE(form.Picture2.Visible);  // the score did not enter: the ranking at once
  EXPECT_EQ(form.focus, Focus::Command2);
  // Hits after owari still score and show in the label.
  EXPECT_GT(form.score, 500);
  EXPECT_EQ(form.Label1.Caption, std::to_string(form.score));
  EXPECT_EQ(form.Label5[9].Caption, "KAME・・・ 1000");

  // No further recycle: owari does not run again however long the ticks go on.
  form.Picture2.Visible = false;
  ticks(300);
  EXPECT_FALSE(form.Picture2.Visible);
  EXPECT_EQ(form.remaining, 0);
}

TEST_F(TickTest, OwariPlacesTheScoreOfItsMoment) {
  // Plate 2 is recycled in pass 2 as the thirtieth; a throw at the parked
  // plates' height hits plate 1 in pass 1 (before owari) or plate 3 in pass 3
  // (after it). Plate 1 is worth 10 x 2 = 20, plate 3 16 x 4 = 64.
  struct Case {
    const char* name;
    float stoneLeft;
    std::int64_t placed;
    std::int64_t scoreAfter;
  };
  const Case cases[] = {
      {"hit in an earlier pass counts", 1380, 2120, 2120},
      {"hit in a later pass does not", 3140, 2100, 2164},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.rankread();
    form.gamestart();
    form.remaining = 1;
    form.launched = 30;
    form.falling[2] = 1;
    form.speed = {165, 100, 150, 165, 165, 165, 165, 165};
    form.Image1[2].Top = 6400;
    form.Image2.Top = -1000;
    form.Image2.Left = c.stoneLeft;
    form.thrown = 1;
    form.chain = 0;
    form.score = 2100;
    form.Timer2_Timer();
    EXPECT_EQ(form.rankpos, 8);
    EXPECT_EQ(form.rankscore[8], c.placed);
    EXPECT_EQ(form.score, c.scoreAfter);
    EXPECT_EQ(form.Label1.Caption, std::to_string(c.scoreAfter));
    EXPECT_TRUE(form.Picture1.Visible);
    EXPECT_EQ(form.focus, Focus::Text1);
  }
  EXPECT_EQ(platform.beepCount, 2);
}

}  // namespace
}  // namespace platebreak::testing
