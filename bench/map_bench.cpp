// A 4000 x 4000 map shown at an offset on the map page, as a person sees
// it: the scroll box moved there and the window's pending paint done, as
// the player does, beside a raw copy of the same rectangle's rows into a
// frame of the window's size at the view's place, in the same pixel format,
// the same copy through the toolkit's painter, and a bare widget painting
// the same rectangle in the same window. Each pass shows one of
// two offsets far apart, so that all of the view is new every time. The
// game lays its command panel and exit button beside the map, as games do.
// On a busy machine run with --benchmark_repetitions=20
// --benchmark_enable_random_interleaving=true and compare the medians; the
// last two take the page, and the bare widget, and the raw copy in turn,
// pass by pass, all into the window's own frame.
#include <benchmark/benchmark.h>

#include <QBackingStore>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cstring>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "platform/application.h"
#include "platform/qt_bridge.h"
#include "support/gui_pump.h"

using namespace velora;
using velora::bench::Harness;

namespace {

constexpr int kMapSide = 4000;
constexpr struct { int x, y; } kOffsets[] = {{1234, 2345}, {2700, 600}};

Harness* g;

QWidget* MapBox() {
  return g->main_window->screen.map.box->impl().widget;
}
const QImage& TheMap() {
  return QtImage(g->main_window->screen.map.picture->Picture());
}

// Where the map shows in the window: the box less its scroll bars.
QRect ViewInWindow() {
  QWidget* box = MapBox();
  QRect view(QPoint(0, 0), box->size());
  for (const QScrollBar* bar : box->findChildren<QScrollBar*>()) {
    if (bar->isHidden()) continue;
    if (bar->orientation() == Qt::Horizontal)
      view.setHeight(bar->y());
    else
      view.setWidth(bar->x());
  }
  return view.translated(box->mapTo(box->window(), QPoint(0, 0)));
}
// A frame like the window's backing store: its size, the map's pixel format.
QImage WindowFrame() {
  return QImage(MapBox()->window()->size(), TheMap().format());
}
std::string SizeLabel() {
  const QRect view = ViewInWindow();
  return std::to_string(view.width()) + " x " + std::to_string(view.height());
}

void ShowMapAt(int x, int y) {
  g->main_window->screen.map.box->ScrollTo(x, y);
  velora::testing::GuiPump().Pump();
}

// The map, where the view lies in the window, and a frame to copy into:
// one of its own, or the window's.
struct CopyOfTheView {
  const QImage& map = TheMap();
  const QRect view = ViewInWindow();
  QImage own_frame = WindowFrame();
  QImage* frame = &own_frame;

