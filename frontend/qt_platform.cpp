/*
 * Carries out the rules' requests with Qt calls and the sound object.
 */
#include "qt_platform.h"

#include <QApplication>

#include "sound.h"

namespace platebreak::frontend {

void QtPlatform::Beep() { QApplication::beep(); }

void QtPlatform::End() {
  if (endHandler_) {
    endHandler_();
  } else {
    // exit only tells the event loop to return; the handler that called End still runs on.
    QCoreApplication::exit(0);
  }
}

std::string QtPlatform::AppPath() { return QCoreApplication::applicationDirPath().toStdString(); }

void QtPlatform::mciCommand(const MMControl& control, std::string_view command) { sound_.command(control, command); }

}  // namespace platebreak::frontend
