// Start-up and the game start state.
#include <cmath>

#include "form1.h"

namespace platebreak {

// 130u + 100 in single precision, each step rounded on its own, then rounded
// down: 100 to 229, never 230 even for the largest draw below 1.
void Form1::drawSpeed(int i) {
  const float u = platform_.Rnd();
  const float scaled = kSpeedSpan * u;
  const float shifted = scaled + kSpeedBase;
  speed[i] = std::floor(shifted);
}

void Form1::Form1_Load() {
  // The first eight draws of the run, never reseeded: the same speeds in every run.
  for (int i = 0; i < kPlates; ++i) drawSpeed(i);
  rankread();
  for (int i = 0; i < kPlates; ++i) Image1[i].Top = kParkedTop;
  remaining = kPlatesPerGame;
  score = 0;
}

void Form1::gamestart() {
  for (int i = 0; i < kPlates; ++i) Image1[i].Top = kParkedTop;
  remaining = kPlatesPerGame;
  score = 0;
  launched = 0;
}

}  // namespace platebreak
