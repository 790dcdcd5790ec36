#include "text_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platebreak::frontend {

namespace {

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something other";
}

std::string notRegular(mode_t mode) { return std::string("it is ") + kindOf(mode) + ", not a regular file"; }

class QtTextReader : public TextFileReader {
 public:
  // Takes over `fd` once open.
  bool open(int fd) { return file_.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle); }

  Status readLine(std::string& line, std::size_t maxBytes) override {
    // QIODevice::readLine(qint64) may hand back less than it is allowed
    // before the LF, so the line is gathered in pieces, up to one byte more
    // than allowed, which tells a line that is too long.
    line.clear();
    char piece[16384];
    while (line.size() <= maxBytes) {
      const std::size_t room = std::min(sizeof piece - 1, maxBytes + 1 - line.size());
      // Reads at most `room` bytes: the last place is for a NUL it adds.
      const qint64 n = file_.readLine(piece, static_cast<qint64>(room) + 1);
      if (file_.error() != QFileDevice::NoError) return Status::kFailed;
      if (n <= 0) break;
      line.append(piece, static_cast<std::size_t>(n));
      if (piece[n - 1] == '\n') break;
    }
    if (line.size() > maxBytes) return Status::kTooLong;
    return line.empty() ? Status::kEnd : Status::kLine;
  }
  std::string error() const override { return file_.errorString().toStdString(); }

 private:
  QFile file_;
};

class QtTextWriter : public TextFileWriter {
 public:
  explicit QtTextWriter(const QString& name) : file_(name) { file_.setDirectWriteFallback(true); }

  // Unbuffered: with QFileDevice's buffer the bytes reach the disk only in
  // commit(), whose flush failing (a file-size limit, a full disk) went
  // unnoticed, and the cut file replaced the old one. So each line is written
  // at once, and a failing line is seen and stops the write.
  bool open() {
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    keepGroup();
    return true;
  }
  bool writeLine(std::string_view bytes) override {
    // A write cut short by a limit returns what it wrote, with no error; the
    // write of the rest then fails with the system's reason.
    while (!bytes.empty()) {
      const qint64 n = file_.write(bytes.data(), static_cast<qint64>(bytes.size()));
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  bool commit() override { return file_.commit(); }
  std::string error() const override { return file_.errorString().toStdString(); }

 private:
  // QSaveFile keeps the old file's permission bits but gives the new file
  // the player's own group, so a score file shared through its group would
  // shut the other players out after one game. The group is carried over
  // where the player may set it; where not, the file is still written.
  void keepGroup() {
    struct stat old {};
    struct stat fresh {};
    if (::stat(QFile::encodeName(file_.fileName()).constData(), &old) != 0 || !S_ISREG(old.st_mode)) return;
    if (::fstat(file_.handle(), &fresh) != 0 || fresh.st_gid == old.st_gid) return;
    if (::fchown(file_.handle(), static_cast<uid_t>(-1), old.st_gid) != 0) return;
  }

  QSaveFile file_;
};

}  // namespace

std::string currentDirectory() { return QDir::currentPath().toStdString(); }

Opened<TextFileReader> openTextForReading(const std::string& name) {
  // Opened without blocking, so a FIFO with no writer cannot hold start-up;
  // what the name turns out to be is then asked of the open file itself, so
  // nothing can be swapped in between the check and the read.
  const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    const int error = errno;
    // A socket cannot be opened at all; say what it is rather than "No such
    // device or address".
    struct stat st {};
    if (error == ENXIO && ::stat(name.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return {nullptr, notRegular(st.st_mode)};
    return {nullptr, std::strerror(error)};
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    const int error = errno;
    ::close(fd);
    return {nullptr, std::strerror(error)};
  }
  if (!S_ISREG(st.st_mode)) {
    ::close(fd);
    return {nullptr, notRegular(st.st_mode)};
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  auto file = std::make_unique<QtTextReader>();
  if (!file->open(fd)) {
    ::close(fd);
    return {nullptr, file->error()};
  }
  return {std::move(file), {}};
}

Opened<TextFileWriter> openTextForWriting(const std::string& name) {
  auto file = std::make_unique<QtTextWriter>(QFile::decodeName(QByteArray::fromStdString(name)));
  if (!file->open()) return {nullptr, file->error()};
  return {std::move(file), {}};
}

}  // namespace platebreak::frontend
