// The effects over a 760 x 420 scene, each beside a plain loop over the same
// pixels in memory, in the same format, written for the compiler to turn
// into vector code; and rain at its timer rate on a shown window: the CPU
// time a tick takes, painting included, as a share of one core at 25 ticks
// a second, beside a bare program composing the same frame and painting it.
#include <benchmark/benchmark.h>
#include <time.h>

#include <QApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/bare_picture.h"
#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "platform/application.h"
#include "support/gui_pump.h"
#include "view/effects.h"

using namespace velora;
using velora::bench::BarePicture;
using velora::bench::Harness;

namespace {

constexpr int kWidth = 760, kHeight = 420;
constexpr int kRainIntervalMs = 40;

// The rain's idle passes are made by hand on the manual clock.
class RainHarness : public Harness {
 public:
  using velora::testing::EngineTest::services;
};

RainHarness* g;

uint32_t Detail(int x, int y) {
  return RgbPixel(x * 255 / kWidth, y * 255 / kHeight, (x ^ y) & 0xFF);
}

// As the player makes the scene's bitmap: white at first, then drawn on.
Bitmap SceneBitmap() {
  Bitmap b(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) b.ScanLine(y)[x] = Detail(x, y);
  return b;
}

std::vector<uint32_t> ScenePixels() {
  std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) pixels[size_t(y) * kWidth + x] = Detail(x, y);
  return pixels;
}

// ---- the player's effects on a bitmap

