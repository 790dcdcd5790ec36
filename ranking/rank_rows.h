// The ten rows of the ranking panel, as "OK" and owari fill them.
#pragma once

#include <cstdint>
#include <string>

namespace platebreak {

class Form1;

// The name as stored, three KATAKANA MIDDLE DOTs and a blank, the score in
// plain decimal: "USAGI・・・ 9000".
std::string rankRowText(const std::string& name, std::int64_t score);

// Sets Label5(0) to Label5(9), top first, from the table in memory.
void fillRankRows(Form1& form);

}  // namespace platebreak
