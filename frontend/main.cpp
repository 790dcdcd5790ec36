// Start-up: the window with its controls and running timers, then the Load
// handler, then the window is shown and the event loop hands out the events.
#include <QApplication>
#include <csignal>
#include <exception>

#include "fatal_error.h"
#include "form1.h"
#include "form1_window.h"
#include "pictures.h"
#include "qt_platform.h"
#include "sound.h"

int main(int argc, char* argv[]) {
  using namespace platebreak;
  using namespace platebreak::frontend;

  // A write cut by a file-size limit then fails with EFBIG, which the rules
  // report with the old rank.txt kept, in place of a silent death.
  std::signal(SIGXFSZ, SIG_IGN);

  QApplication app(argc, argv);
  const QString ownDirectory = QCoreApplication::applicationDirPath();

  Pictures pictures;
  try {
    pictures = Pictures::load(ownDirectory);
  } catch (const std::exception& error) {
    reportFatalError(QString::fromUtf8(error.what()));
    return 1;
  }
  QApplication::setWindowIcon(pictures.icon());

  MciSound sound;
  QtPlatform platform(sound);
  Form1 form(platform);
  Form1Window window(form, pictures);
  platform.setEndHandler([&window] { window.end(); });

  window.load();
  if (window.finished()) return window.exitStatus();

  window.show();
  // Without a window manager a new window is never made active, and an
  // inactive window gets no keys.
  window.activateWindow();
  const int status = QApplication::exec();
  return window.finished() ? window.exitStatus() : status;
}