template <class Effect>
void BM_Ours(benchmark::State& state, Effect effect) {
  Bitmap b = SceneBitmap();
  for (auto _ : state) {
    effect(b);
    benchmark::DoNotOptimize(b.ScanLine(0));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// ---- the same pixels in a plain array: in a bare QImage of the same size
// and format, filled white first as the player's bitmaps are, and in a
// std::vector. On this machine a loop runs up to three times slower over an
// image's memory that QImage::fill wrote first than over other memory, the
// plain loop as much as the player's, so both arrays are shown.

template <class Loop>
void Time(benchmark::State& state, uint32_t* pixels, Loop loop) {
  for (auto _ : state) {
    loop(pixels);
    benchmark::DoNotOptimize(pixels);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

template <class Loop>
void BM_PlainImage(benchmark::State& state, Loop loop) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  const std::vector<uint32_t> scene = ScenePixels();
  std::memcpy(image.bits(), scene.data(), scene.size() * sizeof(uint32_t));
  Time(state, reinterpret_cast<uint32_t*>(image.bits()), loop);
}

template <class Loop>
void BM_PlainVector(benchmark::State& state, Loop loop) {
  std::vector<uint32_t> pixels = ScenePixels();
  Time(state, pixels.data(), loop);
}

constexpr size_t kPixels = size_t{kWidth} * kHeight;

void PlainGrey(uint32_t* p) {
  for (size_t i = 0; i < kPixels; ++i) {
    const uint32_t h = 30 * ((p[i] >> 16) & 0xFF) + 59 * ((p[i] >> 8) & 0xFF) + 11 * (p[i] & 0xFF);
    const uint32_t whole = h / 100, rest = h - whole * 100;
    const int v = std::min(int(whole + ((rest > 50) | ((rest == 50) & whole))) + 20, 255);
    p[i] = 0xFF000000u | uint32_t(v) * 0x010101u;
  }
}

void PlainTint(uint32_t* p) {
  for (size_t i = 0; i < kPixels; ++i) {
    const int r = std::clamp(int((p[i] >> 16) & 0xFF), 112, 128);
    const int g = std::clamp(int((p[i] >> 8) & 0xFF), 112, 128);
    const int b = std::clamp(int(p[i] & 0xFF), 112, 128);
    p[i] = 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
  }
}

uint32_t PlainNegative(uint32_t c) {
  return c <= 127 ? c + 128 : 256 - c;
}

void PlainNegatives(uint32_t* p) {
  for (size_t i = 0; i < kPixels; ++i)
    p[i] = 0xFF000000u | PlainNegative((p[i] >> 16) & 0xFF) << 16 |
           PlainNegative((p[i] >> 8) & 0xFF) << 8 | PlainNegative(p[i] & 0xFF);
}

void PlainFlipHorizontal(uint32_t* p) {
  for (int y = 0; y < kHeight; ++y) std::reverse(p + y * kWidth, p + (y + 1) * kWidth);
}

void PlainFlipVertical(uint32_t* p) {
  for (int y = 0; y < kHeight / 2; ++y)
    std::swap_ranges(p + y * kWidth, p + (y + 1) * kWidth, p + (kHeight - 1 - y) * kWidth);
}

// A line of text up, the bottom filled.
void PlainScrollUp(uint32_t* p) {
  constexpr int kStep = 15;
  std::memmove(p, p + kStep * kWidth, sizeof(uint32_t) * (kHeight - kStep) * kWidth);
  std::fill(p + (kHeight - kStep) * kWidth, p + kPixels, 0xFF000080u);
}

const Rect kWhole{0, 0, 0, 0};

BENCHMARK_CAPTURE(BM_Ours, grey, [](Bitmap& b) { TintFilter(b, kWhole, 0, 20); });
BENCHMARK_CAPTURE(BM_PlainImage, grey, PlainGrey);
BENCHMARK_CAPTURE(BM_PlainVector, grey, PlainGrey);
BENCHMARK_CAPTURE(BM_Ours, tint, [](Bitmap& b) { TintFilter(b, kWhole, 0x808080, 16); });
BENCHMARK_CAPTURE(BM_PlainImage, tint, PlainTint);
BENCHMARK_CAPTURE(BM_PlainVector, tint, PlainTint);
BENCHMARK_CAPTURE(BM_Ours, negative, [](Bitmap& b) { NegativeFilter(b, kWhole); });
BENCHMARK_CAPTURE(BM_PlainImage, negative, PlainNegatives);
BENCHMARK_CAPTURE(BM_PlainVector, negative, PlainNegatives);
BENCHMARK_CAPTURE(BM_Ours, flip_horizontal,
                  [](Bitmap& b) { FlipSurface(b, FlipDirection::kHorizontal); });
BENCHMARK_CAPTURE(BM_PlainImage, flip_horizontal, PlainFlipHorizontal);
BENCHMARK_CAPTURE(BM_PlainVector, flip_horizontal, PlainFlipHorizontal);
BENCHMARK_CAPTURE(BM_Ours, flip_vertical,
                  [](Bitmap& b) { FlipSurface(b, FlipDirection::kVertical); });
BENCHMARK_CAPTURE(BM_PlainImage, flip_vertical, PlainFlipVertical);
BENCHMARK_CAPTURE(BM_PlainVector, flip_vertical, PlainFlipVertical);
BENCHMARK_CAPTURE(BM_Ours, scroll_up, [](Bitmap& b) {
  ScrollRegion(b, ScrollDirection::kUp, {0, 0, kWidth, kHeight}, 15, false, 0x800000);
});
BENCHMARK_CAPTURE(BM_PlainImage, scroll_up, PlainScrollUp);
BENCHMARK_CAPTURE(BM_PlainVector, scroll_up, PlainScrollUp);

// ---- rain

double CpuSeconds() {
  timespec t;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// What a tick costs, as a share of one core when ticks come every 40 ms.
void ReportShare(benchmark::State& state, double cpu, int64_t ticks) {
  const double per_tick = cpu / double(std::max<int64_t>(ticks, 1));
  state.counters["ticks"] = double(ticks);
  state.counters["cpu_ms_per_tick"] = per_tick * 1e3;
  state.counters["core_percent"] = per_tick * (1000.0 / kRainIntervalMs) * 100.0;
}

// Drops: short streaks over magenta, 1 pixel in 60 or so.
std::vector<uint32_t> DropPixels() {
  std::vector<uint32_t> drops(kPixels, 0xFF00FF);
  for (int i = 0; i < 600; ++i) {
    const int x = (i * 137) % (kWidth - 2), y = (i * 71) % (kHeight - 9);
    for (int k = 0; k < 9; ++k) drops[size_t(y + k) * kWidth + x + k / 4] = 0xDFE8F2;
  }
  return drops;
}

// Idle passes on the manual clock, each at the timer's interval, each
// tick's frame painted on the shown window before the next.
void BM_RainTick(benchmark::State& state) {
  g->WriteScript("chove", "tela= cena.bmp\nchuva= chuva.bmp\nchuva= on");
  g->runner->RunRequest("chove", -1);
  Screen& screen = g->main_window->screen;
  if (!screen.rain.On()) return state.SkipWithError("the rain did not start");
  int64_t ticks = 0;
  const double start = CpuSeconds();
  for (auto _ : state) {
    g->services.clock.Advance(kRainIntervalMs);
    g->services.idle.Pass(true);
    QApplication::processEvents();
    ++ticks;
  }
  const double cpu = CpuSeconds() - start;
  if (screen.controls.scene->Picture().SharesPixelsWith(screen.backings.scene))
    state.SkipWithError("no rain was drawn");
  ReportShare(state, cpu, ticks);
  screen.rain.Stop();
}

// The floor: the same frame composed in plain arrays (the scene, then the
// drops where not magenta, moved down a step each time) and shown in a bare
// window of the player's size.
void BM_BareRainTick(benchmark::State& state) {
  const std::vector<uint32_t> scene = ScenePixels();
  std::vector<uint32_t> drops = DropPixels();
  for (uint32_t& p : drops) p |= 0xFF000000u;
  const TopWindow& player = g->main_window->screen.window;
  QWidget window;
  window.resize(player.Width(), player.Height());
  BarePicture picture(&window);
  picture.setGeometry(10, 10, kWidth, kHeight);
  picture.image = QImage(kWidth, kHeight, QImage::Format_RGB32);
  window.show();
  QApplication::processEvents();
  int fallen = 0;
  int64_t ticks = 0;
  const double start = CpuSeconds();
  for (auto _ : state) {
    auto* frame = reinterpret_cast<uint32_t*>(picture.image.bits());
    for (int y = 0; y < kHeight; ++y) {
      const uint32_t* d = &drops[size_t((y - fallen + kHeight) % kHeight) * kWidth];
      const uint32_t* s = &scene[size_t(y) * kWidth];
      uint32_t* f = frame + size_t(y) * kWidth;
      for (int x = 0; x < kWidth; ++x) f[x] = (d[x] & 0xFFFFFF) == 0xFF00FF ? s[x] : d[x];
    }
    fallen = (fallen + 20) % kHeight;
    picture.update();
    QApplication::processEvents();
    ++ticks;
  }
  ReportShare(state, CpuSeconds() - start, ticks);
}

BENCHMARK(BM_RainTick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRainTick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  velora::bench::BenchApplication app(argc, argv);
  RainHarness harness;
  g = &harness;
  velora::testing::WriteFixtureGame(
      harness.dir.path(),
      {{24, "760"}, {25, "500"}, {58, std::to_string(kWidth)}, {59, std::to_string(kHeight)}});
  harness.main_window->StartGame();
  // The scene the rain falls on, and the drops.
  std::vector<uint32_t> scene = ScenePixels();
  for (uint32_t& p : scene) p &= 0xFFFFFF;
  velora::testing::WriteBmp(harness.dir / "cena.bmp", kWidth, kHeight, scene);
  velora::testing::WriteBmp(harness.dir / "chuva.bmp", kWidth, kHeight, DropPixels());
  return velora::bench::RunBenchmarks(argc, argv);
}
