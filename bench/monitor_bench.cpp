// The 640 x 420 game on a 1920 x 1080 monitor. The player: a run that shows
// the scene picture enlarged to the monitor's picture (decoded, stretched,
// presented and painted on the shown window), and a run that changes a
// little of the picture and presents all of it. The floor: a bare Qt window
// of the same size that smooth-scales the same picture into the same place
// and paints it, with and without decoding it first.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "platform/application.h"
#include "support/gui_pump.h"

using namespace velora;
using velora::bench::Harness;

namespace {

constexpr Rect kScreen{0, 0, 1920, 1080};
constexpr uint32_t kMiddle = 0x336699;
Harness* g;

MonitorWindow& Monitor() {
  return g->main_window->screen.monitor;
}

// What the monitor shows of the picture's middle, as the person sees it.
void CountShown(benchmark::State& state, Color expected) {
  const Bitmap shown = Monitor().image->Grab();
  state.counters["shown_pixels"] = double(shown.Width()) * shown.Height();
  state.counters["shows_picture"] = shown.Pixel(shown.Width() / 2, shown.Height() / 2) == expected;
}

void BM_MonitorSceneRun(benchmark::State& state) {
  g->WriteScript("cena", "tela= cena.bmp");
  for (auto _ : state) {
    g->runner->RunRequest("cena", -1);
    velora::testing::GuiPump().Pump();
  }
  CountShown(state, HexToColor("336699"));
}

void BM_MonitorPresentRun(benchmark::State& state) {
  g->WriteScript("cena", "tela= cena.bmp");
  g->runner->RunRequest("cena", -1);
  g->WriteScript("marca", "paint 0,0,4,4,00FF00\nrefresh");
  for (auto _ : state) {
    g->runner->RunRequest("marca", -1);
    velora::testing::GuiPump().Pump();
  }
  CountShown(state, HexToColor("336699"));
}

// A window as a bare Qt program writes one: the picture scaled smoothly
// into the monitor's picture rectangle at each paint.
class BareMonitor : public QWidget {
 public:
  QImage picture;
  QRect target;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, picture);
  }
};

void BareScaled(benchmark::State& state, bool decoded) {
  BareMonitor window;
  window.setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  window.setGeometry(kScreen.left, kScreen.top, kScreen.width, kScreen.height);
  const MonitorFit fit = FitMonitor(kScreen.Dimensions(), {640, 420});
  window.target = QRect(fit.picture.left, fit.picture.top, fit.picture.width, fit.picture.height);
  const QString file = QString::fromStdString(g->dir / "cena.bmp");
  window.picture = QImage(file).convertToFormat(QImage::Format_RGB32);
  window.show();
  for (auto _ : state) {
    if (decoded) window.picture = QImage(file).convertToFormat(QImage::Format_RGB32);
    window.update();
    QApplication::processEvents();
  }
  const QImage shown = window.grab().toImage();
  state.counters["shown_pixels"] = double(fit.picture.width) * fit.picture.height;
  state.counters["shows_picture"] =
      shown.pixel(kScreen.width / 2, kScreen.height / 2) == (0xFF000000 | kMiddle);
}

void BM_BareDecodeAndSmoothScale(benchmark::State& state) {
  BareScaled(state, true);
}

void BM_BareSmoothScale(benchmark::State& state) {
  BareScaled(state, false);
}

}  // namespace

BENCHMARK(BM_MonitorSceneRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareDecodeAndSmoothScale)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonitorPresentRun)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareSmoothScale)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  velora::bench::BenchApplication app(argc, argv);
  Harness harness;
  g = &harness;
  // A picture with detail, as games ship them.
  std::vector<uint32_t> pixels(640 * 420);
  for (int y = 0; y < 420; ++y)
    for (int x = 0; x < 640; ++x)
      pixels[y * 640 + x] =
          uint32_t(x * 255 / 640) << 16 | uint32_t(y * 255 / 420) << 8 | uint32_t((x ^ y) & 0xFF);
  // Its middle is one colour, so that a look at the middle of what is shown
  // tells whether the picture is there.
  for (int y = 160; y < 260; ++y)
    for (int x = 270; x < 370; ++x) pixels[y * 640 + x] = kMiddle;
  velora::testing::WriteBmp(harness.dir / "cena.bmp", 640, 420, pixels);
  velora::testing::WriteFixtureGame(harness.dir.path(), {{58, "640"}, {59, "420"}});
  harness.main_window->StartGame();
  Monitor().screen_area = [] { return kScreen; };
  harness.WriteScript("monitor", "modo= 4");
  harness.runner->RunRequest("monitor", -1);
  return velora::bench::RunBenchmarks(argc, argv);
}
