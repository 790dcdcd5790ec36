// The bytes of rank.txt and the ten ranking rows they stand for. The file
// itself is the platform's: the reader takes lines from a TextFileReader (or
// from bytes in memory), the writer hands out lines, so both directions can be
// tested and fuzzed with no disk.
//
// The written form, which `format` produces and `parse` reads back unchanged:
// ten lines, row 0 first, each
//     "NAME",SCORE CR LF
// with the name in code page 932 between double quotes and the score in plain
// decimal (a minus sign if negative, no leading zero, no blank). The file ends
// with the tenth line's CR LF. Names without a double quote, CR or LF are
// written byte for byte as they are held, tabs included (they end no line, and
// the reader keeps every byte between the quotes); the rest of a name changes
// so that the file always reads back as the same ten lines:
//   - a double quote inside a name is written doubled ("") and reads as one;
//   - CR and LF inside a name are written as blanks;
//   - a character code page 932 cannot hold is written as "?", and malformed
//     UTF-8 in memory likewise; the rest of the name is kept.
//
// Other forms, as `parse` reads them:
//   - a line ends at LF; a CR just before the LF belongs to the line end, so
//     CR LF and bare LF both end a line. The tenth line may lack its line end.
//   - blanks (spaces and tabs) may stand before the opening quote, around the
//     comma and after the score; inside the quotes every byte is the name's,
//     blanks, tabs and commas included.
//   - the score: an optional minus sign and decimal digits, leading zeros
//     allowed ("007" reads as 7, "-0" as 0), fitting in a signed 64-bit whole
//     number. A plus sign, a fraction, an exponent or any other text is an
//     error for that line.
//   - a name byte sequence that is not valid code page 932 reads as U+FFFD
//     (one for each byte that starts no character), which is written back as
//     "?".
//   - lines after the tenth are not read at all, whatever they hold.
//   - a line may hold kMaxLineBytes bytes, its line end included; a longer
//     one is an error for that line, found without holding more of it.
//   - an error names the first line that does not read, counted from 1: an
//     empty line (or one of blanks only), no opening double quote, no closing
//     double quote, no comma after the name, no score after the comma, a score
//     that is not a whole number or does not fit, text after the score, a line
//     that is too long, or a line the system could not read (its reason). A
//     file that ends before its tenth line is an error of the whole file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform.h"

namespace platebreak::rankfile {

inline constexpr int kRows = 10;
// Far above any name a player types: a line of one 2 GB name, or a device
// that never ends, costs this much memory and no more.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

struct Row {
  std::string name;  // UTF-8
  std::int64_t score = 0;
  bool operator==(const Row&) const = default;
};

using Table = std::array<Row, kRows>;

struct ReadError {
  int line = 0;  // 1 to 10; 0 when the fault is the file as a whole
  std::string reason;  // lower case, no full stop: "the name has no closing double quote"
};

struct ParseResult {
  Table rows;
  std::optional<ReadError> error;  // set: `rows` holds nothing of use
};

// Reads the ten lines and nothing after them.
ParseResult parse(TextFileReader& lines);
ParseResult parse(std::string_view bytes);
// One row as its line, CR LF included.
std::string formatLine(const Row& row);
std::string format(const Table& rows);

}  // namespace platebreak::rankfile
