// rankread, rankwrite and rankdefault: the ranking table to and from rank.txt
// in the current directory. The bytes themselves are rank_format's.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "atomic_file.h"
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

std::string currentDirectory() {
  std::error_code error;
  // The error_code overload reports a failed lookup without throwing, so fail still gets to give
  // its own reason.
  const std::filesystem::path path = std::filesystem::current_path(error);
  return error ? std::string("the current directory") : path.string();
}

[[noreturn]] void fail(const char* verb, const std::string& why) {
  throw FatalError(std::string("Cannot ") + verb + " the ranking file " + kRankFile + " in " + currentDirectory() +
                   ": " + why + ".");
}

std::string readWholeFile() {
  const int fd = ::open(kRankFile.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) fail("open", std::strerror(errno));
  std::string bytes;
  char buffer[4096];
  for (;;) {
    // A read may return fewer bytes than asked for; only 0 marks the end of the file.
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      // Saved first, because close may overwrite errno.
      const int error = errno;
      ::close(fd);
      fail("read", std::strerror(error));
    }
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

void writeTable(const rankfile::Table& table) {
  if (auto why = replaceFile(kRankFile, rankfile::format(table))) fail("write", *why);
}

}  // namespace

void Form1::rankread() {
  const rankfile::ParseResult read = rankfile::parse(readWholeFile());
  // The members are filled after this check, so a rejected file leaves them as they were.
  if (read.error) {
    const rankfile::ReadError& e = *read.error;
    fail("read", e.line > 0 ? "line " + std::to_string(e.line) + ": " + e.reason : e.reason);
  }
  for (int i = 0; i < kRankRows; ++i) {
    rankname[i] = read.rows[i].name;
    rankscore[i] = read.rows[i].score;
  }
}

void Form1::rankwrite() {
  rankfile::Table table;
  for (int i = 0; i < kRankRows; ++i) table[i] = {rankname[i], rankscore[i]};
  writeTable(table);
}

// Changes the file but not rankname and rankscore; a later "OK" writes the table in memory over
// it.
void Form1::rankdefault() { writeTable(kDefaultTable); }

}  // namespace platebreak
