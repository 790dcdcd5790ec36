// The window's key handlers. They see every key before the focused control and
// leave its code as it was, so no key is swallowed.
#include "form1.h"

namespace platebreak {

void Form1::moveStone(float by) { Image2.Top = Image2.Top + by; }

void Form1::Form1_KeyDown(std::int16_t& KeyCode, std::int16_t /*Shift: never read*/) {
  if (KeyCode == kVkUp) {
    moveStone(-kStoneStep);
  } else if (KeyCode == kVkDown) {
    moveStone(kStoneStep);
  } else if (KeyCode == kVkZ) {
    thrown = 1;
  }
}

void Form1::Form1_KeyPress(std::int16_t& KeyAscii) {
  // Four separate tests; none changes the code, so at most one matches.
  if (KeyAscii == kChar8) moveStone(-kStoneStep);
  if (KeyAscii == kChar2) moveStone(kStoneStep);
  if (KeyAscii == kChar5) thrown = 1;
  if (KeyAscii == kCharR) rankdefault();
}

}  // namespace platebreak
