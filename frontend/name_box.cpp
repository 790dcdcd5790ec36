/*
 * Gives the name box its paste filter and its hook for key presses.
 */
#include "name_box.h"

#include <QKeyEvent>
#include <limits>

namespace platebreak::frontend {

QValidator::State OneLineValidator::validate(QString& input, int& /*pos*/) const {
  for (QChar& c : input) {
    if (c == u'\r' || c == u'\n' || c == u'\t') c = u' ';
  }
  // Invalid would make QLineEdit refuse the whole edit, losing the paste.
  return Acceptable;
}

NameBox::NameBox(QWidget* parent) : QLineEdit(parent) {
  // QLineEdit cuts text at 32767 characters unless told otherwise.
  setMaxLength(std::numeric_limits<int>::max());
  setValidator(new OneLineValidator(this));
}

void NameBox::keyPressEvent(QKeyEvent* event) {
  // Calling an empty std::function throws, hence the test.
  if (keyHandler_) keyHandler_(event);
  QLineEdit::keyPressEvent(event);
}

}  // namespace platebreak::frontend
