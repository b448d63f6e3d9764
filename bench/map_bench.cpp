// A 4000 x 4000 map shown at an offset on the map page, as a person sees
// it: the scroll box moved there and its view painted on the shown window,
// beside a raw copy of the same rectangle's rows in the same pixel format.
// Each pass shows one of two offsets far apart, so that all of the view is
// new every time.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QImage>
#include <QScrollArea>
#include <cstring>

#include "bench/bench_support.h"
#include "platform/application.h"
#include "platform/qt_bridge.h"

using namespace velora;
using velora::bench::Harness;

namespace {

constexpr int kMapSide = 4000;
constexpr struct { int x, y; } kOffsets[] = {{1234, 2345}, {2700, 600}};

Harness* g;

QSize ViewSize() {
  auto* box = static_cast<QScrollArea*>(g->main_window->screen.map.box->impl().widget);
  return box->viewport()->size();
}

void BM_MapPageShownAtAnOffset(benchmark::State& state) {
  MapView& map = g->main_window->screen.map;
  int turn = 0;
  for (auto _ : state) {
    const auto& at = kOffsets[turn ^= 1];
    map.box->ScrollTo(at.x, at.y);
    map.box->Repaint();
  }
  const QSize view = ViewSize();
  state.SetLabel(std::to_string(view.width()) + " x " + std::to_string(view.height()));
}

void BM_RawBlitOfTheSameRectangle(benchmark::State& state) {
  const QImage& map = QtImage(g->main_window->screen.map.picture->Picture());
  const QSize size = ViewSize();
  QImage view(size, map.format());
  int turn = 0;
  for (auto _ : state) {
    const auto& at = kOffsets[turn ^= 1];
    for (int y = 0; y < size.height(); ++y)
      std::memcpy(view.scanLine(y), map.constScanLine(at.y + y) + size_t(at.x) * sizeof(uint32_t),
                  size_t(size.width()) * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
  state.SetLabel(std::to_string(size.width()) + " x " + std::to_string(size.height()));
}

}  // namespace

BENCHMARK(BM_MapPageShownAtAnOffset)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_RawBlitOfTheSameRectangle)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application app(argc, argv);
  Harness harness;
  g = &harness;
  // A map with detail, and a display area of the scene's size.
  std::vector<uint32_t> pixels(size_t{kMapSide} * kMapSide);
  for (int y = 0; y < kMapSide; ++y)
    for (int x = 0; x < kMapSide; ++x)
      pixels[size_t(y) * kMapSide + x] =
          uint32_t(x * 255 / kMapSide) << 16 | uint32_t(y * 255 / kMapSide) << 8 | ((x ^ y) & 0xFF);
  velora::testing::WriteBmp(harness.dir / "mapa_grande.bmp", kMapSide, kMapSide, pixels);
  velora::testing::WriteFixtureGame(
      harness.dir.path(),
      {{11, "800"}, {12, "480"}, {22, "10"}, {23, "10"}, {24, "760"}, {25, "420"}, {97, "420"}});
  harness.main_window->StartGame();
  harness.WriteScript("mapa", "loadmap= mapa_grande.bmp\nshowmap= on");
  harness.runner->RunRequest("mapa", -1);
  PumpMessages();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
