/*
 * Turns the ranking in memory into panel text; both callers do this before Picture2 becomes
 * visible.
 */
#include "rank_rows.h"

#include "form1.h"

namespace platebreak {

std::string rankRowText(const std::string& name, std::int64_t score) {
  return name + "\u30FB\u30FB\u30FB " + std::to_string(score);
}

void fillRankRows(Form1& form) {
  for (int j = 0; j < kRankRows; ++j) form.Label5[j].Caption = rankRowText(form.rankname[j], form.rankscore[j]);
}

}  // namespace platebreak
