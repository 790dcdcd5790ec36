// The floor a Qt Widgets program pays on this desktop, for the figures to
// measure the game against: one window of the game's client size, a 50 ms
// precise timer and a 500 ms timer, each repainting only a small rectangle,
// as the game's two timers do. No pictures, no fonts, no sound.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

namespace {

class BareWindow : public QWidget {
 public:
  BareWindow() {
    setFixedSize(631, 429);
    setAttribute(Qt::WA_OpaquePaintEvent);
    tick_.setTimerType(Qt::PreciseTimer);
    tick_.setInterval(50);
    connect(&tick_, &QTimer::timeout, this, [this] { step(kTickSpot); });
    slow_.setTimerType(Qt::PreciseTimer);
    slow_.setInterval(500);
    connect(&slow_, &QTimer::timeout, this, [this] { step(kSlowSpot); });
    tick_.start();
    slow_.start();
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(this);
    for (const QRect& r : event->region()) painter.fillRect(r, Qt::white);
    painter.fillRect(kTickSpot, (count_ % 2 == 0) ? Qt::black : Qt::gray);
    painter.fillRect(kSlowSpot, (count_ % 3 == 0) ? Qt::black : Qt::gray);
  }

 private:
  static constexpr QRect kTickSpot{40, 40, 67, 21};   // about a plate's size
  static constexpr QRect kSlowSpot{500, 40, 60, 30};  // about a label's size

  void step(const QRect& spot) {
    ++count_;
    update(spot);
  }

  QTimer tick_;
  QTimer slow_;
  int count_ = 0;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  BareWindow window;
  window.show();
  window.activateWindow();
  return QApplication::exec();
}
