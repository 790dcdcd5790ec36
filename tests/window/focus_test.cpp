// The keyboard focus: none at start, moved by the rules' requests, by Tab and
// by the mouse, and written back into the model.
#include <QPushButton>
#include <QSignalSpy>

#include "name_box.h"
#include "panel_widget.h"
#include "window_fixture.h"

namespace platebreak::testing {
namespace {

class FocusTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    start();
  }
  void tab() { type(Qt::Key_Tab, {}, "\t"); }
};

TEST_F(FocusTest, NoControlHasTheFocusWhenTheWindowOpens) {
  EXPECT_EQ(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(form.focus, Focus::None);
  type(Qt::Key_Up);
  EXPECT_EQ(form.Image2.Top, 2900.0f) << "the window itself receives the keys";
  tab();
  EXPECT_EQ(QApplication::focusWidget(), nullptr) << "every control that could take the focus is hidden";
}

TEST_F(FocusTest, TabVisitsTheShownControlsInTheirOrder) {
  change([&] {
    form.Picture1.Visible = true;
    form.Picture2.Visible = true;
    form.SetFocus(Focus::Picture1);
  });
  ASSERT_EQ(form.focus, Focus::Picture1);
  const Focus order[] = {Focus::Text1, Focus::Command1, Focus::Picture2, Focus::Command2, Focus::Command3,
                         Focus::Picture1, Focus::Text1};
  for (const Focus next : order) {
    tab();
    EXPECT_EQ(form.focus, next);
    EXPECT_EQ(QApplication::focusWidget(), window->widgetFor(next));
  }
}

TEST_F(FocusTest, TabSkipsTheControlsOfAHiddenPanel) {
  change([&] {
    form.Picture2.Visible = true;
    form.SetFocus(Focus::Command2);
  });
  const Focus order[] = {Focus::Command3, Focus::Picture2, Focus::Command2};
  for (const Focus next : order) {
    tab();
    EXPECT_EQ(form.focus, next);
  }
}

TEST_F(FocusTest, AClickOnAPanelGivesItTheFocus) {
  change([&] { form.Picture2.Visible = true; });
  QTest::mouseClick(window->picture2(), Qt::LeftButton, {}, QPoint(50, 380));
  EXPECT_EQ(form.focus, Focus::Picture2);
}

TEST_F(FocusTest, TheRulesRequestMovesTheFocusEvenWhereThePlayerMovedIt) {
  change([&] {
    form.Picture1.Visible = true;
    form.SetFocus(Focus::Text1);
  });
  EXPECT_TRUE(window->text1()->hasFocus());
  tab();
  ASSERT_EQ(form.focus, Focus::Command1);
  // A handler that asks for the focus where it already is (by the model's
  // reckoning) still moves it, since the request counts, not the value.
  change([&] {
    form.focus = Focus::Text1;
    form.SetFocus(Focus::Text1);
  });
  EXPECT_TRUE(window->text1()->hasFocus());
  // A handler that asks for nothing leaves the player's focus alone.
  tab();
  change([] {});
  EXPECT_TRUE(window->command1()->hasFocus());
}

TEST_F(FocusTest, APanelThatHidesWithTheFocusInsideLeavesTheWindowWithTheKeys) {
  change([&] {
    form.Picture2.Visible = true;
    form.SetFocus(Focus::Command2);
  });
  ASSERT_TRUE(window->command2()->hasFocus());
  change([&] { form.Picture2.Visible = false; });
  EXPECT_EQ(form.focus, Focus::None);
  EXPECT_EQ(QApplication::focusWidget(), nullptr) << "a hidden button must take no key";
  QSignalSpy clicks(window->command2(), &QPushButton::clicked);
  type(Qt::Key_Space, {}, " ");
  type(Qt::Key_Return, {}, "\r");
  EXPECT_EQ(clicks.count(), 0);
  type(Qt::Key_Down);
  EXPECT_EQ(form.Image2.Top, 3100.0f);
}

TEST_F(FocusTest, HidingOnePanelAndShowingTheOtherPutsTheFocusWhereTheRulesAsk) {
  change([&] {
    form.Picture1.Visible = true;
    form.SetFocus(Focus::Command1);
  });
  // As "OK" does: hide the name entry panel, show the ranking panel, focus START.
  change([&] {
    form.Picture1.Visible = false;
    form.Picture2.Visible = true;
    form.SetFocus(Focus::Command2);
  });
  EXPECT_TRUE(window->command2()->hasFocus());
  EXPECT_EQ(form.focus, Focus::Command2);
  EXPECT_FALSE(window->picture1()->isVisible());
}

}  // namespace
}  // namespace platebreak::testing
