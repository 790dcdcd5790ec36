// The name box, "OK", "START" and "END": what each changes, in which order,
// and what reaches rank.txt.
#include <gtest/gtest.h>

#include "rank_fixtures.h"

namespace platebreak::testing {
namespace {

// Starts from the loaded default table, whose lowest row is 1000. A game ended with 1001 or more
// earns an entry here, while 10 or 100 leads to the ranking with no name asked.
class PanelsTest : public LoadedGame {
 protected:
  // Replaces whatever the box holds and confirms it. Call it after endGame, which settles the row
  // that the name goes to.
  void enterName(const std::string& name) {
    form.Text1.Text = name;
    form.Command1_Click();
  }
  void pressR() {
    std::int16_t code = kCharR;
    form.Form1_KeyPress(code);
  }
};

TEST_F(PanelsTest, EnterInTheNameBoxMovesTheFocusToOkAndStoresNothing) {
  struct Case {
    const char* name;
    std::int16_t code;
    bool movesFocus;
  };
  const Case cases[] = {{"Enter", 13, true}, {"line feed", 10, false}, {"letter", 65, false},
                        {"blank", 32, false}, {"r", 114, false}};
  // 5000 ties with SARU in row 5, so the entry belongs in row 6. The name in that row is still
  // HITUJI until OK stores the typed one, which is what the loop checks after each key.
  endGame(5000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    form.SetFocus(Focus::Text1);
    form.Text1.Text = "typed";
    // Read after SetFocus, so the difference counts only what the key handler requests: one for
    // code 13, none for the other codes.
    const std::uint32_t requests = form.focusRequests;
    std::int16_t code = c.code;

    form.Text1_KeyPress(code);

    EXPECT_EQ(code, c.code);
    EXPECT_EQ(form.focus, c.movesFocus ? Focus::Command1 : Focus::Text1);
    EXPECT_EQ(form.focusRequests, requests + (c.movesFocus ? 1 : 0));
    EXPECT_EQ(form.Text1.Text, "typed");
    EXPECT_EQ(form.rankname[6], "HITUJI");
    EXPECT_TRUE(form.Picture1.Visible);
  }
}

TEST_F(PanelsTest, OkStoresTheNameFillsTheRowsWritesTheFileAndShowsTheRanking) {
  endGame(5000);
  enterName("  Ann, B  ");

  // The tie leaves SARU ahead and puts the new row 6 behind it. HITUJI, TORI and YAGI move down
  // one row, and KAME falls off the end. The blanks around the name are kept; the last one before
  // 5000 comes from tableText.
  EXPECT_EQ(tableText(form),
            "HORONEMU 10000, USAGI 9000, BUTA 8000, HAKASE 7000, INU 6000, SARU 5000,   Ann, B   5000, "
            "HITUJI 4000, TORI 3000, YAGI 2000");
  EXPECT_FALSE(form.Picture1.Visible);
  EXPECT_TRUE(form.Picture2.Visible);
  EXPECT_EQ(form.focus, Focus::Command2);
  // A panel row is the name, three U+30FB dots, a blank and the score, so the two trailing blanks
  // of the name stand before the dots.
  EXPECT_EQ(form.Label5[6].Caption, "  Ann, B  \u30FB\u30FB\u30FB 5000");
  EXPECT_EQ(form.Label5[9].Caption, "YAGI\u30FB\u30FB\u30FB 2000");
  // The quotes around the name keep its comma and outer blanks from being taken as part of the
  // line's layout.
  EXPECT_EQ(platform.file("rank.txt"),
            joinLines({"\"HORONEMU\",10000", "\"USAGI\",9000", "\"BUTA\",8000", "\"HAKASE\",7000", "\"INU\",6000",
                       "\"SARU\",5000", "\"  Ann, B  \",5000", "\"HITUJI\",4000", "\"TORI\",3000",
                       "\"YAGI\",2000"}));
  // Counts from the end of the game through OK. A game that earns no entry gives no beep, as the
  // START test shows.
  EXPECT_EQ(platform.beepCount, 1);
}

TEST_F(PanelsTest, AfterRAndARestartAGameOf2288NamedAbcEndsTheFileWithAbcAndYagi) {
  // Ten rows of 50000 would shut out a score of 2288, so the entry below is possible only if R
  // really replaced the file.
  platform.files["rank.txt"] = joinLines(std::vector<std::string>(10, "\"OTHER\",50000"));
  pressR();
  ASSERT_EQ(platform.file("rank.txt"), kDefaultRankFile);

  // A second platform and form share nothing with the first except the copied files, so the table
  // can only come from what R wrote.
  FakePlatform restartedPlatform;
  restartedPlatform.files = platform.files;  // the same folder, a new run
  Form1 restarted{restartedPlatform};
  restarted.Form1_Load();
  restarted.score = 2288;
  restarted.owari();
  restarted.Text1.Text = "ABC";
  restarted.Command1_Click();

  EXPECT_EQ(restartedPlatform.file("rank.txt"), defaultFileWith({{9, "\"ABC\",2288"}, {10, "\"YAGI\",2000"}}));
}

TEST_F(PanelsTest, AnEmptyNameIsStoredAndItsRowBeginsWithTheSeparator) {
  endGame(1001);
  enterName("");
  EXPECT_EQ(form.rankname[9], "");
  EXPECT_EQ(form.Label5[9].Caption, "\u30FB\u30FB\u30FB 1001");
  EXPECT_EQ(platform.file("rank.txt"), defaultFileWithLine(10, "\"\",1001"));
}

TEST_F(PanelsTest, ASecondEntryOffersTheFirstNameAndTheFileHoldsTheTableAfterIt) {
  endGame(5000);
  enterName("山田");
  form.Command2_Click();
  // 9500 lands in row 1, between 10000 and 9000. The box is not filled again, so OK stores the
  // name left from the first entry.
  endGame(9500);
  EXPECT_EQ(form.Text1.Text, "山田");
  form.Command1_Click();

  EXPECT_EQ(form.rankname[1], "山田");
  // Both entries of the same name stay, since a new row does not replace an older one. The second
  // insertion pushes YAGI out, as the first did KAME.
  EXPECT_EQ(platform.file("rank.txt"),
            joinLines({"\"HORONEMU\",10000", "\"\x8E\x52\x93\x63\",9500", "\"USAGI\",9000", "\"BUTA\",8000",
                       "\"HAKASE\",7000", "\"INU\",6000", "\"SARU\",5000", "\"\x8E\x52\x93\x63\",5000",
                       "\"HITUJI\",4000", "\"TORI\",3000"}));
}

TEST_F(PanelsTest, RWhileANameIsTypedWritesTheDefaultFileAndOkWritesTheTableOverIt) {
  // The OLD row makes the table in memory differ from the default file, so the checks can tell
  // which of the two was written.
  platform.files["rank.txt"] = defaultFileWithLine(1, "\"OLD\",20000");
  form.rankread();
  endGame(1500);
  pressR();
  EXPECT_EQ(platform.file("rank.txt"), kDefaultRankFile);
  EXPECT_EQ(form.rankname[0], "OLD");

  enterName("NEW");
  // OK writes from memory, where OLD still leads. The 1500 entry took the last row from KAME.
  EXPECT_EQ(platform.file("rank.txt"), defaultFileWith({{1, "\"OLD\",20000"}, {10, "\"NEW\",1500"}}));
}

// Should the write fail, the steps before it have been taken and those after
// it have not: the name is stored and the rows are filled, and the ranking
// panel never shows.
TEST_F(PanelsTest, AFailedWriteDuringOkLeavesTheRankingPanelHidden) {
  endGame(5000);
  // Taken after the game has ended, so only requests made by OK would change the count.
  const std::uint32_t requests = form.focusRequests;
  platform.faults.openForWriting = true;
  form.Text1.Text = "LOST";

  EXPECT_THROW(form.Command1_Click(), FatalError);

  EXPECT_EQ(form.rankname[6], "LOST");
  EXPECT_FALSE(form.Picture1.Visible);
  EXPECT_EQ(form.Label5[6].Caption, "LOST\u30FB\u30FB\u30FB 5000");
  EXPECT_FALSE(form.Picture2.Visible);
  EXPECT_EQ(form.focusRequests, requests);
}

TEST_F(PanelsTest, StartHidesTheRankingAndSetsOnlyTheGameStartState) {
  // 100 is below the table, so the ranking shows without an entry and the name box stays hidden.
  endGame(100);
  // Between games: a throw in flight, a chain, a cracked plate, points scored.
  form.thrown = 1;
  form.Image2.Left = 4100;
  form.Image2.Top = 2200;
  form.chain = 3;
  form.Label6.Visible = true;
  form.Label6.Caption = "3";
  form.hits[2] = 2;
  form.Image1[2].setPictureFrom(form.Image4);
  form.score = 640;
  form.Text1.Text = "kept";
  // With the file gone, any write by START would show as the file coming back.
  platform.files.erase("rank.txt");
  // A copy by value, taken after the setup, so the later comparisons are against the state just
  // before the click.
  const Form1 before = form;

  form.Command2_Click();

  EXPECT_FALSE(form.Picture2.Visible);
  for (int i = 0; i < kPlates; ++i) EXPECT_EQ(form.Image1[i].Top, kParkedTop);
  EXPECT_EQ(form.remaining, 30);
  EXPECT_EQ(form.score, 0);
  EXPECT_EQ(form.launched, 0);

  EXPECT_EQ(form.thrown, before.thrown);
  EXPECT_EQ(form.Image2.Left, before.Image2.Left);
  EXPECT_EQ(form.Image2.Top, before.Image2.Top);
  EXPECT_EQ(form.chain, before.chain);
  EXPECT_EQ(form.Label6.Visible, before.Label6.Visible);
  EXPECT_EQ(form.Label6.Caption, before.Label6.Caption);
  EXPECT_EQ(form.hits, before.hits);
  EXPECT_EQ(form.speed, before.speed);
  EXPECT_EQ(form.falling, before.falling);
  for (int i = 0; i < kPlates; ++i) EXPECT_EQ(form.Image1[i].picture, before.Image1[i].picture);
  EXPECT_EQ(form.rankname, before.rankname);
  EXPECT_EQ(form.rankscore, before.rankscore);
  EXPECT_EQ(form.rankpos, before.rankpos);
  for (int i = 0; i < kRankRows; ++i) EXPECT_EQ(form.Label5[i].Caption, before.Label5[i].Caption);
  EXPECT_EQ(form.Text1.Text, "kept");
  EXPECT_FALSE(form.Picture1.Visible);
  EXPECT_EQ(form.focusRequests, before.focusRequests);
  EXPECT_FALSE(platform.hasFile("rank.txt"));
  EXPECT_EQ(platform.beepCount, 0);
  EXPECT_EQ(platform.endCount, 0);
}

TEST_F(PanelsTest, EndEndsTheProgramAndWritesNothing) {
  struct Case {
    const char* name;
    std::int64_t score;
  };
  // The entry panel cannot reach "END"; closing the window there ends the
  // program the same way, and the entry is lost.
  const Case cases[] = {{"from the ranking panel", 10}, {"with an entry placed, not confirmed", 5000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform freshPlatform;
    // Form1_Load needs a readable rank.txt, so the new platform gets the default one. A new
    // platform per case also starts the counters at zero.
    freshPlatform.files = platform.files;
    Form1 fresh{freshPlatform};
    fresh.Form1_Load();
    fresh.score = c.score;
    fresh.owari();
    // Taken after owari, so the comparison covers only what END does, whether or not an entry has
    // been placed.
    const std::string table = tableText(fresh);

    fresh.Command3_Click();

    EXPECT_EQ(freshPlatform.endCount, 1);
    EXPECT_EQ(tableText(fresh), table);
    // Counts attempts to open, so it also rules out a write that was started and then dropped.
    EXPECT_EQ(freshPlatform.opensForWriting, 0);
  }
}

}  // namespace
}  // namespace platebreak::testing
