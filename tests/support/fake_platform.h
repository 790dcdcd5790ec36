// A Platform for headless tests: scripted draws, and a record of every call
// the rules make of the outside world.
#pragma once

#include <deque>
#include <string>
#include <vector>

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

  // Hits so far, counted by their "play" command.
  int plays() const {
    int n = 0;
    for (const auto& c : mci) n += (c.command == "play");
    return n;
  }
};

// The largest single-precision value below 1.
inline constexpr float kLargestDraw = 0.99999994f;

}  // namespace platebreak::testing
