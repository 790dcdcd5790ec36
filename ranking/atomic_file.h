// Replacing a file whole or not at all: a write that fails part of the way, or
// a program killed while it writes, leaves the old file as it was.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platebreak {

// Writes `bytes` to a new file beside `name` (same directory, so the rename
// cannot cross file systems), flushes it to the disk and renames it over
// `name`. On failure, returns why, naming the step ("cannot create the
// temporary file rank.txt.new.123: Permission denied"); the temporary file is
// removed again and `name` is left untouched.
std::optional<std::string> replaceFile(const std::string& name, std::string_view bytes);

}  // namespace platebreak
