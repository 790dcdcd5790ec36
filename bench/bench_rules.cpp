// One Timer2 tick of the rules in the middle of a game: seven plates falling
// and the stone in flight, thrown again whenever it comes back.
#include <benchmark/benchmark.h>

#include "form1.h"
#include "random_source.h"

namespace platebreak {
namespace {

class BenchPlatform : public Platform {
 public:
  float Rnd() override { return random.next(); }
  void Randomize() override { random.reseedFromClock(); }
  void Beep() override {}
  void End() override {}
  std::string AppPath() override { return "/usr/games"; }
  void mciCommand(const MMControl&, std::string_view) override { ++commands; }
  // The tick never reaches the ranking file.
  std::string CurDir() override { return "/tmp"; }
  Opened<TextFileReader> OpenForReading(const std::string&) override { return {nullptr, "not here"}; }
  Opened<TextFileWriter> OpenForWriting(const std::string&) override { return {nullptr, "not here"}; }
  RandomSource random;
  long commands = 0;
};

void BM_Timer2Tick(benchmark::State& state) {
  BenchPlatform platform;
  Form1 form(platform);
  // Start-up without the ranking file: the tick never ends a game here.
  for (int i = 0; i < kPlates; ++i) {
    form.speed[i] = 100 + 15 * static_cast<float>(i);
    form.Image1[i].Top = -1000 + 900 * static_cast<float>(i);
    form.falling[i] = i < 7 ? 1 : 0;
  }
  form.remaining = 30000;
  form.Image2.Top = 2000;
  for (auto _ : state) {
    if (form.thrown == 0) form.thrown = 1;
    if (form.remaining < 1000) form.remaining = 30000;  // never reach the end of a game
    form.Timer2_Timer();
    benchmark::DoNotOptimize(form.score);
  }
  state.counters["hits"] = benchmark::Counter(static_cast<double>(platform.commands) / 3.0);
}
BENCHMARK(BM_Timer2Tick);

}  // namespace
}  // namespace platebreak
