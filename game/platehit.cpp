// The hit step for one plate: reach test, sound, crack stage, points, chain.
#include <cmath>
#include <string>

#include "form1.h"

namespace platebreak {

namespace {

// ForeColor of the chain label by the new chain; from 6 on it stays as chain 5 left it.
bool chainColour(std::int16_t chain, Colour& colour) {
  switch (chain) {
    case 1: colour = 0x00C0C000; return true;
    case 2: colour = 0x0000C000; return true;
    case 3: colour = 0x0000C0C0; return true;
    case 4: colour = 0x000040C0; return true;
    case 5: colour = 0x000000FF; return true;
    default: return false;
  }
}

}  // namespace

// Timer2 calls this once per column per tick, after the stone step and the edge test, so a stone
// that stays within reach counts a further hit on every tick.
void Form1::platehit(int i) {
  const float stoneLeft = Image2.Left;
  const float stoneTop = Image2.Top;
  const float plateLeft = Image1[i].Left;
  const float plateTop = Image1[i].Top;
  const bool nearLeft = std::fabs(plateLeft - stoneLeft) <= kReachLeft;
  const bool nearTop = std::fabs(plateTop - stoneTop) <= kReachTop;
  if (!(nearLeft && nearTop)) return;

  MMControl1.DeviceType = "";
  MMControl1.FileName = platform_.AppPath() + kPathSeparator + "glass.wav";
  platform_.mciCommand(MMControl1, "open");
  platform_.mciCommand(MMControl1, "prev");
  platform_.mciCommand(MMControl1, "play");

  hits[i] = hits[i] + 1;
  // From the fourth hit on the third crack picture stays, until Timer2 recycles the plate, zeroes
  // hits and restores the picture.
  switch (hits[i]) {
    case 1: Image1[i].setPictureFrom(Image3); break;
    case 2: Image1[i].setPictureFrom(Image4); break;
    case 3: Image1[i].setPictureFrom(Image5); break;
    default: break;
  }

  if (i < kLaunchColumns) {
    const float multiplier = static_cast<float>(i + 1);
    // At speed 229 in column 6 this gives floor(22.9) * 7 = 154.
    bonus = bonus + std::floor(speed[i] / 10.0f) * multiplier;
  }

  if (thrown == 1) {
    chain = static_cast<std::int16_t>(chain + 1);
    // The chain counts squared: a bonus of 154 at chain 3 gives 154 * 3 * 3 = 1386 points.
    const float points = (bonus * static_cast<float>(chain)) * static_cast<float>(chain);
    score = score + static_cast<std::int64_t>(points);
    Label1.Caption = std::to_string(score);
    Label6.Left = Image1[i].Left;
    Label6.Top = Image1[i].Top;
    Colour colour = 0;
    if (chainColour(chain, colour)) Label6.ForeColor = colour;
    Label6.Caption = std::to_string(chain);
    Label6.Visible = true;
  }

  // Cleared after a hit without a throw as well, so that bonus is dropped and not carried into the
  // next hit.
  bonus = 0;
}

}  // namespace platebreak
