#include "key_mapping.h"

#include <QList>

#include <algorithm>

namespace platebreak::frontend {

namespace {

struct KeyRow {
  int qtKey;
  std::int16_t code;
};

// Keys whose code does not depend on the keypad modifier: with Num Lock off
// the keypad sends the navigation keys, and the desktop gives them the same
// codes as the navigation block (keypad 8 is the Up arrow, keypad 5 Clear).
constexpr KeyRow kKeys[] = {
    {Qt::Key_Backspace, 8},   {Qt::Key_Tab, 9},         {Qt::Key_Backtab, 9},
    {Qt::Key_Clear, 12},      {Qt::Key_Return, 13},     {Qt::Key_Enter, 13},
    {Qt::Key_Shift, 16},      {Qt::Key_Control, 17},    {Qt::Key_Alt, 18},
    {Qt::Key_AltGr, 18},      {Qt::Key_Pause, 19},      {Qt::Key_CapsLock, 20},
    {Qt::Key_Escape, 27},     {Qt::Key_Space, 32},      {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},   {Qt::Key_End, 35},        {Qt::Key_Home, 36},
    {Qt::Key_Left, 37},       {Qt::Key_Up, 38},         {Qt::Key_Right, 39},
    {Qt::Key_Down, 40},       {Qt::Key_Print, 44},      {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},     {Qt::Key_Help, 47},       {Qt::Key_Meta, 91},
    {Qt::Key_Menu, 93},       {Qt::Key_NumLock, 144},   {Qt::Key_ScrollLock, 145},
};

// The operator keys of the keypad.
constexpr KeyRow kKeypadOperators[] = {
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109},
    {Qt::Key_Period, 110},   {Qt::Key_Comma, 110}, {Qt::Key_Slash, 111},
};

// The main block's symbol keys, named by either of their two symbols (US
// layout), and the digit keys named by their shifted symbols.
constexpr KeyRow kSymbols[] = {
    {Qt::Key_Semicolon, 186},  {Qt::Key_Colon, 186},      {Qt::Key_Equal, 187},
    {Qt::Key_Plus, 187},       {Qt::Key_Comma, 188},      {Qt::Key_Less, 188},
    {Qt::Key_Minus, 189},      {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190},
    {Qt::Key_Greater, 190},    {Qt::Key_Slash, 191},      {Qt::Key_Question, 191},
    {Qt::Key_QuoteLeft, 192},  {Qt::Key_AsciiTilde, 192}, {Qt::Key_BracketLeft, 219},
    {Qt::Key_BraceLeft, 219},  {Qt::Key_Backslash, 220},  {Qt::Key_Bar, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_BraceRight, 221}, {Qt::Key_Apostrophe, 222},
    {Qt::Key_QuoteDbl, 222},   {Qt::Key_ParenRight, 48},  {Qt::Key_Exclam, 49},
    {Qt::Key_At, 50},          {Qt::Key_NumberSign, 51},  {Qt::Key_Dollar, 52},
    {Qt::Key_Percent, 53},     {Qt::Key_AsciiCircum, 54}, {Qt::Key_Ampersand, 55},
    {Qt::Key_Asterisk, 56},    {Qt::Key_ParenLeft, 57},
};

template <std::size_t N>
bool lookUp(const KeyRow (&rows)[N], int qtKey, std::int16_t& code) {
  const auto row = std::find_if(std::begin(rows), std::end(rows), [qtKey](const KeyRow& r) { return r.qtKey == qtKey; });
  if (row == std::end(rows)) return false;
  code = row->code;
  return true;
}

constexpr std::int16_t kVkDigit0 = 48;
constexpr std::int16_t kVkKeypad0 = 96;
constexpr std::int16_t kVkF1 = 112;
constexpr int kFunctionKeys = 24;
// The largest character code; a 16-bit integer holds no more.
constexpr char32_t kLargestCharacterCode = 0x7FFF;

}  // namespace

std::int16_t virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers) {
  const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return static_cast<std::int16_t>(qtKey);  // 65 to 90
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) {
    const std::int16_t base = keypad ? kVkKeypad0 : kVkDigit0;
    return static_cast<std::int16_t>(base + (qtKey - Qt::Key_0));
  }
  if (qtKey >= Qt::Key_F1 && qtKey < Qt::Key_F1 + kFunctionKeys) {
    return static_cast<std::int16_t>(kVkF1 + (qtKey - Qt::Key_F1));
  }
  std::int16_t code = 0;
  if (lookUp(kKeys, qtKey, code)) return code;
  if (keypad && lookUp(kKeypadOperators, qtKey, code)) return code;
  if (lookUp(kSymbols, qtKey, code)) return code;
  return 0;
}

std::int16_t shiftState(Qt::KeyboardModifiers modifiers) {
  std::int16_t state = 0;
  if (modifiers.testFlag(Qt::ShiftModifier)) state |= kShiftBit;
  if (modifiers.testFlag(Qt::ControlModifier)) state |= kCtrlBit;
  if (modifiers.testFlag(Qt::AltModifier)) state |= kAltBit;
  return state;
}

std::vector<std::int16_t> characterCodes(const QString& text) {
  std::vector<std::int16_t> codes;
  for (const char32_t c : text.toUcs4()) {
    codes.push_back(static_cast<std::int16_t>(std::min(c, kLargestCharacterCode)));
  }
  return codes;
}

KeyCodes mapKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text) {
  return {virtualKeyCode(qtKey, modifiers), shiftState(modifiers), characterCodes(text)};
}

}  // namespace platebreak::frontend
