// The code page conversion on its own: what replaces what, one for one, and
// texts longer than one pass of the converter.
#include <gtest/gtest.h>

#include "cp932.h"

namespace platebreak::testing {
namespace {

// Pins both code page conversions by comparing whole results, so the number of replacements counts
// as well as their kind. toUtf8 turns a byte that starts no character into U+FFFD and resumes at
// the very next byte, so 0x82 before Z costs one mark and Z stays; fromUtf8 answers each emoji or
// malformed sequence with one question mark. A final round trip does the same with about three
// thousand bytes.
TEST(Cp932, DecodingReplacesEachByteThatStartsNoCharacter) {
  struct Case {
    const char* name;
    std::string cp932;
    std::string utf8;
  };
  const Case cases[] = {
      {"ASCII", "ABC 123", "ABC 123"},
      {"two-byte kanji", "\x8E\x52\x93\x63", "山田"},
      {"half-width katakana", "\xB6", "ｶ"},
      {"undefined single bytes, one each", "\x80\xA0\xFD\xFE\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"a lead byte before ASCII keeps the ASCII", "\x82Z", "\uFFFDZ"},
      {"a lead byte at the end", "A\x82", "A\uFFFD"},
      {"an unassigned two-byte code", "\x85\x40", "\uFFFD@"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cp932::toUtf8(c.cp932), c.utf8);
  }
}

TEST(Cp932, EncodingReplacesEachCharacterItCannotHoldWithOneQuestionMark) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string cp932;
  };
  const Case cases[] = {
      {"ASCII", "ABC 123", "ABC 123"},
      {"two-byte kanji", "山田", "\x8E\x52\x93\x63"},
      {"an emoji between letters", "A😀B", "A?B"},
      {"two emoji", "😀😀", "??"},
      {"U+FFFD itself", "\uFFFD", "?"},
      {"a stray continuation byte", "A\x80" "B", "A?B"},
      {"a three-byte character cut short", "\xE5\xB1Z", "?Z"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(cp932::fromUtf8(c.utf8), c.cp932);
  }
}

TEST(Cp932, TextsLongerThanOneBufferConvertWhole) {
  std::string utf8;
  std::string cp932;
  for (int i = 0; i < 1000; ++i) {
    // Of the 1000 characters, 143 are four-byte emoji and 857 three-byte kanji, 3143 bytes of
    // UTF-8 in all, which become 1857 bytes of CP932.
    utf8 += i % 7 == 0 ? "😀" : "山";
    cp932 += i % 7 == 0 ? "?" : "\x8E\x52";
  }
  EXPECT_EQ(cp932::fromUtf8(utf8), cp932);

  std::string back;
  // Lost emoji come back as question marks, so the expected text is built anew.
  for (int i = 0; i < 1000; ++i) back += i % 7 == 0 ? "?" : "山";
  EXPECT_EQ(cp932::toUtf8(cp932), back);
}

}  // namespace
}  // namespace platebreak::testing
