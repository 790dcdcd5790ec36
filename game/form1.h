// The window Form1 as data: every control, the game state, the ranking table,
// and the event handlers. Plain C++: it acts on the model of the controls and
// on the Platform, never on a window toolkit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "controls.h"
#include "platform.h"

namespace platebreak {

// The rules' constants, in twips, twips per tick and counts.
inline constexpr int kPlates = 8;             // columns 0 to 7
inline constexpr int kLaunchColumns = 7;      // draws pick columns 0 to 6
inline constexpr std::int16_t kPlatesPerGame = 30;
inline constexpr float kParkedTop = -1000;
inline constexpr float kRecycleTop = 6500;
inline constexpr float kEdgeLeft = 9600;
inline constexpr float kReturnLeft = -100;
inline constexpr float kFlightStep = 100;
inline constexpr float kStoneStep = 100;
inline constexpr float kReachLeft = 600;
inline constexpr float kReachTop = 500;
inline constexpr float kSpeedSpan = 130;
inline constexpr float kSpeedBase = 100;
inline constexpr float kPlateColumnLeft = 600;
inline constexpr float kPlateColumnStep = 1080;
inline constexpr int kRankRows = 10;
inline constexpr char kPathSeparator = '/';

// Virtual key codes and character codes the keys act on.
inline constexpr std::int16_t kVkUp = 38;
inline constexpr std::int16_t kVkDown = 40;
inline constexpr std::int16_t kVkZ = 90;
inline constexpr std::int16_t kChar8 = 56;
inline constexpr std::int16_t kChar2 = 50;
inline constexpr std::int16_t kChar5 = 53;
inline constexpr std::int16_t kCharR = 114;  // lower-case r only
inline constexpr std::int16_t kCharEnter = 13;

// The colours of the ranking rows, row 0 first (0x00BBGGRR).
inline constexpr std::array<Colour, kRankRows> kRankRowColours = {
    0x00FF0000, 0x000000FF, 0x0000C0C0, 0x0000C000, 0x00C0C000,
    0x00808000, 0x00008000, 0x00008080, 0x00004080, 0x00000080};

class Form1 {
 public:
  explicit Form1(Platform& platform);

  // ---- Controls, with their design-time values after construction. ----
  std::array<Image, 9> Image1;  // 0..7 the plates of the columns, 8 the hidden whole plate
  Image Image2;                 // the stone
  Image Image3, Image4, Image5; // hidden crack stages 1, 2, 3
  Label Label1;                 // score
  Label Label2;                 // plates-left heading
  Label Label3;                 // plates left
  Label Label4;                 // score heading
  Label Label6;                 // chain label
  std::array<Label, kRankRows> Label5;  // ranking rows, inside Picture2
  PictureBox Picture1;          // name entry panel
  PictureBox Picture2;          // ranking panel
  TextBox Text1;                // name box, inside Picture1
  CommandButton Command1;       // "OK", inside Picture1
  CommandButton Command2;       // "START", inside Picture2
  CommandButton Command3;       // "END", inside Picture2
  MMControl MMControl1;
  Timer Timer1;
  Timer Timer2;
  Focus focus = Focus::None;    // None: the window itself holds the focus
  // Counts SetFocus calls, so the front end moves the toolkit's focus only when
  // a handler asked for it (the player may have moved it since).
  std::uint32_t focusRequests = 0;

  // ---- Game state. Every member starts at 0, which counts as "no value". ----
  std::array<std::int16_t, kPlates> falling{};  // flags
  std::int16_t thrown = 0;                      // flag
  std::int16_t chain = 0;                       // 0..12
  std::array<std::int64_t, kPlates> hits{};     // no upper limit
  float bonus = 0;                              // points of the hit being scored
  // Whole points; a 64-bit integer keeps every whole number a single-precision
  // score holds below 2^24 and stays exact above it.
  std::int64_t score = 0;
  std::int16_t remaining = 0;
  std::int16_t launched = 0;
  std::array<float, kPlates> speed{};           // twips per tick, whole values

  // ---- Ranking table, row 0 the best. ----
  std::array<std::string, kRankRows> rankname;  // UTF-8
  std::array<std::int64_t, kRankRows> rankscore{};
  std::int16_t rankpos = 0;

  // ---- Event handlers. ----
  void Form1_Load();
  void Timer1_Timer();
  void Timer2_Timer();
  // Codes are handed in by reference, as the toolkit hands them; the handlers
  // leave them unchanged so the focused control gets the same key.
  void Form1_KeyDown(std::int16_t& KeyCode, std::int16_t Shift);
  void Form1_KeyPress(std::int16_t& KeyAscii);
  void Text1_KeyPress(std::int16_t& KeyAscii);
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();

  // ---- Procedures. ----
  void gamestart();
  void platehit(int i);
  void owari();
  void rankread();
  void rankwrite();
  void rankdefault();

  void SetFocus(Focus control) {
    focus = control;
    ++focusRequests;
  }
  Platform& platform() { return platform_; }

 private:
  void moveStone(float by);
  void drawSpeed(int i);

  Platform& platform_;
};

}  // namespace platebreak
