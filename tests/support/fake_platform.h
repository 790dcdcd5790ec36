// A Platform for headless tests: scripted draws, text files held in memory
// with failures on request, and a record of every call the rules make of the
// outside world.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "memory_text_reader.h"
#include "platform.h"

namespace platebreak::testing {

class FakePlatform : public Platform {
 public:
  // Draws handed out in order; once they run out, every draw is `fallback`.
  std::deque<float> draws;
  float fallback = 0.5f;

  int drawCount = 0;
  int reseedCount = 0;
  int beepCount = 0;
  int endCount = 0;
  std::string appPath = "/opt/game";
  struct MciCall {
    std::string deviceType;
    std::string fileName;
    std::string command;
  };
  std::vector<MciCall> mci;

  float Rnd() override {
    ++drawCount;
    if (draws.empty()) return fallback;
    const float u = draws.front();
    draws.pop_front();
    return u;
  }
  void Randomize() override { ++reseedCount; }
  void Beep() override { ++beepCount; }
  void End() override { ++endCount; }
  std::string AppPath() override { return appPath; }
  void mciCommand(const MMControl& control, std::string_view command) override {
    mci.push_back({control.DeviceType, control.FileName, std::string(command)});
  }

  // The current directory's files by name. A write replaces a file whole at
  // its commit, or leaves it as it was.
  std::map<std::string, std::string> files;
  std::string curDir = "/home/player/game";
  // A step fails with `why` when its field is set: opening for reading or
  // for writing, reading or writing the line of that number (from 1), the
  // commit.
  struct Faults {
    bool openForReading = false;
    int readLine = 0;
    bool openForWriting = false;
    int writeLine = 0;
    bool commit = false;
    std::string why = "Input/output error";
  } faults;
  int linesRead = 0;
  int opensForWriting = 0;
  int filesOpen = 0;  // opened and not yet closed, readers and writers

  std::string CurDir() override { return curDir; }
  Opened<TextFileReader> OpenForReading(const std::string& name) override {
    if (faults.openForReading) return {nullptr, faults.why};
    const auto found = files.find(name);
    if (found == files.end()) return {nullptr, "No such file or directory"};
    return {std::make_unique<Reader>(*this, found->second), {}};
  }
  Opened<TextFileWriter> OpenForWriting(const std::string& name) override {
    ++opensForWriting;
    if (faults.openForWriting) return {nullptr, faults.why};
    return {std::make_unique<Writer>(*this, name), {}};
  }
  bool hasFile(const std::string& name) const { return files.contains(name); }
  // A file's bytes, "(no file)" when there is none.
  std::string file(const std::string& name) const {
    const auto found = files.find(name);
    return found == files.end() ? "(no file)" : found->second;
  }

  // Hits so far, counted by their "play" command.
  int plays() const {
    int n = 0;
    for (const auto& c : mci) n += (c.command == "play");
    return n;
  }

 private:
  // Counts itself open for its life.
  class OpenFile {
   public:
    explicit OpenFile(FakePlatform& platform) : platform_(platform) { ++platform_.filesOpen; }
    ~OpenFile() { --platform_.filesOpen; }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

   protected:
    FakePlatform& platform_;
  };

  class Reader : public TextFileReader, OpenFile {
   public:
    Reader(FakePlatform& platform, const std::string& bytes) : OpenFile(platform), bytes_(bytes), lines_(bytes_) {}
    Status readLine(std::string& line, std::size_t maxBytes) override {
      if (++platform_.linesRead == platform_.faults.readLine) return Status::kFailed;
      return lines_.readLine(line, maxBytes);
    }
    std::string error() const override { return platform_.faults.why; }

   private:
    std::string bytes_;  // as the file was when opened
    MemoryTextReader lines_;
  };

  class Writer : public TextFileWriter, OpenFile {
   public:
    Writer(FakePlatform& platform, std::string name) : OpenFile(platform), name_(std::move(name)) {}
    bool writeLine(std::string_view bytes) override {
      if (++lines_ == platform_.faults.writeLine) return false;
      written_ += bytes;
      return true;
    }
    bool commit() override {
      if (platform_.faults.commit) return false;
      platform_.files[name_] = written_;
      return true;
    }
    std::string error() const override { return platform_.faults.why; }

   private:
    std::string name_;
    std::string written_;
    int lines_ = 0;
  };
};

// The largest single-precision value below 1.
inline constexpr float kLargestDraw = 0.99999994f;

}  // namespace platebreak::testing
