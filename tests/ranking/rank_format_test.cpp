// The bytes of rank.txt against the ten rows, both ways, with no disk.
#include <gtest/gtest.h>

#include <limits>

#include "game_fixture.h"
#include "rank_fixtures.h"
#include "rank_format.h"

namespace platebreak::testing {
namespace {

using rankfile::format;
using rankfile::parse;
using rankfile::Table;

// The size includes quotes, commas and CR LF: the HORONEMU line takes 10 + 1 + 5 + 2 = 18 bytes,
// and the ten lines come to 139. A change of line end or quoting would alter the total.
TEST(RankFormat, TheDefaultTableIsTheDefaultFileOf139Bytes) {
  const std::string written = format(defaultTable());
  EXPECT_EQ(written, kDefaultRankFile);
  EXPECT_EQ(written.size(), 139u);
  const auto read = parse(written);
  // The streamed text is evaluated only if the assertion fails, so the reason is not read from an
  // empty error. Stopping here also keeps the rows of a failed parse from being compared.
  ASSERT_FALSE(read.error) << read.error->reason;
  EXPECT_EQ(read.rows, defaultTable());
}

// A name or score in row 3 (line 4), how its line is written, and what reads
// back from that line.
TEST(RankFormat, EachRowIsWrittenAsItsLineAndReadsBack) {
  // The last field differs from the row name where writing loses something. It is the name a
  // player would see after a restart.
  struct Case {
    const char* name;
    std::string rowName;
    std::int64_t score;
    std::string line;
    std::string readsBackAs;
  };
  // Doubling is what makes quotes reversible: the name made of a quote, a comma and a 9 looks like
  // the end of a field, yet reads back whole. Line breaks are not reversible: CR and LF become one
  // blank apiece, so a CR LF pair gives two. In the malformed case the byte FF gives one question
  // mark and the cut-off pair E3 81 gives one more, hence two before the Z.
  const Case cases[] = {
      {"commas and blanks, leading and trailing", "  A, B ,C  ", 7000, "\"  A, B ,C  \",7000", "  A, B ,C  "},
      {"digits only, leading zeros", "007", 7000, "\"007\",7000", "007"},
      {"empty", "", 7000, "\"\",7000", ""},
      {"the separator of the panel rows", "\u30FB\u30FB\u30FB ", 7000, "\"\x81\x45\x81\x45\x81\x45 \",7000",
       "\u30FB\u30FB\u30FB "},
      {"a double quote inside", "a\"b", 7000, "\"a\"\"b\",7000", "a\"b"},
      {"a double quote alone", "\"", 7000, "\"\"\"\",7000", "\""},
      {"double quotes at both ends", "\"x\"", 7000, "\"\"\"x\"\"\",7000", "\"x\""},
      {"a quote and a comma, as a line would hold", "\",9", 7000, "\"\"\",9\",7000", "\",9"},
      {"line breaks", "a\r\nb\nd\re", 7000, "\"a  b d e\",7000", "a  b d e"},
      {"tabs, kept as they are", "\tb\tc\t", 7000, "\"\tb\tc\t\",7000", "\tb\tc\t"},
      {"Japanese", "山田", 7000, "\"\x8E\x52\x93\x63\",7000", "山田"},
      {"full-width tilde and minus, as CP932 maps them", "～－", 7000, "\"\x81\x60\x81\x7C\",7000", "～－"},
      {"half-width katakana", "ｶﾒ", 7000, "\"\xB6\xD2\",7000", "ｶﾒ"},
      {"outside the code page, the rest kept", "A😀B", 7000, "\"A?B\",7000", "A?B"},
      {"outside the code page, Latin", "Zoë", 7000, "\"Zo?\",7000", "Zo?"},
      {"malformed UTF-8 in memory", "A\xFF\xE3\x81Z", 7000, "\"A??Z\",7000", "A??Z"},
      {"score zero", "INU", 0, "\"INU\",0", "INU"},
      {"negative score", "INU", -25, "\"INU\",-25", "INU"},
      {"largest score", "INU", std::numeric_limits<std::int64_t>::max(), "\"INU\",9223372036854775807", "INU"},
      {"smallest score", "INU", std::numeric_limits<std::int64_t>::min(), "\"INU\",-9223372036854775808", "INU"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Table table = defaultTable();
    // Index 3 is the fourth line of the file. The other nine rows stay at their defaults, so
    // damage to a neighbouring line would also fail the comparison.
    table[3] = {c.rowName, c.score};
    const std::string written = format(table);
    EXPECT_EQ(written, defaultFileWithLine(4, c.line));

    // Parses the bytes just written, not the expected line, so the two directions are checked
    // against each other.
    const auto read = parse(written);
    ASSERT_FALSE(read.error) << read.error->reason;
    Table expected = defaultTable();
    expected[3] = {c.readsBackAs, c.score};
    EXPECT_EQ(read.rows, expected);
  }
}

// Forms the writer never makes, and what they read as.
TEST(RankFormat, OtherFormsReadAsDocumented) {
  // There is no column for the written form, because these inputs need not come back as the same
  // bytes: a score of 0007000 is read as 7000 and would be written without its zeros.
  struct Case {
    const char* name;
    std::string file;
    int row;  // the row to check; the others must be the default rows
    std::string rowName;
    std::int64_t score;
  };
  // Blanks and tabs are dropped around the fields but kept inside the quotes. Bytes that do not
  // decode become U+FFFD, and a lead byte never swallows the closing quote or a blank after it.
  // The split literal after \x80 is needed because the B would otherwise be read as another hex
  // digit. The longest line is one quote, the limit less 9 letters, and 8 more bytes for quote,
  // comma, 7000, CR and LF, which is exactly the limit.
  const Case cases[] = {
      {"bare LF line ends", joinLines({kDefaultLines.begin(), kDefaultLines.end()}, "\n"), 0, "HORONEMU", 10000},
      {"the tenth line without its line end",
       joinLines({kDefaultLines.begin(), kDefaultLines.end() - 1}) + "\"KAME\",1000", 9, "KAME", 1000},
      {"blanks and tabs around the fields", defaultFileWithLine(4, " \t\"HAKASE\" \t, \t7000 \t"), 3, "HAKASE", 7000},
      {"blanks, tabs and commas inside the quotes", defaultFileWithLine(4, "\" a,\tb \",7000"), 3, " a,\tb ", 7000},
      {"a CR inside the quotes", defaultFileWithLine(4, "\"a\rb\",7000"), 3, "a\rb", 7000},
      {"leading zeros in the score", defaultFileWithLine(4, "\"HAKASE\",0007000"), 3, "HAKASE", 7000},
      {"minus zero", defaultFileWithLine(4, "\"HAKASE\",-0"), 3, "HAKASE", 0},
      {"a negative score", defaultFileWithLine(4, "\"HAKASE\",-7"), 3, "HAKASE", -7},
      {"the IBM extension's second code for one kanji", defaultFileWithLine(4, "\"\xED\x40\",7000"), 3, "纊", 7000},
      {"bytes that are not CP932", defaultFileWithLine(4, "\"A\x80" "B\xFF\",7000"), 3, "A\uFFFDB\uFFFD", 7000},
      {"a lead byte with a bad trail byte", defaultFileWithLine(4, "\"\x81 Z\",7000"), 3, "\uFFFD Z", 7000},
      {"a lead byte cut off by the quote", defaultFileWithLine(4, "\"A\x81\",7000"), 3, "A\uFFFD", 7000},
      {"a line as long as a line may be, CR LF included",
       defaultFileWithLine(4, "\"" + std::string(rankfile::kMaxLineBytes - 9, 'N') + "\",7000"), 3,
       std::string(rankfile::kMaxLineBytes - 9, 'N'), 7000},
      {"more than ten lines, the rest not read",
       std::string(kDefaultRankFile) + "\"ELEVEN\",99999\r\nnot a row at all\r\n\r\n\"", 9, "KAME", 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = parse(c.file);
    // The line and reason are read only when the assertion fails, that is, when there is an error
    // to describe.
    ASSERT_FALSE(read.error) << "line " << read.error->line << ": " << read.error->reason;
    // Starting from the default rows means that the nine others are checked too. For the LF case
    // this shows that all ten lines were split correctly.
    Table expected = defaultTable();
    expected[static_cast<std::size_t>(c.row)] = {c.rowName, c.score};
    EXPECT_EQ(read.rows, expected);
  }
}

TEST(RankFormat, RowsOutOfOrderReadInTheFileOrderAndAreWrittenSo) {
  // The file holds 5, then 900000, then 300, and ends with a negative score. None of this is an
  // error, because order is not part of the format.
  const std::string file = joinLines({"\"LOW\",5", "\"HIGH\",900000", "\"MID\",300", "\"A\",1", "\"B\",2",
                                      "\"C\",3", "\"D\",4", "\"E\",5", "\"F\",6", "\"G\",-7"});
  const auto read = parse(file);
  ASSERT_FALSE(read.error) << read.error->reason;
  EXPECT_EQ(read.rows[0], (rankfile::Row{"LOW", 5}));
  EXPECT_EQ(read.rows[1], (rankfile::Row{"HIGH", 900000}));
  EXPECT_EQ(read.rows[9], (rankfile::Row{"G", -7}));
  // Writing the rows again gives the same bytes, so neither direction sorts, and a file in an odd
  // order survives a read and a write.
  EXPECT_EQ(format(read.rows), file);
}

TEST(RankFormat, ALineThatDoesNotReadIsNamedWithWhatIsWrong) {
  struct Case {
    const char* name;
    std::string file;
    // Counted from 1. Zero means that no single line is at fault, as when the file ends too early.
    int line;
    std::string reason;
  };
  const std::vector<std::string> defaults(kDefaultLines.begin(), kDefaultLines.end());
  // Takes n from 0 to 10; a larger n would run past the default lines.
  const auto firstLines = [&](int n) { return std::vector<std::string>(defaults.begin(), defaults.begin() + n); };
  // Lines are split before quotes are looked at, so a name broken by CR LF has no closing quote on
  // its first line. A single quote inside a name closes it, and the A of AGI then stands where the
  // comma should be. Only one CR belongs to the line end; a second one counts as text after the
  // score. An empty tenth line is a fault of that line and not a missing row. The long line is 1 +
  // (limit - 8) + 8 bytes, one over, and the NUL run exceeds the limit with no line end in sight.
  const Case cases[] = {
      {"an empty file", "", 0, "the file has only 0 rows of the ten it needs"},
      {"one row", joinLines(firstLines(1)), 0, "the file has only 1 row of the ten it needs"},
      {"nine rows", joinLines(firstLines(9)), 0, "the file has only 9 rows of the ten it needs"},
      {"nine rows and an empty line", joinLines(firstLines(9)) + "\r\n", 10, "the line is empty"},
      {"an empty line among the rows", defaultFileWithLine(3, ""), 3, "the line is empty"},
      {"a line of blanks", defaultFileWithLine(3, " \t "), 3, "the line is empty"},
      {"no opening quote", defaultFileWithLine(5, "INU,6000"), 5, "the name does not begin with a double quote"},
      {"no closing quote", defaultFileWithLine(2, "\"USAGI,9000"), 2, "the name has no closing double quote"},
      {"a name broken by a line end", defaultFileWithLine(2, "\"USA\r\nGI\",9000"), 2,
       "the name has no closing double quote"},
      {"a quote inside a name, not doubled", defaultFileWithLine(2, "\"US\"AGI\",9000"), 2,
       "there is no comma after the name"},
      {"no comma", defaultFileWithLine(1, "\"HORONEMU\" 10000"), 1, "there is no comma after the name"},
      {"no comma, no score", defaultFileWithLine(1, "\"HORONEMU\""), 1, "there is no comma after the name"},
      {"nothing after the comma", defaultFileWithLine(10, "\"KAME\","), 10, "there is no score after the comma"},
      {"blanks after the comma", defaultFileWithLine(10, "\"KAME\",  "), 10, "there is no score after the comma"},
      {"a fraction", defaultFileWithLine(6, "\"SARU\",5000.5"), 6, "the score is not a whole number"},
      {"a fraction of zero", defaultFileWithLine(6, "\"SARU\",5000.0"), 6, "the score is not a whole number"},
      {"an exponent", defaultFileWithLine(6, "\"SARU\",5E3"), 6, "the score is not a whole number"},
      {"letters", defaultFileWithLine(6, "\"SARU\",many"), 6, "the score is not a whole number"},
      {"a plus sign", defaultFileWithLine(6, "\"SARU\",+5000"), 6, "the score is not a whole number"},
      {"a minus sign alone", defaultFileWithLine(6, "\"SARU\",-"), 6, "the score is not a whole number"},
      {"a score a quoted text", defaultFileWithLine(6, "\"SARU\",\"5000\""), 6, "the score is not a whole number"},
      {"above the largest", defaultFileWithLine(6, "\"SARU\",9223372036854775808"), 6,
       "the score does not fit in a 64-bit whole number"},
      {"below the smallest", defaultFileWithLine(6, "\"SARU\",-9223372036854775809"), 6,
       "the score does not fit in a 64-bit whole number"},
      {"a word after the score", defaultFileWithLine(7, "\"HITUJI\",4000 points"), 7,
       "there is more text after the score"},
      {"a third field", defaultFileWithLine(7, "\"HITUJI\",4000,12"), 7, "there is more text after the score"},
      {"a CR in the middle of the line end", defaultFileWithLine(7, "\"HITUJI\",4000\r"), 7,
       "there is more text after the score"},
      {"a line one byte too long",
       defaultFileWithLine(4, "\"" + std::string(rankfile::kMaxLineBytes - 8, 'N') + "\",7000"), 4,
       "the line is longer than 1048576 bytes"},
      {"one endless line of NUL bytes", std::string(rankfile::kMaxLineBytes + 1, '\0'), 1,
       "the line is longer than 1048576 bytes"},
      {"the first fault wins over too few rows", joinLines({defaults[0], "\"USAGI\"", defaults[2]}), 2,
       "there is no comma after the name"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto read = parse(c.file);
    // Must stop the test on failure, since the next two checks read through the error.
    ASSERT_TRUE(read.error);
    EXPECT_EQ(read.error->line, c.line);
    EXPECT_EQ(read.error->reason, c.reason);
  }
}

}  // namespace
}  // namespace platebreak::testing
