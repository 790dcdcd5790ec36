// The end of a game: the score's place in the ranking, then the name entry
// panel when it enters, or the ranking panel at once when it does not.
#include "form1.h"
#include "rank_rows.h"

namespace platebreak {

void Form1::owari() {
  // Ties go below: only a score strictly greater than a row's passes it.
  // The search ends at row 9 at the latest, as score > rankscore(9).
  if (score > rankscore[9]) {
    rankpos = 0;
    while (score <= rankscore[rankpos]) ++rankpos;
  } else {
    rankpos = kRankRows;
  }

  if (rankpos < kRankRows) {
    for (int i = kRankRows - 2; i >= rankpos; --i) {
      rankname[i + 1] = rankname[i];
      rankscore[i + 1] = rankscore[i];
    }
    platform().Beep();
    rankscore[rankpos] = score;
    // rankname(rankpos) keeps its old name until "OK" stores the typed one.
    Picture1.Visible = true;
    SetFocus(Focus::Text1);
    return;
  }

  fillRankRows(*this);
  Picture2.Visible = true;
  SetFocus(Focus::Command2);
}

}  // namespace platebreak
