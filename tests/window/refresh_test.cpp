// The window paints only what changed after a handler. What the screen holds
// must still be what a full paint of the model gives: no trail of a moved
// control, nothing left of a larger picture, no leftover digits.
#include "window_fixture.h"

namespace platebreak::testing {
namespace {

class RefreshTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    start();
    QCoreApplication::processEvents();
  }
  // How many pixels of the screen differ from a full paint of the model.
  int stalePixels() const {
    const QImage screen = onScreen();
    const QImage full = grab();
    if (screen.size() != full.size()) return -1;
    int n = 0;
    for (int y = 0; y < full.height(); ++y)
      for (int x = 0; x < full.width(); ++x) n += screen.pixel(x, y) != full.pixel(x, y);
    return n;
  }
};

TEST_F(RefreshTest, TheScreenHoldsAFullPaintOfTheModelAfterEveryKindOfChange) {
  ASSERT_EQ(stalePixels(), 0) << "the first paint";
  struct Case {
    const char* name;
    std::function<void(Form1&)> change;
    Form1Window::Refresh refresh;
  };
  const Case cases[] = {
      {"the stone steps down", [](Form1& f) { f.Image2.Top += 100; }, Form1Window::Refresh::AtOnce},
      {"a plate falls into view", [](Form1& f) { f.Image1[3].Top = 900; }, Form1Window::Refresh::Soon},
      {"it falls on", [](Form1& f) { f.Image1[3].Top += 229; }, Form1Window::Refresh::Soon},
      {"it cracks and grows", [](Form1& f) { f.Image1[3].picture = Picture::Crack3; }, Form1Window::Refresh::Soon},
      {"it is mended and shrinks", [](Form1& f) { f.Image1[3].picture = Picture::Plate; }, Form1Window::Refresh::Soon},
      // std::string(...): GCC 12 at -O3 warns falsely (-Wrestrict) on a literal
      // assigned inside these lambdas.
      {"two digits become one", [](Form1& f) { f.Label3.Caption = std::string("10"); }, Form1Window::Refresh::Soon},
      {"", [](Form1& f) { f.Label3.Caption = std::string("9"); }, Form1Window::Refresh::Soon},
      {"the chain label shows on a plate",
       [](Form1& f) {
         f.Label6.Left = f.Image1[3].Left;
         f.Label6.Top = f.Image1[3].Top;
         f.Label6.Caption = "12";
         f.Label6.Visible = true;
       },
       Form1Window::Refresh::Soon},
      {"it is hidden", [](Form1& f) { f.Label6.Visible = false; }, Form1Window::Refresh::Soon},
      {"the plate is parked out of sight", [](Form1& f) { f.Image1[3].Top = -1000; }, Form1Window::Refresh::AtOnce},
      {"a whole tick in flight",
       [](Form1& f) {
         f.thrown = 1;
         f.Timer2_Timer();
       },
       Form1Window::Refresh::Soon},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window->dispatch([&] { c.change(form); }, c.refresh);
    QCoreApplication::processEvents();
    EXPECT_EQ(stalePixels(), 0);
  }
}

TEST_F(RefreshTest, AKeysMoveIsOnScreenBeforeAnyOtherEventRuns) {
  const QImage before = onScreen();
  press(Qt::Key_Down);  // handled inside the key's own event; nothing more is processed
  const QImage after = onScreen();
  EXPECT_EQ(before.pixelColor(5, 200), testColour(Picture::Stone));
  EXPECT_EQ(after.pixelColor(5, 200), QColor(Qt::white));
  EXPECT_EQ(after.pixelColor(5, 207), testColour(Picture::Stone));
}

}  // namespace
}  // namespace platebreak::testing
