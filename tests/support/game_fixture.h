// A Form1 on a fake platform whose current directory holds the default
// rank.txt, as the program is started from a folder with one.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "fake_platform.h"
#include "form1.h"

namespace platebreak::testing {

inline constexpr const char* kDefaultRankFile =
    "\"HORONEMU\",10000\r\n\"USAGI\",9000\r\n\"BUTA\",8000\r\n\"HAKASE\",7000\r\n"
    "\"INU\",6000\r\n\"SARU\",5000\r\n\"HITUJI\",4000\r\n\"TORI\",3000\r\n"
    "\"YAGI\",2000\r\n\"KAME\",1000\r\n";

class GameFixture : public ::testing::Test {
 protected:
  void SetUp() override { platform.files["rank.txt"] = kDefaultRankFile; }

  // Start-up as the program does it, with the first eight draws scripted.
  void load(std::initializer_list<float> speedDraws = {}) {
    for (float u : speedDraws) platform.draws.push_back(u);
    form.Form1_Load();
  }

  void ticks(int n) {
    for (int t = 0; t < n; ++t) form.Timer2_Timer();
  }

  // A speed s comes from the draw (s - 100) / 130, which the rules round down to s.
  static float drawFor(int speed) { return (static_cast<float>(speed) - 100.0f + 0.5f) / 130.0f; }

  FakePlatform platform;
  Form1 form{platform};
};

}  // namespace platebreak::testing
