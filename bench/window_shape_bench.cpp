// A window cut to the outline of a 400 x 400 face: a disc on magenta with
// magenta holes in it. Ours: the face's runs found and set as the shape of
// a shown window, and a floating window's whole cut at a run's end (its
// backing shown on its face, the cut, the repaint). Beside them a bare Qt
// program on a shown widget of the same size: the mask made from the same
// picture by the toolkit (mask from colour, bitmap, region), a region built
// from the same runs found by a plain loop, and the whole cut with its
// paint. Before each cut the shape is taken off, so that every cut is a
// real change.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBitmap>
#include <QImage>
#include <QRegion>
#include <QWidget>
#include <cstdio>
#include <vector>

#include "bench/bare_picture.h"
#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "platform/application.h"
#include "support/gui_pump.h"
#include "windows/floating_window.h"

using namespace velora;
using velora::bench::Harness;

namespace {

constexpr int kSide = 400;
constexpr uint32_t kMagenta = 0xFF00FF, kInk = 0x6B4F34;

bool Inside(int x, int y) {
  const int dx = x - kSide / 2, dy = y - kSide / 2;
  if (dx * dx + dy * dy > (kSide / 2 - 4) * (kSide / 2 - 4)) return false;
  // A grid of small holes, as a face with windows in it has.
  return !(x % 40 < 8 && y % 40 < 8);
}

std::vector<uint32_t> FacePixels() {
  std::vector<uint32_t> pixels(size_t{kSide} * kSide);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) pixels[size_t(y) * kSide + x] = Inside(x, y) ? kInk : kMagenta;
  return pixels;
}

QImage FaceImage() {
  QImage image(kSide, kSide, QImage::Format_RGB32);
  const std::vector<uint32_t> pixels = FacePixels();
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x)
      image.setPixel(x, y, 0xFF000000u | pixels[size_t(y) * kSide + x]);
  return image;
}

Harness* g;

FloatingWindow& Compass() {
  return *g->main_window->floating.Numbered(1);
}

// The face's runs and the shape set from them, on the shown floating window.
void BM_ShapeFromFace(benchmark::State& state) {
  FloatingWindow& w = Compass();
  const Bitmap& face = w.FaceImage().Picture();
  size_t runs = 0;
  for (auto _ : state) {
    state.PauseTiming();
    w.window.SetShape({});
    state.ResumeTiming();
    const std::vector<Bitmap::Run> shape = face.OpaqueRuns(kColorKey);
    w.window.SetShape(shape);
    runs = shape.size();
  }
  state.counters["runs"] = static_cast<double>(runs);
}

// What the end of a run does for a visible window marked for its outline.
void BM_FloatingOutlineCut(benchmark::State& state) {
  FloatingWindow& w = Compass();
  for (auto _ : state) {
    state.PauseTiming();
    w.window.SetShape({});
    w.shape_marked = true;
    state.ResumeTiming();
    w.PresentAtEndOfRun();
  }
  if (w.window.ShapeContains(0, 0) || !w.window.ShapeContains(kSide / 2 + 10, kSide / 2 + 10) ||
      w.window.ShapeContains(kSide / 2, kSide / 2))
    state.SkipWithError("the shape does not follow the face");
}

// The toolkit alone: a region made from the face by `make`, set as the
// mask of a shown widget of the face's size.
template <class MakeRegion>
void QtShape(benchmark::State& state, MakeRegion make) {
  const QImage image = FaceImage();
  QWidget widget;
  widget.resize(kSide, kSide);
  widget.show();
  QApplication::processEvents();
  int rects = 0;
  for (auto _ : state) {
    state.PauseTiming();
    widget.clearMask();
    state.ResumeTiming();
    const QRegion region = make(image);
    widget.setMask(region);
    rects = region.rectCount();
  }
  state.counters["rects"] = rects;
}

// A mask of the magenta pixels, as a bitmap, as a region.
void BM_QtMaskFromImage(benchmark::State& state) {
  QtShape(state, [](const QImage& image) {
    return QRegion(QBitmap::fromImage(image.createMaskFromColor(0xFFFF00FF, Qt::MaskOutColor)));
  });
}

// The same runs found by a plain loop over the rows and added as rectangles.
void BM_QtRegionFromRuns(benchmark::State& state) {
  QtShape(state, [](const QImage& image) {
    QRegion region;
    for (int y = 0; y < kSide; ++y) {
      const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
      for (int x = 0; x < kSide;) {
        if ((row[x] & 0xFFFFFF) == kMagenta) {
          ++x;
          continue;
        }
        const int start = x;
        while (x < kSide && (row[x] & 0xFFFFFF) != kMagenta) ++x;
        region += QRect(start, y, x - start, 1);
      }
    }
    return region;
  });
}

// The whole cut in a bare program: the picture handed to its widget, the
// mask made by the toolkit and set, the widget painted.
void BM_BareOutlineCut(benchmark::State& state) {
  const QImage face = FaceImage();
  velora::bench::BarePicture widget;
  widget.resize(kSide, kSide);
  widget.show();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    widget.clearMask();
    state.ResumeTiming();
    widget.image = face.copy();
    widget.setMask(
        QRegion(QBitmap::fromImage(face.createMaskFromColor(0xFFFF00FF, Qt::MaskOutColor))));
    widget.repaint();
  }
}

BENCHMARK(BM_ShapeFromFace)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloatingOutlineCut)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtMaskFromImage)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QtRegionFromRuns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareOutlineCut)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  velora::bench::BenchApplication app(argc, argv);
  Harness harness;
  g = &harness;
  velora::testing::WriteBmp(harness.dir / "rosto.bmp", kSide, kSide, FacePixels());
  harness.WriteScript("janela", "janela= 1,rosto.bmp,0,0,,,x\njanela= 1,on");
  harness.runner->RunRequest("janela", -1);
  if (Compass().window.ShapeContains(0, 0)) {
    std::fputs("the floating window took no outline\n", stderr);
    return 1;
  }
  return velora::bench::RunBenchmarks(argc, argv);
}
