// Plain text files with Qt Core, as the platform offers them to the rules.
// Reading takes a regular file only. Writing goes through QSaveFile: through
// a symbolic link to its target, keeping the file's permissions (and its
// group, where the player may set it), refusing an existing file that is not
// writable, and on Linux into an anonymous temporary file linked into place
// only when whole, so a failed or killed write leaves the old file. Where the
// folder takes no new file but the file is writable, the file is written in
// place, and a write cut short there leaves it cut.
#pragma once

#include <string>

#include "platform.h"

namespace platebreak::frontend {

// QDir::currentPath(), as UTF-8.
std::string currentDirectory();
// `name` is relative to the current directory, in the file system's encoding.
Opened<TextFileReader> openTextForReading(const std::string& name);
Opened<TextFileWriter> openTextForWriting(const std::string& name);

}  // namespace platebreak::frontend
