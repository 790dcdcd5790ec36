// rankread, rankwrite and rankdefault on the fake platform's files: what they
// read and write, and the message each failing step ends the program with.
#include <gtest/gtest.h>

#include <functional>

#include "fake_platform.h"
#include "form1.h"
#include "game_fixture.h"
#include "rank_fixtures.h"
#include "rank_format.h"

namespace platebreak::testing {
namespace {

// Turns the outcome into text that can be compared: the message of a FatalError, or a fixed phrase
// if nothing was thrown, so a missing error fails with a readable difference. Other exception
// types pass through to the test framework.
std::string fatalMessage(const std::function<void()>& act) {
  try {
    act();
  } catch (const FatalError& error) {
    return error.what();
  }
  return "(no error)";
}

// Nothing is loaded beforehand: a test prepares the files and calls the step it wants. The
// platform is declared before the form because members are built in that order and the form is
// constructed from it.
class RankFileTest : public ::testing::Test {
 protected:
  std::string prefix(const std::string& verb) const {
    return "Cannot " + verb + " the ranking file rank.txt in /home/player/game: ";
  }

  FakePlatform platform;
  Form1 form{platform};
};

TEST_F(RankFileTest, RankreadFillsTheTableInTheFileOrderAndReadsNoFurther) {
  // The scores 5, 900, -3 are out of order on purpose, to show that reading does not sort. After
  // the tenth row come an eleventh line and a run of NUL bytes three times the line limit, which
  // would be an error if it were read.
  platform.files["rank.txt"] =
      joinLines({"\"\x8E\x52\x93\x63\",5", "\"  a, b \",900", "\"007\",-3", "\"\",0", "\"x\"\"y\",1", "\"E\",2",
                 "\"F\",3", "\"G\",4", "\"H\",5", "\"I\",6", "\"NOT READ\",7"}) +
      std::string(3 * rankfile::kMaxLineBytes, '\0');
  form.rankread();
  EXPECT_EQ(tableText(form), "山田 5,   a, b  900, 007 -3,  0, x\"y 1, E 2, F 3, G 4, H 5, I 6");
  // Ten lines are requested, not eleven, so whatever follows the tenth row cannot fail the read.
  EXPECT_EQ(platform.linesRead, 10);
  EXPECT_EQ(platform.filesOpen, 0);
}

TEST_F(RankFileTest, StartUpEndsWithAMessageNamingTheFileItsDirectoryAndTheFault) {
  // The opening quote, the limit less 5 letters, and the five bytes of quote, comma, digit, CR and
  // LF add up to the limit plus 1. The line end therefore counts towards the length.
  const std::string tooLong = "\"" + std::string(rankfile::kMaxLineBytes - 5, 'A') + "\",1\r\n";  // one byte over
  struct Case {
    const char* name;
    std::function<void(FakePlatform&)> prepare;
    std::string message;  // after "Cannot "
  };
  // Faults tied to one line carry its number, counted from 1, while too few rows and a failed open
  // name only the file. In the too-long case a whole default file follows the bad line, so the
  // length is the only fault.
  const Case cases[] = {
      {"no file", [](FakePlatform&) {}, "open the ranking file rank.txt in /home/player/game: No such file or directory."},
      {"a file the system will not open",
       [](FakePlatform& p) {
         p.files["rank.txt"] = kDefaultRankFile;
         p.faults.openForReading = true;
         p.faults.why = "it is a FIFO, not a regular file";
       },
       "open the ranking file rank.txt in /home/player/game: it is a FIFO, not a regular file."},
      {"nine rows",
       [](FakePlatform& p) { p.files["rank.txt"] = joinLines({kDefaultLines.begin(), kDefaultLines.end() - 1}); },
       "read the ranking file rank.txt in /home/player/game: the file has only 9 rows of the ten it needs."},
      {"a broken line", [](FakePlatform& p) { p.files["rank.txt"] = defaultFileWithLine(3, "\"BUTA,8000"); },
       "read the ranking file rank.txt in /home/player/game: line 3: the name has no closing double quote."},
      {"a score that is not a number",
       [](FakePlatform& p) { p.files["rank.txt"] = defaultFileWithLine(8, "\"TORI\",3.5"); },
       "read the ranking file rank.txt in /home/player/game: line 8: the score is not a whole number."},
      {"a line one byte too long",
       [&](FakePlatform& p) { p.files["rank.txt"] = joinLines({kDefaultLines[0]}) + tooLong + kDefaultRankFile; },
       "read the ranking file rank.txt in /home/player/game: line 2: the line is longer than 1048576 bytes."},
      {"a read that fails",
       [](FakePlatform& p) {
         p.files["rank.txt"] = kDefaultRankFile;
         p.faults.readLine = 4;
       },
       "read the ranking file rank.txt in /home/player/game: line 4: Input/output error."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform fresh;
    // The files and faults must be in place before the load, which reads rank.txt at once.
    c.prepare(fresh);
    Form1 freshForm{fresh};
    EXPECT_EQ(fatalMessage([&] { freshForm.Form1_Load(); }), "Cannot " + c.message);
    // The file is closed even though the load is left by an exception.
    EXPECT_EQ(fresh.filesOpen, 0);
    // The rest of the Load never ran: no plate parked, no game set up.
    EXPECT_EQ(freshForm.Image1[0].Top, 0.0f);
    EXPECT_EQ(freshForm.remaining, 0);
  }
}

TEST_F(RankFileTest, RankdefaultWritesTheDefaultFileAndLeavesTheTableAlone) {
  // The old file is longer than the new one. An exact match afterwards shows that the two extra
  // lines are gone and not left behind the tenth.
  platform.files["rank.txt"] = std::string(kDefaultRankFile) + "\"ELEVEN\",1\r\n\"TWELVE\",0\r\n";
  // Not "P" + ...: GCC 12 at -O3 warns falsely (-Wrestrict) on that operator+.
  for (int i = 0; i < kRankRows; ++i) form.rankname[i] = std::string("P").append(std::to_string(i));
  // Names P0 to P9 and scores of 77 differ from the defaults, so a reset of the table in memory
  // would be noticed.
  form.rankscore.fill(77);
  form.Label5[4].Caption = "shown";

  form.rankdefault();

  EXPECT_EQ(platform.file("rank.txt"), kDefaultRankFile);
  EXPECT_EQ(form.rankname[9], "P9");
  EXPECT_EQ(form.rankscore[0], 77);
  EXPECT_EQ(form.Label5[4].Caption, "shown");
  EXPECT_EQ(platform.filesOpen, 0);
}

TEST_F(RankFileTest, RankwriteWritesTheTableInItsOrder) {
  platform.files["rank.txt"] = std::string(kDefaultRankFile) + "\"ELEVEN\",1\r\n";
  // Several names change on their way to the file: a quote is doubled, a character outside the
  // code page becomes a question mark, and a line feed becomes a blank so that the row stays on
  // one line.
  const std::array<std::string, kRankRows> names = {"山田", "a\"b", "A😀B", "", " x ", "007", "two\nlines",
                                                    "tab\there", "Z", "KAME"};
  // Neither ascending nor descending, so a writer that sorted the rows would give a different
  // file.
  const std::array<std::int64_t, kRankRows> scores = {5, 900000, 3, 3, 2, 1, 0, -1, 1000, 1000};
  form.rankname = names;
  form.rankscore = scores;

  form.rankwrite();

  EXPECT_EQ(platform.file("rank.txt"),
            joinLines({"\"\x8E\x52\x93\x63\",5", "\"a\"\"b\",900000", "\"A?B\",3", "\"\",3", "\" x \",2", "\"007\",1",
                       "\"two lines\",0", "\"tab\there\",-1", "\"Z\",1000", "\"KAME\",1000"}));
  // The replacements are made in the written bytes only. The names in memory keep their emoji and
  // line feed.
  EXPECT_EQ(form.rankname, names);
  EXPECT_EQ(form.rankscore, scores);
  EXPECT_EQ(platform.filesOpen, 0);
}

// The first failing step ends the write: nothing further is written, the
// writer is dropped without its commit, and the message names the step.
TEST_F(RankFileTest, AFailedWriteEndsWithAMessageNamingTheStep) {
  const std::string oldFile = defaultFileWithLine(1, "\"\x8E\x52\x93\x63\",99999");
  struct Case {
    const char* name;
    std::function<void(FakePlatform::Faults&)> fault;
    std::string step;
  };
  const Case cases[] = {
      {"opening", [](FakePlatform::Faults& f) { f.openForWriting = true; }, "opening it for writing"},
      {"the first line", [](FakePlatform::Faults& f) { f.writeLine = 1; }, "writing line 1"},
      {"the tenth line", [](FakePlatform::Faults& f) { f.writeLine = 10; }, "writing line 10"},
      {"the commit", [](FakePlatform::Faults& f) { f.commit = true; }, "saving it"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakePlatform fresh;
    fresh.files["rank.txt"] = oldFile;
    c.fault(fresh.faults);
    fresh.faults.why = "File too large";
    Form1 freshForm{fresh};
    EXPECT_EQ(fatalMessage([&] { freshForm.rankdefault(); }), prefix("write") + c.step + ": File too large.");
    // The new rows take the place of the old file only at the commit, so a failure at the tenth
    // line or at the commit itself still leaves the old ranking whole.
    EXPECT_EQ(fresh.file("rank.txt"), oldFile);
    EXPECT_EQ(fresh.filesOpen, 0);
    // One attempt is made, even when the opening itself fails, and there is no second try.
    EXPECT_EQ(fresh.opensForWriting, 1);
  }
}

}  // namespace
}  // namespace platebreak::testing
