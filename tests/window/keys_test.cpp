// Keys through real key events sent to the window's native window: each row
// of the table of keys acts once, and the focused widget still gets the key.
#include <QPushButton>
#include <QSignalSpy>

#include "name_box.h"
#include "window_fixture.h"

namespace platebreak::testing {
namespace {

// The tests send keys to a started window and read the result from the model, the fake's files and
// the widgets.
class WindowKeysTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    start();
  }
  // Tells of a write only after resetStone, which erases the file that the load needed.
  bool rankFileWritten() const { return platform.hasFile("rank.txt"); }
  // Left needs no reset: a throw only sets the flag here, and the flight itself is made by the
  // ticks of Timer2.
  void resetStone() {
    form.Image2.Top = 3000;
    form.thrown = 0;
    platform.files.erase("rank.txt");
  }
};

TEST_F(WindowKeysTest, EveryKeyActsAsItsRowSays) {
  // Key and text are given apart because some actions follow the key and others the character. Z
  // throws whatever its text, even with none under Alt, while R resets the ranking only when its
  // text is a small r.
  struct Case {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    QString text;
    float moved;  // change of the stone's Top, twips
    bool throws;
    bool resetsRanking;
  };
  const Qt::KeyboardModifiers none;
  const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
  const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
  // The ampersand and the opening parenthesis have the character codes 38 and 40, which are also
  // the Windows key codes of the up and down arrows. Their rows check that a character is not
  // taken for an arrow key.
  const Case cases[] = {
      {"Up arrow", Qt::Key_Up, none, "", -100, false, false},
      {"Down arrow", Qt::Key_Down, none, "", 100, false, false},
      {"Z", Qt::Key_Z, none, "z", 0, true, false},
      {"Shift+Z", Qt::Key_Z, shift, "Z", 0, true, false},
      {"Z with Caps Lock", Qt::Key_Z, none, "Z", 0, true, false},
      {"Shift+Z with Caps Lock", Qt::Key_Z, shift, "z", 0, true, false},
      {"8 of the main row", Qt::Key_8, none, "8", -100, false, false},
      {"2 of the main row", Qt::Key_2, none, "2", 100, false, false},
      {"5 of the main row", Qt::Key_5, none, "5", 0, true, false},
      {"r", Qt::Key_R, none, "r", 0, false, true},
      {"Shift+R", Qt::Key_R, shift, "R", 0, false, false},
      {"R with Caps Lock", Qt::Key_R, none, "R", 0, false, false},
      {"Shift+R with Caps Lock", Qt::Key_R, shift, "r", 0, false, true},
      {"keypad 8, Num Lock on", Qt::Key_8, keypad, "8", -100, false, false},
      {"keypad 2, Num Lock on", Qt::Key_2, keypad, "2", 100, false, false},
      {"keypad 5, Num Lock on", Qt::Key_5, keypad, "5", 0, true, false},
      {"keypad 8, Num Lock off", Qt::Key_Up, keypad, "", -100, false, false},
      {"keypad 2, Num Lock off", Qt::Key_Down, keypad, "", 100, false, false},
      {"keypad 5, Num Lock off", Qt::Key_Clear, keypad, "", 0, false, false},
      {"Backspace", Qt::Key_Backspace, none, "\b", 0, false, false},
      {"ampersand (Shift+7)", Qt::Key_Ampersand, shift, "&", 0, false, false},
      {"opening parenthesis (Shift+9)", Qt::Key_ParenLeft, shift, "(", 0, false, false},
      {"asterisk (Shift+8)", Qt::Key_Asterisk, shift, "*", 0, false, false},
      {"Shift+Up", Qt::Key_Up, shift, "", -100, false, false},
      {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, "", 100, false, false},
      {"Alt+Z", Qt::Key_Z, Qt::AltModifier, "", 0, true, false},
      {"a letter that does nothing", Qt::Key_Q, none, "q", 0, false, false},
      {"a character beyond ASCII", Qt::Key_unknown, none, QString::fromUtf8("ä"), 0, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this a throw would leave its flag set, and a written file would stay, for the rows
    // that follow.
    resetStone();
    type(c.key, c.modifiers, c.text);
    // The whole distance is compared, so a key handled both as a key and as a character would show
    // as 200 instead of 100.
    EXPECT_EQ(form.Image2.Top, 3000 + c.moved);
    EXPECT_EQ(form.thrown, c.throws ? 1 : 0);
    EXPECT_EQ(rankFileWritten(), c.resetsRanking);
    EXPECT_EQ(form.Image2.Left, -240.0f) << "no key moves the stone sideways";
  }
}

TEST_F(WindowKeysTest, TheRKeyResetsTheRankingFile) {
  resetStone();
  type(Qt::Key_R, {}, "r");
  // The file was erased just before, so its bytes can only come from the key.
  EXPECT_EQ(platform.file("rank.txt"), kDefaultRankFile);
}

// One press and two repeats take the stone from 3000 to 2700. The keypad 2, which acts through its
// character, then brings it down twice to 2900. The releases move nothing.
TEST_F(WindowKeysTest, AHeldKeyActsOnEveryRepeat) {
  press(Qt::Key_Up);
  press(Qt::Key_Up, {}, {}, true);
  press(Qt::Key_Up, {}, {}, true);
  release(Qt::Key_Up);
  EXPECT_EQ(form.Image2.Top, 2700.0f);
  press(Qt::Key_2, Qt::KeypadModifier, "2");
  press(Qt::Key_2, Qt::KeypadModifier, "2", true);
  release(Qt::Key_2, Qt::KeypadModifier, "2");
  EXPECT_EQ(form.Image2.Top, 2900.0f);
}

TEST_F(WindowKeysTest, AMoveIsOnScreenBeforeTheNextEvent) {
  const QImage before = grab();
  type(Qt::Key_Down);
  // Down 100 twips: the stone's top edge from pixel row 200 to 207.
  const QImage after = grab();
  // A pixel is 15 twips: 3000 / 15 is row 200, and 3100 / 15 is 206.67, drawn from row 207. Column
  // 5 lies on the stone, whose left edge is at -240 / 15 = -16.
  EXPECT_EQ(before.pixelColor(5, 200), testColour(Picture::Stone));
  // White at the old edge shows that the place the stone left was painted again.
  EXPECT_EQ(after.pixelColor(5, 200), QColor(Qt::white));
  EXPECT_EQ(after.pixelColor(5, 207), testColour(Picture::Stone));
}

// A character typed into the box does two things: it is entered as text, and it still acts as a
// game key.
TEST_F(WindowKeysTest, TypedTextReachesTheNameBoxUnchanged) {
  change([&] {
    form.Picture1.Visible = true;
    form.SetFocus(Focus::Text1);
  });
  ASSERT_TRUE(window->text1()->hasFocus());
  typeText("8r5");
  EXPECT_EQ(window->text1()->text(), "8r5");
  // The model must follow the widget after each edit, since the rules read the name from there.
  EXPECT_EQ(form.Text1.Text, "8r5");
  EXPECT_EQ(form.Image2.Top, 2900.0f) << "the 8 also moved the stone up, once";
  EXPECT_EQ(form.thrown, 1) << "the 5 also threw it";
  EXPECT_TRUE(rankFileWritten()) << "the r also reset the ranking file";

  // Backspace also comes with a character, which must edit the name without moving the stone.
  type(Qt::Key_Backspace, {}, "\b");
  EXPECT_EQ(window->text1()->text(), "8r");
  EXPECT_EQ(form.Text1.Text, "8r");
  EXPECT_EQ(form.Image2.Top, 2900.0f);
}

TEST_F(WindowKeysTest, EnterInTheNameBoxMovesTheFocusToOkAndASecondEnterClicksIt) {
  change([&] {
    form.Picture1.Visible = true;
    form.SetFocus(Focus::Text1);
  });
  // The spy is made before the first key, so a click caused too early would be counted.
  QSignalSpy clicks(window->command1(), &QPushButton::clicked);
  typeText("AB");
  type(Qt::Key_Return, {}, "\r");
  EXPECT_TRUE(window->command1()->hasFocus());
  EXPECT_EQ(form.focus, Focus::Command1);
  EXPECT_EQ(clicks.count(), 0) << "the Enter that moved the focus is not handed on to OK";
  // The Enter leaves no character of its own in the name.
  EXPECT_EQ(window->text1()->text(), "AB");

  type(Qt::Key_Return, {}, "\r");
  EXPECT_EQ(clicks.count(), 1);
}

TEST_F(WindowKeysTest, EnterAndSpaceClickAFocusedButton) {
  change([&] {
    form.Picture2.Visible = true;
    form.SetFocus(Focus::Command3);
  });
  QSignalSpy clicks(window->command3(), &QPushButton::clicked);
  type(Qt::Key_Return, {}, "\r");
  EXPECT_EQ(clicks.count(), 1);
  // The second key counts only if the first click left the focus on the button.
  type(Qt::Key_Space, {}, " ");
  EXPECT_EQ(clicks.count(), 2);
  EXPECT_EQ(form.Image2.Top, 3000.0f);
}

}  // namespace
}  // namespace platebreak::testing
