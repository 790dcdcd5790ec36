// Runs the real window for a while and reports how evenly the 50 ms tick
// comes, and how much CPU the program uses meanwhile. The stone is thrown
// again whenever it rests, so hits, sound and repaints are part of the load.
// Usage: bench_cadence [seconds]   (run from a folder that holds rank.txt)
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

#include "form1.h"
#include "form1_window.h"
#include "pictures.h"
#include "qt_platform.h"
#include "sound.h"

namespace {

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

class TickStamps : public QObject {
 public:
  TickStamps(const QElapsedTimer& clock, std::vector<qint64>& ticks) : clock_(clock), ticks_(ticks) {}
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Timer) ticks_.push_back(clock_.nsecsElapsed());
    return QObject::eventFilter(watched, event);
  }

 private:
  const QElapsedTimer& clock_;
  std::vector<qint64>& ticks_;
};

}  // namespace

int main(int argc, char* argv[]) {
  using namespace platebreak;
  using namespace platebreak::frontend;
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 30;

  Pictures pictures = Pictures::load(QCoreApplication::applicationDirPath());
  MciSound sound;
  QtPlatform platform(sound);
  Form1 form(platform);
  Form1Window window(form, pictures);
  window.load();
  if (window.finished()) return window.exitStatus();
  window.show();
  window.activateWindow();

  std::vector<qint64> ticks;
  std::vector<double> handlerMs;
  ticks.reserve(static_cast<std::size_t>(seconds) * 25);
  QElapsedTimer clock;
  clock.start();
  double cpuAtStart = 0;
  // The timer event reaches this filter before the window's handler runs, so
  // the cadence is the timer's own, not the timer's plus the handler's time.
  TickStamps stamps(clock, ticks);
  window.timer2().installEventFilter(&stamps);
  QObject::connect(&window.timer2(), &QTimer::timeout, [&] {
    if (ticks.size() == 1) cpuAtStart = cpuSeconds();
    handlerMs.push_back(static_cast<double>(clock.nsecsElapsed() - ticks.back()) / 1e6);
    form.Image2.Top = -1000;  // level with the parked plates: every throw hits
    if (form.thrown == 0) form.thrown = 1;
    if (ticks.back() - ticks.front() >= qint64(seconds) * 1'000'000'000) QCoreApplication::exit(0);
  });
  QApplication::exec();

  const double cpu = cpuSeconds() - cpuAtStart;
  std::vector<double> intervals;
  for (std::size_t n = 1; n < ticks.size(); ++n) intervals.push_back(static_cast<double>(ticks[n] - ticks[n - 1]) / 1e6);
  if (intervals.empty()) return 1;
  double sum = 0;
  for (double v : intervals) sum += v;
  std::vector<double> deviation;
  for (double v : intervals) deviation.push_back(std::abs(v - 50.0));
  std::sort(intervals.begin(), intervals.end());
  std::sort(deviation.begin(), deviation.end());
  const auto at = [](const std::vector<double>& v, double q) { return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))]; };
  const double wall = static_cast<double>(ticks.back() - ticks.front()) / 1e9;
  std::printf("tick interval mean: %.3f ms over %zu ticks\n", sum / static_cast<double>(intervals.size()), intervals.size());
  std::printf("tick interval p99: %.3f ms (p1 %.3f ms, max %.3f ms)\n", at(intervals, 0.99), at(intervals, 0.01), intervals.back());
  std::printf("tick deviation from 50 ms p99: %.3f ms\n", at(deviation, 0.99));
  std::sort(handlerMs.begin(), handlerMs.end());
  std::printf("tick handler with repaint and sound: median %.3f ms, p99 %.3f ms, max %.3f ms\n", at(handlerMs, 0.5),
              at(handlerMs, 0.99), handlerMs.back());
  std::printf("CPU while playing: %.2f %% of one core\n", 100.0 * cpu / wall);
  return 0;
}
