// One repaint of the playfield at 631 x 429 in the middle of a game: seven
// plates falling (some cracked), the stone in flight, the labels captioned.
// The window renders into an image, as a paint event does into the backing
// store; runs on Qt's offscreen platform unless QT_QPA_PLATFORM says otherwise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>

#include "form1.h"
#include "form1_window.h"
#include "pictures.h"
#include "qt_platform.h"
#include "sound.h"

namespace platebreak::frontend {
namespace {

struct Scene {
  Scene() : platform(sound), form(platform), window(form, pictures) {
    window.timer1().stop();
    window.timer2().stop();
    const Picture stages[] = {Picture::Plate, Picture::Crack1, Picture::Crack2, Picture::Crack3};
    for (int i = 0; i < kPlates; ++i) {
      form.Image1[i].Top = 400 + 700 * static_cast<float>(i);
      form.Image1[i].picture = stages[i % 4];
    }
    form.Image2.Left = 4400;
    form.Image2.Top = 2800;
    form.Label1.Caption = "37889";
    form.Label3.Caption = "17";
    form.Label6.Caption = "7";
    form.Label6.Left = 4920;
    form.Label6.Top = 1200;
    form.Label6.Visible = true;
    window.show();
  }
  Pictures pictures = Pictures::load(QCoreApplication::applicationDirPath());
  MciSound sound{[](const QString&) {}};
  QtPlatform platform;
  Form1 form;
  Form1Window window;
};

Scene* scene = nullptr;

void BM_RenderPlayfieldToImage(benchmark::State& state) {
  QImage target(631, 429, QImage::Format_RGB32);
  for (auto _ : state) {
    scene->window.render(&target);
    benchmark::DoNotOptimize(target.constBits());
  }
}
BENCHMARK(BM_RenderPlayfieldToImage)->Unit(benchmark::kMicrosecond);

// What one tick repaints of a plate falling past the labels' row, as the
// window's partial repaint does: the plate's place before and after, a
// little lower. Behind "残り枚数:" the label is drawn again; in the open only
// the ground and the plate.
void BM_RepaintPlatePassing(benchmark::State& state) {
  const bool behindLabel = state.range(0) != 0;
  const QRect label(296, 8, 153, 41);  // Label2 in pixels
  const QRect plate(behindLabel ? label.x() + 40 : 540, 0, 67, 21 + 6);
  QImage target(631, 429, QImage::Format_RGB32);
  for (auto _ : state) {
    scene->window.render(&target, plate.topLeft(), QRegion(plate));
    benchmark::DoNotOptimize(target.constBits());
  }
  state.SetLabel(behindLabel ? "behind a label" : "in the open");
}
BENCHMARK(BM_RepaintPlatePassing)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace platebreak::frontend

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  platebreak::frontend::Scene scene;
  platebreak::frontend::scene = &scene;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
