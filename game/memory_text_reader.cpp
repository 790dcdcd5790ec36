/*
 * Cuts lines off the front of a view of the unread text, copying only the line handed out.
 */
#include "memory_text_reader.h"

namespace platebreak {

TextFileReader::Status MemoryTextReader::readLine(std::string& line, std::size_t maxBytes) {
  if (rest_.empty()) return Status::kEnd;
  const std::size_t lf = rest_.find('\n');
  const std::size_t size = lf == std::string_view::npos ? rest_.size() : lf + 1;
  if (size > maxBytes) {
    // Later calls then return kEnd.
    rest_ = {};
    return Status::kTooLong;
  }
  line.assign(rest_.substr(0, size));
  rest_.remove_prefix(size);
  return Status::kLine;
}

}  // namespace platebreak
