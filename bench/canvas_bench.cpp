// The canvas primitives against the same call of QPainter on a bare QImage
// of the same format and size, both with the painter begun for each call
// (what one call on a bare image costs) and with one painter kept open
// (the toolkit's best case); a flood fill of a scene-sized region beside a
// plain fill of the same pixels; and a 4000 x 4000 map shown at an offset
// beside a raw copy of the same rectangle's rows.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <cstring>
#include <functional>

#include "bench/run_benchmarks.h"
#include "platform/bitmap.h"

using namespace velora;

namespace {

constexpr int kWidth = 760, kHeight = 420;  // the scene
constexpr Color kInk = 0x2080F0;

struct Shape {
  int x1, y1, x2, y2;
};
constexpr Shape kShort{100, 100, 120, 108};
constexpr Shape kLong{10, 10, 740, 400};
constexpr Shape kBox{60, 40, 700, 380};
constexpr Rect kFill{kBox.x1, kBox.y1, 640, 340};

QPen Pen(int width) {
  QPen pen(QColor(0xF0, 0x80, 0x20), width);
  pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::FlatCap);
  return pen;
}

// ---- ours

void BM_Ours(benchmark::State& state, const std::function<void(Bitmap&)>& draw) {
  Bitmap b(kWidth, kHeight);
  for (auto _ : state) {
    draw(b);
    benchmark::ClobberMemory();
  }
}

// ---- QPainter on a bare QImage

void BM_QtPerCall(benchmark::State& state, const std::function<void(QPainter&)>& draw) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  for (auto _ : state) {
    QPainter p(&image);
    draw(p);
    p.end();
    benchmark::ClobberMemory();
  }
}

void BM_QtOpen(benchmark::State& state, const std::function<void(QPainter&)>& draw) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  for (auto _ : state) {
    draw(p);
    benchmark::ClobberMemory();
  }
}

void Register(const char* name, std::function<void(Bitmap&)> ours,
              std::function<void(QPainter&)> qt) {
  benchmark::RegisterBenchmark((std::string(name) + "/ours").c_str(), BM_Ours, ours);
  benchmark::RegisterBenchmark((std::string(name) + "/qpainter_per_call").c_str(), BM_QtPerCall,
                               qt);
  benchmark::RegisterBenchmark((std::string(name) + "/qpainter_open").c_str(), BM_QtOpen, qt);
}

void RegisterLine(const char* name, Shape s, int width) {
  Register(
      name, [=](Bitmap& b) { b.DrawLine(s.x1, s.y1, s.x2, s.y2, kInk, width); },
      [=](QPainter& p) {
        p.setPen(Pen(width));
        p.drawLine(s.x1, s.y1, s.x2, s.y2);
      });
}

void RegisterOutlines(int width) {
  const std::string suffix = "_pen" + std::to_string(width);
  Register(("rectangle" + suffix).c_str(),
           [=](Bitmap& b) { b.DrawRectangle(kBox.x1, kBox.y1, kBox.x2, kBox.y2, kInk, width); },
           [=](QPainter& p) {
             p.setPen(Pen(width));
             p.setBrush(Qt::NoBrush);
             p.drawRect(kBox.x1, kBox.y1, kBox.x2 - kBox.x1 - 1, kBox.y2 - kBox.y1 - 1);
           });
  Register(("ellipse" + suffix).c_str(),
           [=](Bitmap& b) { b.DrawEllipse(kBox.x1, kBox.y1, kBox.x2, kBox.y2, kInk, width); },
           [=](QPainter& p) {
             p.setPen(Pen(width));
             p.setBrush(Qt::NoBrush);
             p.drawEllipse(kBox.x1, kBox.y1, kBox.x2 - kBox.x1 - 1, kBox.y2 - kBox.y1 - 1);
           });
}

void RegisterAll() {
  RegisterLine("line_short_pen1", kShort, 1);
  RegisterLine("line_long_pen1", kLong, 1);
  RegisterLine("line_short_pen5", kShort, 5);
  RegisterLine("line_long_pen5", kLong, 5);
  RegisterOutlines(1);
  RegisterOutlines(5);
  Register(
      "fill_rect", [](Bitmap& b) { b.FillRect(kFill, kInk); },
      [](QPainter& p) {
        p.fillRect(kFill.left, kFill.top, kFill.width, kFill.height, QColor(0xF0, 0x80, 0x20));
      });
  Register(
      "pixel_square_5x5",
      [](Bitmap& b) {
        for (int j = 0; j < 5; ++j)
          for (int i = 0; i < 5; ++i) b.SetPixel(300 + i, 200 + j, kInk);
      },
      [](QPainter& p) {
        p.setPen(Pen(1));
        for (int j = 0; j < 5; ++j)
          for (int i = 0; i < 5; ++i) p.drawPoint(300 + i, 200 + j);
      });
}

// ---- pixel reads: against QImage::pixel, which is what a painter offers

void BM_PixelReadOurs(benchmark::State& state) {
  Bitmap b(kWidth, kHeight);
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(b.Pixel(x, 200));
    x = (x + 7) % kWidth;
  }
}
void BM_PixelReadQt(benchmark::State& state) {
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(image.pixel(x, 200));
    x = (x + 7) % kWidth;
  }
}

// ---- flood fill of the whole scene, beside a plain fill of it

void BM_FloodFillScene(benchmark::State& state) {
  Bitmap b(kWidth, kHeight);
  b.Fill(0);
  Color colours[] = {kInk, 0};
  int turn = 0;
  for (auto _ : state) {
    b.brush = colours[turn ^= 1];
    b.FloodFill(kWidth / 2, kHeight / 2);
    benchmark::ClobberMemory();
  }
}
void BM_FillRectScene(benchmark::State& state) {
  Bitmap b(kWidth, kHeight);
  for (auto _ : state) {
    b.FillRect({0, 0, kWidth, kHeight}, kInk);
    benchmark::ClobberMemory();
  }
}

// ---- a 4000 x 4000 map shown at an offset: its excerpt into the view

constexpr int kMapSide = 4000, kOffsetX = 1234, kOffsetY = 2345;

void BM_MapExcerpt(benchmark::State& state) {
  Bitmap map(kMapSide, kMapSide);
  Bitmap view(kWidth, kHeight);
  for (auto _ : state) {
    view.Draw(map, {-kOffsetX, -kOffsetY});
    benchmark::ClobberMemory();
  }
}
void BM_MapRawBlit(benchmark::State& state) {
  QImage map(kMapSide, kMapSide, QImage::Format_RGB32);
  map.fill(Qt::white);
  QImage view(kWidth, kHeight, QImage::Format_RGB32);
  for (auto _ : state) {
    for (int y = 0; y < kHeight; ++y)
      std::memcpy(view.scanLine(y),
                  map.constScanLine(kOffsetY + y) + size_t{kOffsetX} * sizeof(uint32_t),
                  size_t{kWidth} * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(BM_PixelReadOurs);
BENCHMARK(BM_PixelReadQt);
BENCHMARK(BM_FloodFillScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FillRectScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapExcerpt)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapRawBlit)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  RegisterAll();
  return velora::bench::RunBenchmarks(argc, argv);
}
