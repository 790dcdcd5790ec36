// The two timers run from the window's creation and drive the game.
#include "window_fixture.h"

namespace platebreak::testing {
namespace {

class TimersTest : public WindowTest {};

TEST_F(TimersTest, BothTimersRunFromTheWindowsCreationAtTheirIntervals) {
  EXPECT_TRUE(window->timer1().isActive()) << "before the Load runs";
  EXPECT_TRUE(window->timer2().isActive());
  EXPECT_EQ(window->timer1().interval(), 500);
  EXPECT_EQ(window->timer2().interval(), 50);
  EXPECT_EQ(window->timer1().timerType(), Qt::PreciseTimer);
  EXPECT_EQ(window->timer2().timerType(), Qt::PreciseTimer);
}

TEST_F(TimersTest, TheTicksFillTheLabelsAndTheFirstLaunchComesAfterHalfASecond) {
  window->load();
  window->show();
  EXPECT_EQ(form.Label1.Caption, "");
  QTest::qWait(200);
  EXPECT_EQ(form.Label1.Caption, "0");
  EXPECT_EQ(form.Label3.Caption, "30");
  EXPECT_EQ(form.launched, 0);
  EXPECT_TRUE(QTest::qWaitFor([&] { return form.launched == 1; }, 1000));
}

}  // namespace
}  // namespace platebreak::testing
