// Qt's key events to the codes the window's key handlers take: a virtual key
// code for the key-down and one character code for each character it yields.
#pragma once

#include <QString>
#include <Qt>
#include <cstdint>
#include <vector>

namespace platebreak::frontend {

// Shift-state bits handed to the key-down with the virtual key code.
inline constexpr std::int16_t kShiftBit = 1;
inline constexpr std::int16_t kCtrlBit = 2;
inline constexpr std::int16_t kAltBit = 4;

struct KeyCodes {
  std::int16_t keyCode = 0;  // 0: the key has no virtual key code
  std::int16_t shift = 0;
  std::vector<std::int16_t> characters;  // in the order the text holds them
};

// The virtual key code of the physical key. Qt names the shifted symbol where
// the desktop's table names the key (Shift+7 is Key_Ampersand, 0x26, which is
// the Up arrow's code), so symbols map back to their key on a US layout and a
// key the table lacks maps to 0, never onto a code that acts.
std::int16_t virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

std::int16_t shiftState(Qt::KeyboardModifiers modifiers);

// One code per character: ASCII characters are their own code; any other
// character gets a code of 128 or more (its code point, capped at the 16-bit
// maximum), which no handler acts on.
std::vector<std::int16_t> characterCodes(const QString& text);

KeyCodes mapKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);

}  // namespace platebreak::frontend
