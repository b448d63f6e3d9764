// One panned frame of the panoramic viewer: a drag of the pointer over a
// 760 x 420 view of a 3000-pixel-wide "360" panorama (the move handling, the
// composed frame on the scene image, its repaint asked for), beside a
// memcpy of the same bytes from the panorama's rows into a picture of the
// view's size. Both run in one process; each reports its frames.

#include <cstring>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "platform/application.h"
#include "support/gui_pump.h"

namespace {

using velora::bench::Harness;

constexpr int kWidth = 760, kHeight = 420, kPanoramaWidth = 3000;
constexpr int kStep = 7;  // pixels a move pans; the view runs past the end too

Harness* g;

void BM_PannedViewerFrame(benchmark::State& state) {
  velora::Screen& screen = g->main_window->screen;
  velora::ImageControl& scene = *screen.controls.scene;
  int x = 100;
  screen.pointer.Down(scene, velora::testing::LeftAt(x, 50));
  for (auto _ : state) {
    x += kStep;
    screen.pointer.Move(scene, velora::testing::LeftAt(x, 50));
    benchmark::DoNotOptimize(scene.Picture().ScanLine(0));
  }
  screen.pointer.Up(scene, velora::testing::LeftAt(x, 50));
  // What the frames painted: the scene's picture and where the view stood.
  const velora::Bitmap& shown = scene.Picture();
  state.counters["shown_pixels"] = double(shown.Width()) * shown.Height();
  const int offset = screen.viewer.offset_x;
  const velora::Bitmap& panorama = screen.viewer.panorama;
  state.counters["matches_panorama"] =
      shown.Pixel(0, kHeight - 1) == panorama.Pixel(offset, kHeight - 1) &&
      shown.Pixel(kWidth - 1, 0) == panorama.Pixel((offset + kWidth - 1) % kPanoramaWidth, 0);
  state.counters["frames"] = double(state.iterations());
  state.SetBytesProcessed(int64_t(state.iterations()) * kWidth * kHeight * 4);
}
BENCHMARK(BM_PannedViewerFrame);

void BM_MemcpyOfTheSameBytes(benchmark::State& state) {
  const velora::Bitmap& panorama = g->main_window->screen.viewer.panorama;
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

int main(int argc, char** argv) {
  velora::bench::BenchApplication app(argc, argv);
  Harness harness;
  g = &harness;
  std::vector<uint32_t> pixels(size_t(kPanoramaWidth) * kHeight);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint32_t(i * 2654435761u) & 0xFFFFFF;
  velora::testing::WriteBmp(harness.dir / "pano.bmp", kPanoramaWidth, kHeight, pixels);
  velora::testing::WriteFixtureGame(harness.dir.path(),
                                    {{24, "760"}, {25, "500"}, {58, "760"}, {59, "420"}});
  harness.main_window->StartGame();
  harness.WriteScript("t", "visor 360,0,0,760,420,pano.bmp,,10,5");
  harness.runner->RunRequest("t", -1);
  return velora::bench::RunBenchmarks(argc, argv);
}
