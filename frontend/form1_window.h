// The window Form1: draws the model, hosts the widgets that need a toolkit,
// owns the two timers, and turns Qt's events into calls of the handlers.
#pragma once

#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "drawing.h"
#include "form1.h"
#include "pictures.h"

class QPushButton;

namespace platebreak::frontend {

class NameBox;
class PanelWidget;

class Form1Window : public QWidget {
  Q_OBJECT

 public:
  // How a failure and the end of the program leave the process; tests put
  // their own in place of the message box and of leaving the event loop.
  struct Hooks {
    std::function<void(const QString&)> reportError;  // default: stderr and a message box
    std::function<void(int)> exit;                    // default: QCoreApplication::exit
  };

  // Creates the window with every control at its design-time values and
  // starts both timers. `pictures` must outlive the window.
  Form1Window(Form1& form, const Pictures& pictures, Hooks hooks = {}, QWidget* parent = nullptr);
  ~Form1Window() override;

  // Runs the Load handler. No event is handled while it runs; after a failure
  // in it, finished() is true and the window must not be shown.
  void load();
  // The program's end, at once: no further handler runs, and the event loop
  // is left with status 0.
  void end();

  // When the screen catches up with a handler: at once, inside the event (a
  // key's move must show before the next event), or as soon as the event loop
  // is free (a timer's, so that the two timers, which fall due together every
  // half second, do not wait for each other's repaint).
  enum class Refresh { AtOnce, Soon };

  // Runs one handler, then brings the widgets up to date from the model and
  // repaints. Every handler call goes through here: a failure stops
  // the timers and every further event, is reported, and ends the program
  // with status 1.
  void dispatch(const std::function<void()>& handler, Refresh refresh = Refresh::AtOnce);

  bool finished() const { return finished_; }
  int exitStatus() const { return exitStatus_; }

  Form1& form() { return form_; }
  PanelWidget* picture1() const { return picture1_; }
  PanelWidget* picture2() const { return picture2_; }
  NameBox* text1() const { return text1_; }
  QPushButton* command1() const { return command1_; }
  QPushButton* command2() const { return command2_; }
  QPushButton* command3() const { return command3_; }
  QTimer& timer1() { return timer1_; }
  QTimer& timer2() { return timer2_; }

  // The widget that stands for a control that can take the focus; nullptr
  // for Focus::None.
  QWidget* widgetFor(Focus control) const;
  // The control a widget stands for; Focus::None for any other widget.
  Focus controlFor(const QWidget* widget) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // What one painted control of the playfield shows; equal looks paint the
  // same pixels.
  struct Look {
    QRect rect;
    bool visible = false;
    Picture picture = Picture::None;
    std::string caption;
    Colour colour = 0;
    bool operator==(const Look&) const = default;
  };
  using Painted = std::variant<const Image*, const Label*>;
  // The painted controls of the playfield, back to front.
  static constexpr std::size_t kPainted = 18;
  std::array<Painted, kPainted> playfield() const;
  std::vector<Look> looks() const;
  // The pixels that differ between the screen and the model, as the
  // rectangles of the controls that changed, before and after; remembers
  // the model's looks as the screen's.
  QRegion changedRegion();

  void createWidgets();
  void onWindowKey(const QKeyEvent& event);
  void onText1Key(const QKeyEvent& event);
  void syncWidgets();
  void readFocus();
  void finish(int status);
  void fail(const QString& message);

  Form1& form_;
  const Pictures& pictures_;
  Hooks hooks_;
  PanelWidget* picture1_ = nullptr;
  PanelWidget* picture2_ = nullptr;
  NameBox* text1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QTimer timer1_;
  QTimer timer2_;
  // The model's count of focus requests already carried out.
  std::uint32_t focusRequestsDone_ = 0;
  std::vector<Look> drawn_;
  // The labels' laid-out text, by place in the paint order (the images'
  // places stay unused).
  std::array<LabelText, kPainted> labelTexts_;
  bool finished_ = false;
  int exitStatus_ = 0;
};

}  // namespace platebreak::frontend
