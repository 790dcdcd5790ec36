/*
 * Passes the rules' requests on to Qt, the sound object and the text-file functions.
 */
#include "qt_platform.h"

#include <QApplication>

#include "sound.h"
#include "text_files.h"

namespace platebreak::frontend {

void QtPlatform::Beep() { QApplication::beep(); }

void QtPlatform::End() {
  if (endHandler_) {
    endHandler_();
  } else {
    // Has no effect until exec() runs, so an End during Load needs the handler, after which main
    // tests finished().
    QCoreApplication::exit(0);
  }
}

std::string QtPlatform::AppPath() { return QCoreApplication::applicationDirPath().toStdString(); }

// The sound is held by reference and must outlive this object.
void QtPlatform::mciCommand(const MMControl& control, std::string_view command) { sound_.command(control, command); }

std::string QtPlatform::CurDir() { return currentDirectory(); }

Opened<TextFileReader> QtPlatform::OpenForReading(const std::string& name) { return openTextForReading(name); }

Opened<TextFileWriter> QtPlatform::OpenForWriting(const std::string& name) { return openTextForWriting(name); }

}  // namespace platebreak::frontend
