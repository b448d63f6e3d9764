// A typical scene run against decoding its picture and writing its save
// bare, and the pointer: the hover test over a full table and a click that
// runs a one-line script.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>
#include <chrono>
#include <filesystem>

#include "bench/bare_picture.h"
#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/picture_files.h"
#include "support/gui_pump.h"

using namespace velora;
using velora::bench::BarePicture;
using velora::bench::Harness;
using velora::bench::RawJpegDecode;
using velora::bench::RawPicture;
using velora::bench::RawSave;

namespace {

Harness* g;

void BM_RawJpegOfTheScene(benchmark::State& state) {
  for (auto _ : state) RawJpegDecode(g->dir / "cena.jpg");
}

// Saves wait for the disk (argument 1) or not (0), side by side.
void FlushSaves(benchmark::State& state) {
  SetSavesFlushed(state.range(0) != 0);
  state.SetLabel(state.range(0) != 0 ? "save flushed" : "save not flushed");
}

// The save a run of the scene makes, written bare: the registers, with the
// one "inc 1" counts at `run`.
void BareSave(benchmark::State& state, std::vector<std::string>& registers, int run) {
  registers.at(1) = std::to_string(run);
  std::string bytes;
  for (const std::string& value : registers) bytes += value + "\r\n";
  if (!RawSave(g->dir / "bare.rgs", bytes, state.range(0) != 0))
    state.SkipWithError("the bare save failed");
}

// The scene run's yardstick: its picture decoded bare, and its save.
void BM_RawJpegAndSaveOfTheScene(benchmark::State& state) {
  FlushSaves(state);
  std::vector<std::string> registers = g->main_window->game.registers.Values();
  int runs = 0;
  for (auto _ : state) {
    RawJpegDecode(g->dir / "cena.jpg");
    BareSave(state, registers, ++runs);
  }
}

// The scene run's box text: a line of it, with its link's label and request.
std::string BoxTextLine(int i, bool markup) {
  std::string line = "Linha " + std::to_string(i) + " do texto da cena";
  const auto link = [markup](const std::string& word) {
    return markup ? "@" + word + "|" + word + "|" : word;
  };
  if (i == 3) line += " com a " + link("porta") + " aberta";
  if (i == 7) line += " e a " + link("janela") + " fechada";
  return line;
}

// Picture, caption, ten lines of box text with two links and a counted
// visit, so every run saves its registers; then presented and saved.
void BM_SceneRun(benchmark::State& state) {
  FlushSaves(state);
  std::string script =
      "inc 1\ntela= cena.jpg\nlegenda= A sala,10,10,200,30,Arial,14,FFFFFF,000000\n";
  for (int i = 0; i < 10; ++i)
    script +=
        "btxt= " + BoxTextLine(i, true) + ",10," + std::to_string(40 + 20 * i) + ",600,20,FFFFFF\n";
  g->WriteScript("cena", script);
  for (auto _ : state) g->runner->RunRequest("cena", -1);
}

// The floor: the same run as Qt alone does it, in a window of the player's
// size with the scene's picture where the player shows it and the caption on
// two labels over it: the picture decoded bare, the box text drawn on it a
// line at a time, the window painted, and the same bare save.
void BM_BareToolkitSceneRun(benchmark::State& state) {
  FlushSaves(state);
  RawPicture shown;  // what the picture widget shows, kept until the next one
  const TopWindow& player = g->main_window->screen.window;
  QWidget window;
  window.resize(player.Width(), player.Height());
  BarePicture picture(&window);
  picture.setGeometry(10, 10, 640, 420);
  QLabel shadow("A sala", &picture), caption("A sala", &picture);
  shadow.setGeometry(8, 12, 200, 30);
  caption.setGeometry(10, 10, 200, 30);
  for (auto [label, colour] : {std::pair{&shadow, "000000"}, {&caption, "FFFFFF"}}) {
    label->setFont(QFont("Arial", 14));
    label->setStyleSheet(QString("color: #%1").arg(colour));
    label->setWordWrap(true);
  }
  window.show();
  const QFont font("Arial", 10);
  std::vector<std::string> registers = g->main_window->game.registers.Values();
  int runs = 0;
  for (auto _ : state) {
    RawPicture decoded = RawJpegDecode(g->dir / "cena.jpg");
    // Drawn on where it was decoded.
    QImage image(reinterpret_cast<uchar*>(decoded.pixels.data()), decoded.width, decoded.height,
                 QImage::Format_RGB32);
    {
      QPainter p(&image);
      p.setFont(font);
      p.setPen(Qt::white);
      for (int i = 0; i < 10; ++i)
        p.drawText(QRect(10, 40 + 20 * i, 600, 20), Qt::AlignLeft | Qt::AlignTop,
                   QString::fromStdString(BoxTextLine(i, false)));
    }
    picture.image = image;
    std::swap(shown, decoded);
    picture.update();
    QApplication::processEvents();
    BareSave(state, registers, ++runs);
  }
}

// The pointer over every surface in turn, so that each hover walks its
// group of a table filled to its last record.
void BM_HoverFullTable(benchmark::State& state) {
  for (int i = 0; i < AreaTable::kSize; ++i) {
    Area a;
    a.x = i % 20 * 30, a.y = i / 20 * 30, a.width = 25, a.height = 25, a.active = true;
    g->main_window->screen.pointer.state.areas[i] = a;
  }
  const AreaGroup groups[] = {AreaGroup::Scene,   AreaGroup::Panel,  AreaGroup::Backdrop,
                              AreaGroup::TextBox, AreaGroup::Viewer, AreaGroup::Window1,
                              AreaGroup::Window2, AreaGroup::Window3};
  int x = 0;
  for (auto _ : state) {
    for (AreaGroup group : groups)
      benchmark::DoNotOptimize(
          HitTest(g->main_window->screen.pointer.state.areas, group, x % 600, 15));
    ++x;
  }
  state.SetLabel(std::to_string(AreaTable::kSize) + " areas");
}

// Press and release over an area whose request is `script`; the run
// presents the scene, and what it changed is painted before the next click,
// as on a shown window.
void ClickArea(benchmark::State& state, const std::string& script) {
  MouseEvent e;
  e.x = e.y = 5;
  e.button = MouseButton::Left;
  for (auto _ : state) {
    state.PauseTiming();
    Area a;
    a.width = a.height = 10;
    a.request = script;
    g->main_window->screen.pointer.state.areas.Add(AreaGroup::Scene, a);
    g->main_window->screen.pointer.Move(*g->main_window->screen.controls.scene, e);
    state.ResumeTiming();
    g->main_window->screen.pointer.Down(*g->main_window->screen.controls.scene, e);
    g->main_window->screen.pointer.Up(*g->main_window->screen.controls.scene, e);
    velora::testing::GuiPump().Pump();
  }
}

void BM_ClickOneLineScript(benchmark::State& state) {
  FlushSaves(state);
  g->WriteScript("um", "inc 1");
  ClickArea(state, "um");
}

// Three lines run, then the script ends; the rest of its lines are never
// reached, however many there are.
void BM_ClickThreeLinesOfALongScript(benchmark::State& state) {
  SetSavesFlushed(false);
  std::string script = "inc 1\ninc 1\nfim\n";
  for (int i = 3; i < state.range(0); ++i)
    script += "msg+ linha " + std::to_string(i) + " que nunca corre\n";
  g->WriteScript("longo", script);
  // As a game's scripts are: written long before the click. A file changed
  // in the last seconds is read again at every request, to be safe.
  const std::filesystem::path file = g->dir / "longo.scp";
  std::filesystem::last_write_time(
      file, std::filesystem::last_write_time(file) - std::chrono::minutes(1));
  ClickArea(state, "longo");
  state.SetLabel(std::to_string(state.range(0)) + " lines");
}

}  // namespace

BENCHMARK(BM_RawJpegOfTheScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawJpegAndSaveOfTheScene)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneRun)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareToolkitSceneRun)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverFullTable)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ClickOneLineScript)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickThreeLinesOfALongScript)->Arg(10)->Arg(10'000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  velora::bench::BenchApplication app(argc, argv);
  Harness harness;
  g = &harness;
  // A 640 x 420 scene picture with detail, as games ship them.
  Bitmap scene(640, 420);
  for (int y = 0; y < 420; ++y)
    for (int x = 0; x < 640; ++x)
      scene.ScanLine(y)[x] = RgbPixel(x * 255 / 640, y * 255 / 420, (x ^ y) & 0xFF);
  SaveJpeg(harness.dir / "cena.jpg", scene);
  velora::testing::WriteFixtureGame(harness.dir.path(),
                                    {{24, "640"}, {25, "500"}, {58, "640"}, {59, "420"}});
  harness.main_window->StartGame();
  return velora::bench::RunBenchmarks(argc, argv);
}
