// The rules' view of the outside world, with Qt.
#pragma once

#include <functional>
#include <string>

#include "platform.h"
#include "random_source.h"

namespace platebreak::frontend {

class MciSound;

class QtPlatform : public Platform {
 public:
  explicit QtPlatform(MciSound& sound) : sound_(sound) {}

  float Rnd() override { return random_.next(); }
  void Randomize() override { random_.reseedFromClock(); }
  void Beep() override;
  // Runs the end handler, which the window sets so that no further event is
  // handled; without one, leaves the event loop with status 0.
  void End() override;
  // QCoreApplication::applicationDirPath(), as UTF-8.
  std::string AppPath() override;
  void mciCommand(const MMControl& control, std::string_view command) override;
  // The current directory and the files of text_files.h.
  std::string CurDir() override;
  Opened<TextFileReader> OpenForReading(const std::string& name) override;
  Opened<TextFileWriter> OpenForWriting(const std::string& name) override;

  void setEndHandler(std::function<void()> handler) { endHandler_ = std::move(handler); }

 private:
  RandomSource random_;
  MciSound& sound_;
  std::function<void()> endHandler_;
};

}  // namespace platebreak::frontend
