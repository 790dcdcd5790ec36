// Timer1: sets at most one parked plate of columns 0 to 6 falling per event,
// thirty to a game.
#include <cmath>

#include "form1.h"

namespace platebreak {

void Form1::Timer1_Timer() {
  if (!(launched < kPlatesPerGame)) return;
  platform_.Randomize();
  const float u = platform_.Rnd();
  const float k = std::floor(static_cast<float>(kLaunchColumns) * u);  // 0 to 6
  for (std::int16_t i = 0; i < kPlates; ++i) {
    const bool drawn = (k == static_cast<float>(i));
    const bool parked = (falling[i] == 0);
    if (drawn && parked) {
      falling[i] = 1;
      launched = static_cast<std::int16_t>(launched + 1);
    }
  }
}

}  // namespace platebreak
