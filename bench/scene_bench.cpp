// A typical scene run against decoding its picture, and the pointer: the
// hover test over a full table and a click that runs a one-line script.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>

#include "bench/bench_support.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/picture_files.h"
#include "support/gui_pump.h"

using namespace velora;
using velora::bench::Harness;
using velora::bench::RawJpegDecode;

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

// Picture, caption, ten lines of box text with two links and a counted
// visit, so every run saves its registers; then presented and saved.
void BM_SceneRun(benchmark::State& state) {
  FlushSaves(state);
  std::string script =
      "inc 1\ntela= cena.jpg\nlegenda= A sala,10,10,200,30,Arial,14,FFFFFF,000000\n";
  for (int i = 0; i < 10; ++i) {
    script += "btxt= Linha " + std::to_string(i) + " do texto da cena";
    if (i == 3) script += " com a @porta|porta| aberta";
    if (i == 7) script += " e a @janela|janela| fechada";
    script += ",10," + std::to_string(40 + 20 * i) + ",600,20,FFFFFF\n";
  }
  g->WriteScript("cena", script);
  for (auto _ : state) g->runner->RunRequest("cena", -1);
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
// presents the scene, which is painted before the next click, as on a
// shown window.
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
BENCHMARK(BM_SceneRun)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverFullTable)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ClickOneLineScript)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickThreeLinesOfALongScript)->Arg(10)->Arg(10'000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application app(argc, argv);
  velora::testing::UseGuiPump(app.Pump());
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
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
