// Ranking files and tables as tests write them: lines joined with CR LF, a
// table as one line of text so a whole expected table fits in a table cell,
// and a loaded game to end with a chosen score.
#pragma once

#include <array>
#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

#include "form1.h"
#include "game_fixture.h"
#include "rank_format.h"

namespace platebreak::testing {

// The default file, line by line, without line ends.
inline const std::array<std::string, 10> kDefaultLines = {
    "\"HORONEMU\",10000", "\"USAGI\",9000", "\"BUTA\",8000",  "\"HAKASE\",7000", "\"INU\",6000",
    "\"SARU\",5000",      "\"HITUJI\",4000", "\"TORI\",3000", "\"YAGI\",2000",   "\"KAME\",1000"};

inline std::string joinLines(const std::vector<std::string>& lines, const std::string& end = "\r\n") {
  std::string bytes;
  for (const auto& line : lines) bytes += line + end;
  return bytes;
}

// The default file with some lines, numbered from 1, replaced.
inline std::string defaultFileWith(std::initializer_list<std::pair<int, std::string>> replaced) {
  std::vector<std::string> lines(kDefaultLines.begin(), kDefaultLines.end());
  for (const auto& [number, line] : replaced) lines.at(static_cast<std::size_t>(number - 1)) = line;
  return joinLines(lines);
}

inline std::string defaultFileWithLine(int number, const std::string& line) {
  return defaultFileWith({{number, line}});
}

inline rankfile::Table defaultTable() {
  return {{{"HORONEMU", 10000}, {"USAGI", 9000}, {"BUTA", 8000}, {"HAKASE", 7000}, {"INU", 6000},
           {"SARU", 5000}, {"HITUJI", 4000}, {"TORI", 3000}, {"YAGI", 2000}, {"KAME", 1000}}};
}

// "HORONEMU 10000, USAGI 9000, ..." from the table in memory.
inline std::string tableText(const Form1& form) {
  std::string text;
  for (int i = 0; i < kRankRows; ++i) {
    if (i > 0) text += ", ";
    text += form.rankname[i] + " " + std::to_string(form.rankscore[i]);
  }
  return text;
}

inline const std::string kDefaultTableText =
    "HORONEMU 10000, USAGI 9000, BUTA 8000, HAKASE 7000, INU 6000, SARU 5000, HITUJI 4000, TORI 3000, "
    "YAGI 2000, KAME 1000";

// A game loaded from the default rank.txt, to be ended with a chosen score.
class LoadedGame : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    load();
  }
  void endGame(std::int64_t finalScore) {
    form.score = finalScore;
    form.owari();
  }
};

}  // namespace platebreak::testing
