// The one road of every handler call: a failure stops everything, is shown
// and ends the program with status 1; the end of the program stops
// everything with status 0; closing the window runs no handler.
#include <QMessageBox>
#include <QTimer>

#include "fatal_error.h"
#include "qt_platform.h"
#include "sound.h"
#include "window_fixture.h"

namespace platebreak::testing {
namespace {

// The vectors errors and exits record what the window reports and the status it ends with, so a
// test can go on after the program would have ended.
class DispatchTest : public WindowTest {};

TEST_F(DispatchTest, AFailureStopsTheTimersReportsOnceAndEndsWithStatus1) {
  start();
  // Both timers are started by hand, so that finding them inactive afterwards shows that the
  // failure stopped them.
  window->timer1().start();
  window->timer2().start();
  window->dispatch([] { throw FatalError("Disk full writing rank.txt"); });
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Disk full writing rank.txt");
  EXPECT_EQ(exits, std::vector<int>{1});
  EXPECT_TRUE(window->finished());
  EXPECT_EQ(window->exitStatus(), 1);
  EXPECT_FALSE(window->timer1().isActive());
  EXPECT_FALSE(window->timer2().isActive());

  // Nothing runs any more: no handler, no key, no second report.
  bool ran = false;
  // Three ways in are tried after the end: a plain handler, a key that would move the stone to
  // 2900, and a second failure.
  window->dispatch([&] { ran = true; });
  type(Qt::Key_Up);
  window->dispatch([] { throw FatalError("again"); });
  EXPECT_FALSE(ran);
  EXPECT_EQ(form.Image2.Top, 3000.0f);
  EXPECT_EQ(errors.size(), 1u);
  EXPECT_EQ(exits.size(), 1u);
}

// A platform whose first draw fails, as a failing start-up does.
class FailingPlatform : public FakePlatform {
 public:
  // Loading the form draws the plates' speeds, so the exception leaves from inside the load
  // handler.
  float Rnd() override { throw FatalError("the generator failed"); }
};

// The fixture's form is bound to a platform that works, so this test builds its own form and
// window and points their hooks at the fixture's records.
TEST_F(DispatchTest, AFailureInTheLoadEndsBeforeTheWindowShows) {
  FailingPlatform failing;
  Form1 failingForm(failing);
  Form1Window::Hooks hooks;
  hooks.reportError = [this](const QString& message) { errors.push_back(message); };
  hooks.exit = [this](int status) { exits.push_back(status); };
  Form1Window failingWindow(failingForm, *pictures_, hooks);
  failingWindow.load();
  EXPECT_TRUE(failingWindow.finished());
  EXPECT_EQ(failingWindow.exitStatus(), 1);
  EXPECT_EQ(errors, std::vector<QString>{"the generator failed"});
  EXPECT_FALSE(failingWindow.isVisible());
  EXPECT_FALSE(failingWindow.timer2().isActive());
  // Parked plates stand at -1000; 0 shows that the load was cut off at its first draw.
  EXPECT_EQ(failingForm.Image1[0].Top, 0.0f) << "the plates were never parked";
}

// The file is removed before the load, which reads the ranking from it.
TEST_F(DispatchTest, WithoutRankTxtTheLoadFails) {
  platform.files.erase("rank.txt");
  window->load();
  EXPECT_TRUE(window->finished());
  EXPECT_EQ(window->exitStatus(), 1);
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(DispatchTest, AFailedWriteAtOkIsReportedOverTheStateOkHadReached) {
  start();
  // In the default table 5000 equals the score in row 5, counted from 0. The new score goes below
  // its equal, into row 6, where the name is looked for at the end.
  change([&] {
    form.score = 5000;
    form.owari();
  });
  ASSERT_TRUE(window->picture1()->isVisible());
  typeText("ABC");
  // "OK" can store the name and hide the panel, but not write the file.
  platform.faults.openForWriting = true;
  platform.faults.why = "Is a directory";

  struct {
    // The starting values are ones that fail the checks below, so the test cannot pass if the
    // report never comes.
    bool namePanelShown = true;
    bool rankingPanelShown = true;
    int namePanelPixels = -1;
  } atReport;
  // The state is read inside the report, because what counts is the screen the player sees while
  // the message is up.
  whenReported = [&] {
    atReport.namePanelShown = window->picture1()->isVisible();
    atReport.rankingPanelShown = window->picture2()->isVisible();
    atReport.namePanelPixels =
        countPixels(onScreen(), window->picture1()->geometry(), testColour(Picture::NamePanel));
  };
  type(Qt::Key_Return, {}, "\r");  // to "OK"
  type(Qt::Key_Return, {}, "\r");  // presses it

  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(exits, std::vector<int>{1});
  EXPECT_EQ(form.rankname[6], "ABC") << "the name is stored before the write";
  EXPECT_FALSE(atReport.namePanelShown);
  // The ranking panel is shown after the write, so a failed write leaves both panels hidden.
  EXPECT_FALSE(atReport.rankingPanelShown);
  EXPECT_EQ(atReport.namePanelPixels, 0) << "the name entry panel is still on the screen under the message";
}

TEST_F(DispatchTest, TheEndOfTheProgramStopsEverythingWithStatus0) {
  // A real platform stands beside the fake one here, only to carry End through its handler to the
  // window.
  frontend::MciSound sound;
  frontend::QtPlatform qtPlatform(sound);
  qtPlatform.setEndHandler([this] { window->end(); });
  start();
  window->timer2().start();
  bool after = false;
  // The exit hook merely records the status, so End returns and the handler runs on. The model
  // then says the panel is visible while its widget stays hidden.
  window->dispatch([&] {
    qtPlatform.End();
    form.Picture2.Visible = true;  // what a handler does after End never reaches the screen
  });
  window->dispatch([&] { after = true; });
  EXPECT_EQ(exits, std::vector<int>{0});
  EXPECT_TRUE(errors.empty());
  EXPECT_FALSE(after);
  EXPECT_FALSE(window->timer2().isActive());
  EXPECT_FALSE(window->picture2()->isVisible());
}

TEST_F(DispatchTest, ClosingTheWindowEndsWithStatus0AndRunsNoHandler) {
  start();
  window->timer2().start();
  window->close();
  EXPECT_EQ(exits, std::vector<int>{0});
  EXPECT_FALSE(window->timer2().isActive());
  bool ran = false;
  window->dispatch([&] { ran = true; });
  EXPECT_FALSE(ran);
  // The ranking file still holds its default bytes, so closing wrote nothing to it.
  EXPECT_EQ(platform.file("rank.txt"), kDefaultRankFile);
}

TEST(FatalErrorReport, WritesTheMessageToStderrAndShowsItInACriticalBox) {
  QString shown;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  // The report blocks until its box is closed, so the closing must be queued beforehand. The timer
  // fires in the box's own event loop, copies text and icon, and accepts it. With no box found,
  // shown stays empty and the checks fail.
  QTimer::singleShot(0, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      icon = box->icon();
      box->accept();
    }
  });
  ::testing::internal::CaptureStderr();
  frontend::reportFatalError("Cannot write rank.txt: permission denied");
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The message is searched for, not compared whole, so other text may surround it on stderr.
  EXPECT_NE(err.find("Cannot write rank.txt: permission denied"), std::string::npos) << err;
  EXPECT_EQ(shown, "Cannot write rank.txt: permission denied");
  EXPECT_EQ(icon, QMessageBox::Critical);
}

}  // namespace
}  // namespace platebreak::testing
