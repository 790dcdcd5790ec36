#include "rank_format.h"

#include <charconv>

#include "cp932.h"
#include "memory_text_reader.h"

namespace platebreak::rankfile {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::size_t skipBlanks(std::string_view line, std::size_t i) {
  while (i < line.size() && isBlank(line[i])) ++i;
  return i;
}

// A line as read, without its line end: a CR just before the LF belongs to
// the line end too.
std::string_view withoutLineEnd(std::string_view line) {
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

// One line into one row; the reason why not, otherwise.
std::optional<std::string> parseLine(std::string_view line, Row& row) {
  std::size_t i = skipBlanks(line, 0);
  if (i == line.size()) return "the line is empty";
  if (line[i] != '"') return "the name does not begin with a double quote";
  ++i;

  std::string name;
  for (;;) {
    if (i == line.size()) return "the name has no closing double quote";
    const char c = line[i++];
    if (c == '"') {
      if (i < line.size() && line[i] == '"') {
        name += '"';
        ++i;
        continue;
      }
      break;
    }
    name += c;
  }

  i = skipBlanks(line, i);
  if (i == line.size() || line[i] != ',') return "there is no comma after the name";
  i = skipBlanks(line, i + 1);
  if (i == line.size()) return "there is no score after the comma";

  const char* const end = line.data() + line.size();
  std::int64_t score = 0;
  const auto [stop, ec] = std::from_chars(line.data() + i, end, score);
  if (ec == std::errc::invalid_argument) return "the score is not a whole number";
  if (ec == std::errc::result_out_of_range) return "the score does not fit in a 64-bit whole number";
  // "12.5" and "1e3" are numbers, but not whole ones as written; anything else
  // after the digits is another field.
  if (stop != end && (*stop == '.' || *stop == 'e' || *stop == 'E')) return "the score is not a whole number";
  if (skipBlanks(line, static_cast<std::size_t>(stop - line.data())) != line.size()) {
    return "there is more text after the score";
  }

  row.name = cp932::toUtf8(name);
  row.score = score;
  return std::nullopt;
}

}  // namespace

ParseResult parse(TextFileReader& lines) {
  ParseResult result;
  std::string line;
  for (int r = 0; r < kRows; ++r) {
    const auto fault = [&](std::string reason) {
      result.error = ReadError{r + 1, std::move(reason)};
      return result;
    };
    switch (lines.readLine(line, kMaxLineBytes)) {
      case TextFileReader::Status::kLine:
        break;
      case TextFileReader::Status::kEnd:
        result.error = ReadError{0, "the file has only " + std::to_string(r) + (r == 1 ? " row" : " rows") +
                                        " of the ten it needs"};
        return result;
      case TextFileReader::Status::kTooLong:
        return fault("the line is longer than " + std::to_string(kMaxLineBytes) + " bytes");
      case TextFileReader::Status::kFailed:
        return fault(lines.error());
    }
    if (auto reason = parseLine(withoutLineEnd(line), result.rows[r])) return fault(std::move(*reason));
  }
  return result;
}

ParseResult parse(std::string_view bytes) {
  MemoryTextReader lines(bytes);
  return parse(lines);
}

std::string formatLine(const Row& row) {
  std::string out = "\"";
  // Code page 932 puts no double quote, CR or LF inside a two-byte character,
  // so these bytes stand for themselves.
  for (const char c : cp932::fromUtf8(row.name)) {
    if (c == '"') {
      out += "\"\"";
    } else if (c == '\r' || c == '\n') {
      out += ' ';
    } else {
      out += c;
    }
  }
  out += "\",";
  out += std::to_string(row.score);
  out += "\r\n";
  return out;
}

std::string format(const Table& rows) {
  std::string out;
  for (const Row& row : rows) out += formatLine(row);
  return out;
}

}  // namespace platebreak::rankfile
