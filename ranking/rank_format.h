// The bytes of rank.txt and the ten ranking rows they stand for, with no file
// and no disk in between, so both directions can be tested and fuzzed alone.
//
// The written form, which `format` produces and `parse` reads back unchanged:
// ten lines, row 0 first, each
//     "NAME",SCORE CR LF
// with the name in code page 932 between double quotes and the score in plain
// decimal (a minus sign if negative, no leading zero, no blank). The file ends
// with the tenth line's CR LF. Names without a double quote, CR, LF or tab are
// written byte for byte as they are held; the rest of a name changes so that
// the file always reads back as the same ten lines:
//   - a double quote inside a name is written doubled ("") and reads as one;
//   - CR, LF and tab inside a name are written as blanks;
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
//   - an error names the first line that does not read, counted from 1: an
//     empty line (or one of blanks only), no opening double quote, no closing
//     double quote, no comma after the name, no score after the comma, a score
//     that is not a whole number or does not fit, or text after the score. A
//     file that ends before its tenth line is an error of the whole file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platebreak::rankfile {

inline constexpr int kRows = 10;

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

ParseResult parse(std::string_view bytes);
std::string format(const Table& rows);

}  // namespace platebreak::rankfile
