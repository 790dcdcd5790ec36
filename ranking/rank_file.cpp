// rankread, rankwrite and rankdefault: the ranking table to and from rank.txt
// in the current directory. The bytes themselves are rank_format's.
#include "form1.h"
#include "rank_format.h"

namespace platebreak {

namespace {

// rankread and rankwrite index a rankfile table with kRankRows as the bound, so unequal sizes
// would run past one side or leave rows out.
static_assert(rankfile::kRows == kRankRows);

// Relative: the file follows the directory the program was started from.
const std::string kRankFile = "rank.txt";

// Highest score first, the order that owari's search for a place relies on.
const rankfile::Table kDefaultTable = {{
    {"HORONEMU", 10000},
    {"USAGI", 9000},
    {"BUTA", 8000},
    {"HAKASE", 7000},
    {"INU", 6000},
    {"SARU", 5000},
    {"HITUJI", 4000},
    {"TORI", 3000},
    {"YAGI", 2000},
    {"KAME", 1000},
}};

[[noreturn]] void fail(Platform& platform, const char* verb, const std::string& why) {
  throw FatalError(std::string("Cannot ") + verb + " the ranking file " + kRankFile + " in " + platform.CurDir() +
                   ": " + why + ".");
}

// Each step's failure ends the program; the writer, dropped on the way out,
// leaves the old file as it was.
void writeTable(Platform& platform, const rankfile::Table& table) {
  Opened<TextFileWriter> opened = platform.OpenForWriting(kRankFile);
  if (!opened.file) fail(platform, "write", "opening it for writing: " + opened.error);
  TextFileWriter& file = *opened.file;
  for (int i = 0; i < kRankRows; ++i) {
    if (!file.writeLine(rankfile::formatLine(table[i]))) {
      fail(platform, "write", "writing line " + std::to_string(i + 1) + ": " + file.error());
    }
  }
  if (!file.commit()) fail(platform, "write", "saving it: " + file.error());
}

}  // namespace

void Form1::rankread() {
  rankfile::ParseResult read;
  {
    Opened<TextFileReader> opened = platform_.OpenForReading(kRankFile);
    if (!opened.file) fail(platform_, "open", opened.error);
    read = rankfile::parse(*opened.file);
  }
  if (read.error) {
    const rankfile::ReadError& e = *read.error;
    fail(platform_, "read", e.line > 0 ? "line " + std::to_string(e.line) + ": " + e.reason : e.reason);
  }
  for (int i = 0; i < kRankRows; ++i) {
    rankname[i] = read.rows[i].name;
    rankscore[i] = read.rows[i].score;
  }
}

void Form1::rankwrite() {
  rankfile::Table table;
  for (int i = 0; i < kRankRows; ++i) table[i] = {rankname[i], rankscore[i]};
  writeTable(platform_, table);
}

void Form1::rankdefault() { writeTable(platform_, kDefaultTable); }

}  // namespace platebreak
