/*
 * Puts one message on two channels; the message box needs an existing QApplication.
 */
#include "fatal_error.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <cstdio>

namespace platebreak::frontend {

void reportFatalError(const QString& message) {
  std::fprintf(stderr, "platebreak: %s\n", message.toLocal8Bit().constData());
  // Flushed now because the box below blocks.
  std::fflush(stderr);
  QMessageBox::critical(nullptr, QStringLiteral("platebreak"), message);
}

}  // namespace platebreak::frontend
