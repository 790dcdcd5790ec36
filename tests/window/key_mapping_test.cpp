// Qt's keys to the virtual key and character codes of the key handlers.
#include <gtest/gtest.h>

#include "key_mapping.h"

namespace platebreak::testing {
namespace {

using frontend::mapKey;

// Each row expects two separate results: the virtual key code, which names the key, and the
// character codes, which come from the text. The keypad 8 with Num Lock on gives key 104 and
// character 56, while the main 8 gives 56 for both. With Num Lock off the same keypad key arrives
// as Key_Up and gives 38 with no character.
TEST(KeyMappingTest, KeysMapToTheDesktopsCodes) {
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    std::int16_t keyCode;
    std::vector<std::int16_t> characters;
  };
  const Qt::KeyboardModifiers none;
  const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  // The codes overlap between the two results: "&" is character 38, which as a key code is Up, and
  // "(" is 40, which is Down. Those rows therefore expect the digit key's code, 55 or 57. A key
  // with no known code gives 0 but keeps its characters, and a surrogate pair yields the single
  // value 0x7FFF, not two halves.
  const Case cases[] = {
      {"Up", Qt::Key_Up, none, "", 38, {}},
      {"Down", Qt::Key_Down, none, "", 40, {}},
      {"keypad 8, Num Lock on", Qt::Key_8, keypad, "8", 104, {56}},
      {"keypad 2, Num Lock on", Qt::Key_2, keypad, "2", 98, {50}},
      {"keypad 5, Num Lock on", Qt::Key_5, keypad, "5", 101, {53}},
      {"keypad 0, Num Lock on", Qt::Key_0, keypad, "0", 96, {48}},
      {"keypad 8, Num Lock off", Qt::Key_Up, keypad, "", 38, {}},
      {"keypad 5, Num Lock off", Qt::Key_Clear, keypad, "", 12, {}},
      {"keypad 2, Num Lock off", Qt::Key_Down, keypad, "", 40, {}},
      {"main 8", Qt::Key_8, none, "8", 56, {56}},
      {"z", Qt::Key_Z, none, "z", 90, {122}},
      {"Shift+Z", Qt::Key_Z, shift, "Z", 90, {90}},
      {"r", Qt::Key_R, none, "r", 82, {114}},
      {"Shift+R", Qt::Key_R, shift, "R", 82, {82}},
      {"Backspace", Qt::Key_Backspace, none, "\b", 8, {8}},
      {"Enter", Qt::Key_Return, none, "\r", 13, {13}},
      {"keypad Enter", Qt::Key_Enter, keypad, "\r", 13, {13}},
      {"Shift+7 is the 7 key, not Up", Qt::Key_Ampersand, shift, "&", 55, {38}},
      {"Shift+9 is the 9 key, not Down", Qt::Key_ParenLeft, shift, "(", 57, {40}},
      {"Shift+8 is the 8 key", Qt::Key_Asterisk, shift, "*", 56, {42}},
      {"keypad *", Qt::Key_Asterisk, keypad, "*", 106, {42}},
      {"F1", Qt::Key_F1, none, "", 112, {}},
      {"a letter beyond ASCII", Qt::Key_Adiaeresis, none, QString::fromUtf8("ä"), 0, {0xE4}},
      {"a kana", Qt::Key_unknown, none, QString::fromUtf8("あ"), 0, {0x3042}},
      {"a character beyond 16 bits", Qt::Key_unknown, none, QString::fromUtf8("😀"), 0, {0x7FFF}},
      {"two characters from one key", Qt::Key_unknown, none, "ab", 0, {97, 98}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto codes = mapKey(c.key, c.modifiers, c.text);
    EXPECT_EQ(codes.keyCode, c.keyCode);
    EXPECT_EQ(codes.characters, c.characters);
  }
}

// Sweeps Qt's printable ASCII keys under each modifier. Qt numbers these keys by their character,
// so passing the value straight through would turn Key_Ampersand (38) into Up and Key_ParenLeft
// (40) into Down. Letters are skipped because Z rightly gives 90.
TEST(KeyMappingTest, NoSymbolKeyMapsOntoACodeThatActs) {
  for (int key = Qt::Key_Space; key <= Qt::Key_AsciiTilde; ++key) {
    const bool letter = key >= Qt::Key_A && key <= Qt::Key_Z;
    if (letter) continue;
    for (const Qt::KeyboardModifiers modifiers : {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                                  Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
      const auto code = mapKey(key, modifiers, {}).keyCode;
      EXPECT_NE(code, 38) << std::hex << key;
      EXPECT_NE(code, 40) << std::hex << key;
      EXPECT_NE(code, 90) << std::hex << key;
    }
  }
}

// The state is a sum of bits: Shift 1, Ctrl 2, Alt 4, so Alt with Shift gives 5. The keypad flag
// adds nothing.
TEST(KeyMappingTest, TheShiftStateCarriesShiftCtrlAndAlt) {
  EXPECT_EQ(mapKey(Qt::Key_Up, Qt::ShiftModifier, {}).shift, 1);
  EXPECT_EQ(mapKey(Qt::Key_Up, Qt::ControlModifier, {}).shift, 2);
  EXPECT_EQ(mapKey(Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier, {}).shift, 5);
  EXPECT_EQ(mapKey(Qt::Key_Up, Qt::KeypadModifier, {}).shift, 0);
}

}  // namespace
}  // namespace platebreak::testing
