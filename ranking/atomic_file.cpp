#include "atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace platebreak {

namespace {

std::string because(const std::string& what, int error) { return what + ": " + std::strerror(error); }

bool writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return true;
}

}  // namespace

std::optional<std::string> replaceFile(const std::string& name, std::string_view bytes) {
  // A name of our own per process; a left-over from a killed run with the
  // same process id is never opened, the next number is taken instead.
  const std::string stem = name + ".new." + std::to_string(::getpid());
  std::string temporary;
  int fd = -1;
  for (int n = 0; fd < 0; ++n) {
    temporary = n == 0 ? stem : stem + "." + std::to_string(n);
    // 0666 under the umask: the mode a file created in place would have.
    fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0 && (errno != EEXIST || n == 99)) {
      return because("cannot create the temporary file " + temporary, errno);
    }
  }

  std::optional<std::string> failure;
  if (!writeAll(fd, bytes)) {
    failure = because("cannot write the temporary file " + temporary, errno);
  } else if (::fsync(fd) != 0) {
    failure = because("cannot flush the temporary file " + temporary + " to the disk", errno);
  }
  if (::close(fd) != 0 && !failure) failure = because("cannot close the temporary file " + temporary, errno);
  if (!failure && std::rename(temporary.c_str(), name.c_str()) != 0) {
    failure = because("cannot rename the temporary file " + temporary + " to " + name, errno);
  }
  if (failure) ::unlink(temporary.c_str());
  return failure;
}

}  // namespace platebreak
