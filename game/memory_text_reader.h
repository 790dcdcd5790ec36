// Lines of text held in memory, read as a file's: the reader behind
// rankfile::parse of a whole file's bytes and the test platform's files.
#pragma once

#include <string_view>

#include "platform.h"

namespace platebreak {

class MemoryTextReader : public TextFileReader {
 public:
  // `bytes` must outlive the reader.
  explicit MemoryTextReader(std::string_view bytes) : rest_(bytes) {}

  Status readLine(std::string& line, std::size_t maxBytes) override;
  std::string error() const override { return {}; }

 private:
  std::string_view rest_;
};

}  // namespace platebreak
