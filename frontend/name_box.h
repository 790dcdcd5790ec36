// The name box: a one-line text box that sets no limit on the name's length
// and keeps its text on one line.
#pragma once

#include <QLineEdit>
#include <QValidator>
#include <functional>

namespace platebreak::frontend {

// Turns each line break and tab, which only a paste can bring into a one-line
// box, into a blank; the length stays the same, so the cursor stays where the
// paste left it.
class OneLineValidator : public QValidator {
  Q_OBJECT

 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

class NameBox : public QLineEdit {
  Q_OBJECT

 public:
  // Called with each key press the box receives, before the box acts on it.
  using KeyHandler = std::function<void(QKeyEvent*)>;

  explicit NameBox(QWidget* parent = nullptr);
  void setKeyHandler(KeyHandler handler) { keyHandler_ = std::move(handler); }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  KeyHandler keyHandler_;
};

}  // namespace platebreak::frontend
