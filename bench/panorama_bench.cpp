// One panned frame of the panoramic viewer: a drag of the pointer over a
// 760 x 420 view of a 3000-pixel-wide "360" panorama (the move handling, the
// composed frame on the scene image, its repaint asked for), beside a
// memcpy of the same bytes from the panorama's rows into a picture of the
// view's size. Both run in one process; each reports its frames.
#include <cstring>

#include "bench_support.h"

namespace {

constexpr int kWidth = 760, kHeight = 420, kPanoramaWidth = 3000;
constexpr int kStep = 7;  // pixels a move pans; the view runs past the end too

velora::bench::Harness& Game() {
  static velora::bench::Harness* harness = [] {
    auto* h = new velora::bench::Harness;
    std::vector<uint32_t> pixels(size_t(kPanoramaWidth) * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
    velora::testing::WriteBmp(h->dir / "pano.bmp", kPanoramaWidth, kHeight, pixels);
    velora::Screen& screen = h->main_window->screen;
    screen.controls.scene->SetSize(kWidth, kHeight);
    screen.controls.scene->Picture().SetSize(kWidth, kHeight);
    screen.backings.scene.SetSize(kWidth, kHeight);
    h->WriteScript("t", "visor 360,0,0,760,420,pano.bmp,,10,5");
    h->runner->RunRequest("t", -1);
    return h;
  }();
  return *harness;
}

void BM_PannedViewerFrame(benchmark::State& state) {
  velora::Screen& screen = Game().main_window->screen;
  velora::ImageControl& scene = *screen.controls.scene;
  int x = 100;
  screen.pointer.Down(scene, velora::testing::LeftAt(x, 50));
  for (auto _ : state) {
    x += kStep;
    screen.pointer.Move(scene, velora::testing::LeftAt(x, 50));
    benchmark::DoNotOptimize(scene.Picture().ScanLine(0));
  }
  screen.pointer.Up(scene, velora::testing::LeftAt(x, 50));
  state.counters["frames"] = double(state.iterations());
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_PannedViewerFrame);

void BM_MemcpyOfTheSameBytes(benchmark::State& state) {
  const velora::Bitmap& panorama = Game().main_window->screen.viewer.panorama;
  velora::Bitmap view(kWidth, kHeight);
  int offset = 0;
  for (auto _ : state) {
    offset = (offset + kStep) % (kPanoramaWidth - kWidth);
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(view.ScanLine(y), panorama.ScanLine(y) + offset, kWidth * 4);
    benchmark::DoNotOptimize(view.ScanLine(0));
  }
  state.counters["frames"] = double(state.iterations());
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_MemcpyOfTheSameBytes);

}  // namespace

BENCHMARK_MAIN();
