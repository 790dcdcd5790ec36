// libFuzzer target for the rank.txt reader. Beyond not crashing: whatever
// reads must write as ten CR LF lines that read again, the second writing must
// equal the first, and a row whose name the writer keeps as it is must read
// back as the same row.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cp932.h"
#include "rank_format.h"

namespace {

using platebreak::rankfile::format;
using platebreak::rankfile::parse;
using platebreak::rankfile::Row;

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "property broken: %s\n", what);
  std::abort();
}

// Names the writer changes on purpose: CR and LF become blanks, and U+FFFD
// (an undecodable byte) becomes "?".
bool writtenAsHeld(const Row& row) {
  return row.name.find_first_of("\r\n") == std::string::npos &&
         row.name.find(platebreak::cp932::kReplacement) == std::string::npos;
}

bool tenCrLfLines(std::string_view bytes) {
  int lines = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      if (i == 0 || bytes[i - 1] != '\r') return false;
      ++lines;
    } else if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) {
      return false;
    }
  }
  return lines == 10 && bytes.ends_with("\r\n");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto first = parse(bytes);
  if (first.error) {
    require(first.error->line >= 0 && first.error->line <= 10, "an error names line 0 to 10");
    require(!first.error->reason.empty(), "an error says what is wrong");
    return 0;
  }

  const std::string written = format(first.rows);
  require(tenCrLfLines(written), "the writer makes ten CR LF lines");
  const auto second = parse(written);
  require(!second.error, "what the writer makes reads again");
  require(format(second.rows) == written, "writing what was read back changes nothing");
  for (std::size_t i = 0; i < first.rows.size(); ++i) {
    require(second.rows[i].score == first.rows[i].score, "every score reads back");
    if (writtenAsHeld(first.rows[i])) require(second.rows[i] == first.rows[i], "a kept name reads back");
  }
  return 0;
}
