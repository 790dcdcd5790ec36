// The end of a game: where the score goes, and which panel, focus and beep
// follow.
#include <gtest/gtest.h>

#include "rank_fixtures.h"

namespace platebreak::testing {
namespace {

// Cases in one test share the form and platform, so whatever one game changes is still there for
// the next unless the test reloads it or builds a fresh form.
class OwariTest : public LoadedGame {
 protected:
  // Each caption is followed by a bar, the last one too, so an empty or missing row shows up in
  // the comparison.
  std::string captions() const {
    std::string text;
    for (const auto& label : form.Label5) text += label.Caption + "|";
    return text;
  }
};

TEST_F(OwariTest, AScoreTakesTheRowBelowEveryEqualOrHigherScore) {
  struct Case {
    const char* name;
    std::int64_t score;
    // Equals the number of rows whose score is at least the new one; 10 means every row is, and
    // there is no entry.
    int rankpos;
    // The new row has its score but still the name that stood there. With 5000, rows 0 to 5 stay,
    // HITUJI 4000 moves to row 7 and KAME falls off, while row 6 reads HITUJI 5000.
    std::string table;  // after owari, before "OK"
  };
  const Case cases[] = {
      {"above row 0: every row moves down, KAME drops", 10001, 0,
       "HORONEMU 10001, HORONEMU 10000, USAGI 9000, BUTA 8000, HAKASE 7000, INU 6000, SARU 5000, HITUJI 4000, "
       "TORI 3000, YAGI 2000"},
      {"equal to row 0: below it", 10000, 1,
       "HORONEMU 10000, USAGI 10000, USAGI 9000, BUTA 8000, HAKASE 7000, INU 6000, SARU 5000, HITUJI 4000, "
       "TORI 3000, YAGI 2000"},
      {"5000 equals SARU: HITUJI twice until OK", 5000, 6,
       "HORONEMU 10000, USAGI 9000, BUTA 8000, HAKASE 7000, INU 6000, SARU 5000, HITUJI 5000, HITUJI 4000, "
       "TORI 3000, YAGI 2000"},
      {"2288 takes row 8", 2288, 8,
       "HORONEMU 10000, USAGI 9000, BUTA 8000, HAKASE 7000, INU 6000, SARU 5000, HITUJI 4000, TORI 3000, "
       "YAGI 2288, YAGI 2000"},
      {"1001 takes row 9, nothing moves", 1001, 9,
       "HORONEMU 10000, USAGI 9000, BUTA 8000, HAKASE 7000, INU 6000, SARU 5000, HITUJI 4000, TORI 3000, "
       "YAGI 2000, KAME 1001"},
      {"1000 equals row 9: no entry", 1000, 10, kDefaultTableText},
      {"0: no entry", 0, 10, kDefaultTableText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Reloads the table, since the previous case's entry has already shifted its rows.
    form.rankread();
    endGame(c.score);
    EXPECT_EQ(form.rankpos, c.rankpos);
    EXPECT_EQ(tableText(form), c.table);
  }
}

TEST_F(OwariTest, TiesGoBelowTheLastEqualRow) {
  struct Case {
    const char* name;
    std::string file;
    std::int64_t score;
    int rankpos;
  };
  // For 7000 the rows A to D are equal or higher, which gives row 4; for 7001 only A is, which
  // gives row 1.
  const std::string threeAlike =
      joinLines({"\"A\",9000", "\"B\",7000", "\"C\",7000", "\"D\",7000", "\"E\",5000", "\"F\",4000", "\"G\",3000",
                 "\"H\",2000", "\"I\",1000", "\"J\",500"});
  // Negative scores show that a place depends on the rows alone: -19 enters at row 0 although it
  // is below zero.
  const std::string allAlike = joinLines(std::vector<std::string>(10, "\"X\",-20"));
  const Case cases[] = {
      {"equal to three rows", threeAlike, 7000, 4},
      {"just above them", threeAlike, 7001, 1},
      {"every row equal: no entry", allAlike, -20, 10},
      {"every row equal, one more: row 0", allAlike, -19, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The file must be in place before rankread, which takes the table from it.
    platform.files["rank.txt"] = c.file;
    form.rankread();
    endGame(c.score);
    EXPECT_EQ(form.rankpos, c.rankpos);
  }
}

// The state each end of a game leads to.
TEST_F(OwariTest, AnEntryAsksForTheNameAndAnyOtherScoreShowsTheRanking) {
  struct Case {
    const char* name;
    std::int64_t score;
    bool entry;
  };
  const Case cases[] = {{"enters", 5000, true}, {"equal to the last row", 1000, false}, {"zero", 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new platform and form for each case, so that panels, focus and the beep count carry
    // nothing over from the case before.
    FakePlatform freshPlatform;
    freshPlatform.files = platform.files;
    Form1 fresh{freshPlatform};
    fresh.Form1_Load();
    // Taken after loading, so the difference checked below is the one request owari makes.
    const std::uint32_t requests = fresh.focusRequests;
    fresh.score = c.score;

    fresh.owari();

    EXPECT_EQ(freshPlatform.beepCount, c.entry ? 1 : 0);
    EXPECT_EQ(fresh.Picture1.Visible, c.entry);
    EXPECT_EQ(fresh.Picture2.Visible, !c.entry);
    EXPECT_EQ(fresh.focus, c.entry ? Focus::Text1 : Focus::Command2);
    EXPECT_EQ(fresh.focusRequests, requests + 1);
    // With an entry pending the ranking rows are not filled in yet, so the label still has its
    // initial text.
    EXPECT_EQ(fresh.Label5[5].Caption, c.entry ? "Label5" : "SARU\u30FB\u30FB\u30FB 5000");
    // The entry exists only in memory at this point; owari itself writes no file.
    EXPECT_EQ(freshPlatform.opensForWriting, 0);
    EXPECT_EQ(freshPlatform.endCount, 0);
  }
}

TEST_F(OwariTest, TheRankingRowsShowNameSeparatorAndScore) {
  // 3 is below the last row's 1000, so the table stays as loaded and the ranking is shown at once.
  endGame(3);
  EXPECT_EQ(captions(),
            "HORONEMU・・・ 10000|USAGI・・・ 9000|BUTA・・・ 8000|HAKASE・・・ 7000|INU・・・ 6000|"
            "SARU・・・ 5000|HITUJI・・・ 4000|TORI・・・ 3000|YAGI・・・ 2000|KAME・・・ 1000|");
}

// The tick's thirtieth recycle ends the game; every draw picks column 3, so the
// stone at the left edge never comes near a plate and the score stays 0.
TEST_F(OwariTest, TheTickEndsEachGameOnceAndStartGoesOnToTheNext) {
  // The second round shows that Command2_Click starts a game that can run to its own end.
  for (int game = 0; game < 2; ++game) {
    SCOPED_TRACE(game);
    int endingTick = -1;
    // The bound turns a game that never ends into a failure instead of an endless loop.
    for (int t = 0; t < 4000 && endingTick < 0; ++t) {
      // Timer1 fires once for every ten Timer2 ticks, and first when both fall on the same step.
      if (t % 10 == 0) form.Timer1_Timer();
      form.Timer2_Timer();
      // A score of 0 makes no entry, so the ranking panel appearing marks the end.
      if (form.Picture2.Visible) endingTick = t;
    }
    ASSERT_GE(endingTick, 0) << "the game never ended";
    EXPECT_EQ(form.remaining, 0);
    EXPECT_EQ(form.launched, 30);
    EXPECT_EQ(form.rankpos, 10);
    EXPECT_EQ(form.focus, Focus::Command2);
    EXPECT_EQ(platform.beepCount, 0);
    EXPECT_EQ(form.Label5[9].Caption, "KAME・・・ 1000");

    const std::uint32_t requests = form.focusRequests;
    ticks(200);  // between games: no further end
    // Every end of a game requests focus once, so an unchanged count means owari did not run
    // again.
    EXPECT_EQ(form.focusRequests, requests);
    form.Command2_Click();
    // The panel must be hidden again, or the next round would take its first tick for the end.
    EXPECT_FALSE(form.Picture2.Visible);
  }
}

}  // namespace
}  // namespace platebreak::testing
