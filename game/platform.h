// What the rules ask of the outside world. The front end implements it with
// Qt and an audio library; tests hand in a fake with scripted draws.
#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "controls.h"

namespace platebreak {

// A failure that ends the program: the front end shows the message and exits
// with a non-zero status. The rules never catch it.
class FatalError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A text file opened for reading, taken a line at a time from its start.
// Closed when destroyed.
class TextFileReader {
 public:
  enum class Status {
    kLine,     // `line` holds the next line
    kEnd,      // the file has no further line
    kTooLong,  // the next line holds more than the bytes allowed; nothing more is read
    kFailed,   // the system could not read; error() says why
  };
  virtual ~TextFileReader() = default;
  // The next line as its bytes up to and including its LF; the file's last
  // line may lack the LF. A line of more than `maxBytes` bytes, its LF
  // included, is kTooLong, and no more of it than that is held in memory, so
  // a file of one endless line costs `maxBytes` at most.
  virtual Status readLine(std::string& line, std::size_t maxBytes) = 0;
  virtual std::string error() const = 0;
};

// A text file opened for writing. What is written takes the place of the
// file's content only at commit(); a writer destroyed before that leaves the
// file as it was, as far as the system allows (see the front end).
class TextFileWriter {
 public:
  virtual ~TextFileWriter() = default;
  // One line's bytes, its line end included, written as they are. False on
  // failure, with the reason in error().
  virtual bool writeLine(std::string_view bytes) = 0;
  // Closes the file, which then holds what was written. False on failure,
  // with the reason in error().
  virtual bool commit() = 0;
  virtual std::string error() const = 0;
};

// An opened file, or the system's reason why it could not be opened.
template <typename File>
struct Opened {
  std::unique_ptr<File> file;
  std::string error;  // set when `file` is empty
};

class Platform {
 public:
  virtual ~Platform() = default;

  // A uniform draw in [0, 1). Unreseeded, the sequence is the same every run.
  virtual float Rnd() = 0;
  // Reseed the generator from the clock.
  virtual void Randomize() = 0;
  virtual void Beep() = 0;
  // End the program at once: no further event is handled.
  virtual void End() = 0;
  // The program's own directory, without a trailing separator.
  virtual std::string AppPath() = 0;
  // Send a command ("open", "prev", "play") to the multimedia control with its
  // current settings. Never waits for the sound; reports nothing back.
  virtual void mciCommand(const MMControl& control, std::string_view command) = 0;

  // The current directory, for messages; text files are named relative to it.
  virtual std::string CurDir() = 0;
  // A plain text file in the current directory. Reading takes only a regular
  // file (after following links): anything else is refused at once, without
  // waiting for a writer or a device. Writing creates the file if it is
  // missing and replaces its content if it is there.
  virtual Opened<TextFileReader> OpenForReading(const std::string& name) = 0;
  virtual Opened<TextFileWriter> OpenForWriting(const std::string& name) = 0;
};

}  // namespace platebreak
