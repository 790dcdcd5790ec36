// The handlers of the name entry panel (the name box, "OK") and of the
// ranking panel ("START", "END").
#include "form1.h"
#include "rank_rows.h"

namespace platebreak {

void Form1::Text1_KeyPress(std::int16_t& KeyAscii) {
  // Stores nothing: only "OK" takes the name. The code goes on unchanged.
  if (KeyAscii == kCharEnter) SetFocus(Focus::Command1);
}

void Form1::Command1_Click() {
  // "OK" is shown only after an owari that placed the score in a row.
  rankname.at(static_cast<std::size_t>(rankpos)) = Text1.Text;
  Picture1.Visible = false;
  fillRankRows(*this);
  // A failed write ends the program here: the ranking panel never shows.
  rankwrite();
  Picture2.Visible = true;
  SetFocus(Focus::Command2);
}

void Form1::Command2_Click() {
  // The focus stays with the toolkit: every control that could hold it is
  // hidden now, and the window's own key handlers take the game keys.
  Picture2.Visible = false;
  gamestart();
}

void Form1::Command3_Click() {
  // Writes nothing: an entry not confirmed by "OK" is lost.
  platform().End();
}

}  // namespace platebreak
