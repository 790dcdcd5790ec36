// The two timers run from the window's creation and drive the game.
#include <QElapsedTimer>

#include "window_fixture.h"

namespace platebreak::testing {
namespace {

class TimersTest : public WindowTest {};

TEST_F(TimersTest, BothTimersRunFromTheWindowsCreationAtTheirIntervals) {
  // The test does not call start(), which would stop both timers; they must already be running
  // when the constructor returns.
  EXPECT_TRUE(window->timer1().isActive()) << "before the Load runs";
  EXPECT_TRUE(window->timer2().isActive());
  EXPECT_EQ(window->timer1().interval(), 500);
  EXPECT_EQ(window->timer2().interval(), 50);
  EXPECT_EQ(window->timer1().timerType(), Qt::PreciseTimer);
  EXPECT_EQ(window->timer2().timerType(), Qt::PreciseTimer);
}

TEST_F(TimersTest, TheTicksFillTheLabelsAndTheFirstLaunchComesAfterHalfASecond) {
  // Loads and shows the window directly, because start() would stop the timers this test waits
  // for.
  window->load();
  window->show();
  EXPECT_EQ(form.Label1.Caption, "");
  // From here on, as from the window's creation.
  QElapsedTimer clock;
  // Starting a running QTimer begins its interval anew, so the time spent on loading and showing
  // does not count.
  window->timer1().start();
  window->timer2().start();
  clock.start();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !form.Label1.Caption.empty(); }, 1000));
  EXPECT_EQ(form.Label1.Caption, "0");
  EXPECT_EQ(form.Label3.Caption, "30");
  // On a slow machine the wait above may end after Timer1 has already fired, so the check applies
  // only while the 500 ms are clearly not over.
  if (clock.elapsed() < 450) {
    EXPECT_EQ(form.launched, 0) << "no launch before the first event of Timer1";
  }
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.launched == 1; }, 2000));
  EXPECT_GE(clock.elapsed(), 500);
}

}  // namespace
}  // namespace platebreak::testing