  void RawBlit(int x, int y) {
    // Written where they are, as the window's painter does: asking a frame
    // the window shares for writable rows would copy it first.
    uchar* rows = const_cast<uchar*>(frame->constBits());
    for (int row = 0; row < view.height(); ++row)
      std::memcpy(rows + (view.y() + row) * frame->bytesPerLine() + view.x() * sizeof(uint32_t),
                  map.constScanLine(y + row) + size_t(x) * sizeof(uint32_t),
                  size_t(view.width()) * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
};
// The frame the window paints into, or null where it is not a picture.
QImage* TheWindowsFrame() {
  QPaintDevice* frame = MapBox()->window()->backingStore()->paintDevice();
  return frame && frame->devType() == QInternal::Image ? static_cast<QImage*>(frame) : nullptr;
}

// Shows the view at the two offsets in turn, one a pass.
template <class Show>
void EachPassAtTheNextOffset(benchmark::State& state, Show&& show) {
  int turn = 0;
  for (auto _ : state) {
    const auto& at = kOffsets[turn ^= 1];
    show(at.x, at.y);
  }
  state.SetLabel(SizeLabel());
}

void BM_MapPageShownAtAnOffset(benchmark::State& state) {
  EachPassAtTheNextOffset(state, ShowMapAt);
}

void BM_RawBlitOfTheSameRectangle(benchmark::State& state) {
  CopyOfTheView copy;
  EachPassAtTheNextOffset(state, [&](int x, int y) { copy.RawBlit(x, y); });
}

void BM_PainterCopyOfTheSameRectangle(benchmark::State& state) {
  CopyOfTheView copy;
  EachPassAtTheNextOffset(state, [&](int x, int y) {
    QPainter painter(copy.frame);
    painter.drawImage(copy.view.topLeft(), copy.map, QRect(QPoint(x, y), copy.view.size()));
  });
}

// The toolkit's own least for the same sight: a bare opaque widget over the
// view's place that paints the same rectangle of the map, updated and
// painted through the window's pending paint as the page is. It sits on the
// window itself, or as deep in the window as the map, on the map's page:
// each level of widgets adds to every paint.
class BareView : public QWidget {
 public:
  BareView(QWidget* parent, const QImage& map) : QWidget(parent), map_(map) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    const QRect view = ViewInWindow();
    setGeometry(QRect(parent->mapFrom(parent->window(), view.topLeft()), view.size()));
    show();
    raise();
    velora::testing::GuiPump().Pump();
  }
  QPoint at;

 protected:
  void paintEvent(QPaintEvent* e) override {
    QPainter painter(this);
    painter.drawImage(e->rect().topLeft(), map_, e->rect().translated(at));
  }

 private:
  const QImage& map_;
};

BareView BareViewOn(bool map_page) {
  return BareView(map_page ? MapBox()->parentWidget() : MapBox()->window(), TheMap());
}
void ShowBareViewAt(BareView& view, int x, int y) {
  view.at = QPoint(x, y);
  view.update();
  velora::testing::GuiPump().Pump();
}

void BM_BareWidgetShowingTheSameRectangle(benchmark::State& state) {
  BareView view = BareViewOn(state.range(0));
  EachPassAtTheNextOffset(state, [&](int x, int y) { ShowBareViewAt(view, x, y); });
}

template <class Work>
double MicrosecondsOf(Work&& work) {
  const auto start = std::chrono::steady_clock::now();
  work();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
      .count();
}

// A way of showing the view and the raw blit in turn at each offset, side
// by side, so that a busy machine slows both alike. The raw blit writes
// into the window's own frame, where the window paints, and the two swap
// places every pass: whichever goes second finds the map's rows and the
// frame's just touched by the other. The median of the ratios of each two
// passes' times, and each one's mean.
template <class Show>
void AgainstRawBlitInTurn(benchmark::State& state, Show&& show) {
  CopyOfTheView copy;
  copy.frame = TheWindowsFrame();
  if (!copy.frame) return state.SkipWithError("the window does not paint into a picture");
  std::vector<double> ratios;
  double shown_total = 0, raw_total = 0, shown_pair = 0, raw_pair = 0;
  bool shown_first = true;
  EachPassAtTheNextOffset(state, [&](int x, int y) {
    const auto shown = [&] { shown_pair += MicrosecondsOf([&] { show(x, y); }); };
    const auto raw = [&] { raw_pair += MicrosecondsOf([&] { copy.RawBlit(x, y); }); };
    if (shown_first) {
      shown();
      raw();
    } else {
      raw();
      shown();
    }
    shown_first = !shown_first;
    if (!shown_first) return;  // a pair is complete when the view goes first again
    shown_total += shown_pair;
    raw_total += raw_pair;
    ratios.push_back(shown_pair / raw_pair);
    shown_pair = raw_pair = 0;
  });
  if (ratios.empty()) return;
  const auto middle = ratios.begin() + ratios.size() / 2;
  std::nth_element(ratios.begin(), middle, ratios.end());
  state.counters["ratio"] = *middle;
  state.counters["shown_us"] = shown_total / (2 * ratios.size());
  state.counters["raw_us"] = raw_total / (2 * ratios.size());
}

void BM_PageAgainstRawBlitInTurn(benchmark::State& state) {
  AgainstRawBlitInTurn(state, ShowMapAt);
}

// The toolkit's least in the same turns, on the map's page.
void BM_BareWidgetAgainstRawBlitInTurn(benchmark::State& state) {
  BareView view = BareViewOn(true);
  AgainstRawBlitInTurn(state, [&](int x, int y) { ShowBareViewAt(view, x, y); });
}

double Minimum(const std::vector<double>& runs) {
  return *std::min_element(runs.begin(), runs.end());
}

}  // namespace

BENCHMARK(BM_MapPageShownAtAnOffset)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BM_RawBlitOfTheSameRectangle)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BM_PainterCopyOfTheSameRectangle)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BM_BareWidgetShowingTheSameRectangle)
    ->ArgName("on_map_page")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->ComputeStatistics("min", Minimum);
BENCHMARK(BM_PageAgainstRawBlitInTurn)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_BareWidgetAgainstRawBlitInTurn)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
  velora::bench::BenchApplication app(argc, argv);
  Harness harness;
  g = &harness;
  // A map with detail, a display area of the scene's size, and the command
  // panel and exit button to its right and below it.
  std::vector<uint32_t> pixels(size_t{kMapSide} * kMapSide);
  for (int y = 0; y < kMapSide; ++y)
    for (int x = 0; x < kMapSide; ++x)
      pixels[size_t(y) * kMapSide + x] =
          uint32_t(x * 255 / kMapSide) << 16 | uint32_t(y * 255 / kMapSide) << 8 | ((x ^ y) & 0xFF);
  velora::testing::WriteBmp(harness.dir / "mapa_grande.bmp", kMapSide, kMapSide, pixels);
  velora::testing::WriteFixtureGame(harness.dir.path(), {{11, "1000"},
                                                         {12, "480"},
                                                         {22, "10"},
                                                         {23, "10"},
                                                         {24, "760"},
                                                         {25, "420"},
                                                         {97, "420"},
                                                         {45, "780"},
                                                         {46, "10"},
                                                         {64, "790"},
                                                         {65, "440"}});
  harness.main_window->StartGame();
  harness.WriteScript("mapa", "loadmap= mapa_grande.bmp\nshowmap= on");
  harness.runner->RunRequest("mapa", -1);
  velora::testing::GuiPump().Pump();
  return velora::bench::RunBenchmarks(argc, argv);
}
