// Timer2, one tick: the fall step, then one pass per column of recycle, stone
// step, edge test, hit step and labels, in that order.
#include <string>

#include "form1.h"

namespace platebreak {

void Form1::Timer2_Timer() {
  for (int k = 0; k < kPlates; ++k) {
    if (falling[k] == 1) Image1[k].Top = Image1[k].Top + speed[k];
  }

  for (int i = 0; i < kPlates; ++i) {
    if (Image1[i].Top >= kRecycleTop) {
      falling[i] = 0;
      hits[i] = 0;
      Image1[i].Top = kParkedTop;
      platform_.Randomize();
      drawSpeed(i);
      Image1[i].setPictureFrom(Image1[8]);
      remaining = static_cast<std::int16_t>(remaining - 1);
      // The pass goes on afterwards for the same column.
      if (remaining == 0) owari();
    }

    if (thrown == 1) Image2.Left = Image2.Left + kFlightStep;

    if (Image2.Left >= kEdgeLeft) {
      thrown = 0;
      chain = 0;
      Image2.Left = kReturnLeft;
      Label6.Visible = false;
    }

    platehit(i);

    Label1.Caption = std::to_string(score);
    Label3.Caption = std::to_string(remaining);
  }
}

}  // namespace platebreak
