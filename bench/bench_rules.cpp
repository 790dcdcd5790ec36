// One Timer2 tick of the rules, in two cases:
//   - in the middle of a game: plates launched as the launcher launches them
//     (Timer1, every tenth tick), falling at their drawn speeds and recycled,
//     the stone thrown again whenever it rests at its starting height, where
//     the falling plates pass and are now and then hit;
//   - a hit on every tick: the stone thrown along the parked plates' row from
//     just behind column 0, whose plate it hits in the first pass.
// The counters say what was measured: hits and falling plates per tick. A
// long run without a hit is reported as an error, not as a time.
#include <benchmark/benchmark.h>

#include <algorithm>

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
  void mciCommand(const MMControl&, std::string_view command) override {
    if (command == "play") ++plays;
  }
  // The tick never reaches the ranking file.
  std::string CurDir() override { return "/tmp"; }
  Opened<TextFileReader> OpenForReading(const std::string&) override { return {nullptr, "not here"}; }
  Opened<TextFileWriter> OpenForWriting(const std::string&) override { return {nullptr, "not here"}; }
  RandomSource random;
  long plays = 0;
};

// A game as Form1_Load and gamestart leave it, without the ranking file.
void startGame(Form1& form) {
  for (int i = 0; i < kPlates; ++i) form.speed[i] = kSpeedBase + 15 * static_cast<float>(i);
  form.gamestart();
}

void report(benchmark::State& state, const BenchPlatform& platform, long fallingTicks) {
  const auto ticks = static_cast<double>(state.iterations());
  state.counters["hits/tick"] = static_cast<double>(platform.plays) / ticks;
  state.counters["falling/tick"] = static_cast<double>(fallingTicks) / ticks;
  // The library first runs a case a few times to size the run; a hit takes
  // some twenty ticks to come in a game.
  if (state.iterations() >= 10000 && platform.plays == 0) {
    state.SkipWithError("no hit happened: the case measured is not the one named");
  }
}

void BM_Timer2Tick(benchmark::State& state) {
  BenchPlatform platform;
  Form1 form(platform);
  startGame(form);
  long tick = 0;
  long fallingTicks = 0;
  for (auto _ : state) {
    if (tick % 10 == 0) form.Timer1_Timer();
    ++tick;
    if (form.thrown == 0) form.thrown = 1;
    // Never the end of a game: its 30 plates are counted again before the
    // last one comes down.
    if (form.remaining < 2) {
      form.remaining = kPlatesPerGame;
      form.launched = 0;
    }
    form.Timer2_Timer();
    fallingTicks += std::count(form.falling.begin(), form.falling.end(), 1);
    benchmark::DoNotOptimize(form.score);
  }
  report(state, platform, fallingTicks);
}
BENCHMARK(BM_Timer2Tick);

void BM_Timer2TickHitEveryTick(benchmark::State& state) {
  BenchPlatform platform;
  Form1 form(platform);
  startGame(form);
  form.Image2.Top = kParkedTop;
  for (auto _ : state) {
    // A new throw, as after the stone came back: the chain starts again.
    form.Image2.Left = 0;
    form.thrown = 1;
    form.chain = 0;
    form.Timer2_Timer();
    benchmark::DoNotOptimize(form.score);
  }
  report(state, platform, 0);
}
BENCHMARK(BM_Timer2TickHitEveryTick);

}  // namespace
}  // namespace platebreak
