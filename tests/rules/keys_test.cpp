/*
 * Sends key codes to the form's key-down and key-press handlers and checks how they move the
 * stone, start a throw or reset the ranking file. The two handlers number their keys differently,
 * so a code is tested together with the handler it goes to. The fixture loads a game and then
 * removes rank.txt, which makes a reset visible as the file coming back. Its helpers also check
 * that a handler leaves the code as it was.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace platebreak::testing {
namespace {

class KeysTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    load();
    platform.files.erase("rank.txt");
  }
  void keyDown(std::int16_t code) {
    std::int16_t handed = code;
    form.Form1_KeyDown(handed, 0);
    EXPECT_EQ(handed, code) << "the key must reach the focused control unchanged";
  }
  void keyPress(std::int16_t code) {
    std::int16_t handed = code;
    form.Form1_KeyPress(handed);
    EXPECT_EQ(handed, code) << "the key must reach the focused control unchanged";
  }
};

TEST_F(KeysTest, EachCodeActsAsItsRowSays) {
  struct Case {
    const char* name;
    bool down;  // key-down (virtual key) or key-press (character)
    std::int16_t code;
    float moved;
    bool throws;
    bool resetsFile;
  };
  // The same number can mean two things: 38 is the Up key on key-down but an ampersand on
  // key-press, and only the first moves the stone. Acting on both would move it twice for one
  // press.
  const Case cases[] = {
      {"Up", true, 38, -100, false, false},         {"Down", true, 40, 100, false, false},
      {"Z", true, 90, 0, true, false},              {"8", false, 56, -100, false, false},
      {"2", false, 50, 100, false, false},          {"5", false, 53, 0, true, false},
      {"r", false, 114, 0, false, true},            {"R as a character", false, 82, 0, false, false},
      {"R as a key", true, 82, 0, false, false},    {"Backspace", false, 8, 0, false, false},
      {"ampersand", false, 38, 0, false, false},    {"parenthesis", false, 40, 0, false, false},
      {"Z as a character", false, 90, 0, false, false}, {"z as a character", false, 122, 0, false, false},
      {"keypad 8 as a key", true, 104, 0, false, false}, {"keypad 5, Num Lock off", true, 12, 0, false, false},
      {"8 as a key", true, 56, 0, false, false},    {"5 as a key", true, 53, 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Position, throw flag and file are put back for each row, so one key's effect cannot pass for
    // the next one's.
    form.Image2.Top = 3000;
    form.thrown = 0;
    platform.files.erase("rank.txt");
    if (c.down) keyDown(c.code); else keyPress(c.code);
    EXPECT_EQ(form.Image2.Top, 3000 + c.moved);
    EXPECT_EQ(form.thrown, c.throws ? 1 : 0);
    EXPECT_EQ(platform.hasFile("rank.txt"), c.resetsFile);
  }
}

TEST_F(KeysTest, NoEdgeStopsTheStone) {
  // From 3000, thirty steps of 100 reach 0, five more give -500, and thirty-five down return to
  // 3000.
  for (int n = 0; n < 30; ++n) keyDown(kVkUp);
  EXPECT_EQ(form.Image2.Top, 0.0f);
  for (int n = 0; n < 5; ++n) keyPress(kChar8);
  EXPECT_EQ(form.Image2.Top, -500.0f);
  for (int n = 0; n < 35; ++n) keyDown(kVkDown);
  EXPECT_EQ(form.Image2.Top, 3000.0f);
  for (int n = 0; n < 35; ++n) keyPress(kChar2);
  EXPECT_EQ(form.Image2.Top, 6500.0f);
  EXPECT_EQ(form.Image2.Left, -240.0f);
}

TEST_F(KeysTest, SteeringInFlightKeepsTheFlightAndAThrowInFlightChangesNothing) {
  // The later Z and 5 come while this throw is in flight. Had either begun a new throw, Left or
  // the chain of 2 could have changed.
  keyDown(kVkZ);
  ticks(3);
  const float left = form.Image2.Left;
  form.chain = 2;
  keyDown(kVkUp);
  keyPress(kChar5);
  keyDown(kVkZ);
  EXPECT_EQ(form.Image2.Top, 2900.0f);
  EXPECT_EQ(form.Image2.Left, left);
  EXPECT_EQ(form.chain, 2);
  ticks(1);
  // A tick still adds 800 to Left, and the height steered to in flight is kept.
  EXPECT_EQ(form.Image2.Left, left + 800);
  EXPECT_EQ(form.Image2.Top, 2900.0f);
}

TEST_F(KeysTest, TheKeyRWritesTheDefaultTableAndLeavesTheTableInMemory) {
  form.rankname[0] = "ME";
  form.rankscore[0] = 99999;
  keyPress(kCharR);
  EXPECT_EQ(platform.file("rank.txt"), kDefaultRankFile);
  EXPECT_EQ(form.rankname[0], "ME");
  EXPECT_EQ(form.rankscore[0], 99999);
}

}  // namespace
}  // namespace platebreak::testing
