// A typical scene run against decoding its picture, and the pointer: the
// hover test over a full table and a click that runs a one-line script.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include "bench/bench_support.h"
#include "platform/application.h"
#include "platform/files.h"
#include "view/picture_files.h"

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

void BM_HoverFullTable(benchmark::State& state) {
  for (int i = 0; i < AreaTable::kSize; ++i) {
    Area a;
    a.x = i % 20 * 30, a.y = i / 20 * 30, a.width = 25, a.height = 25, a.active = true;
    g->form->areas[i] = a;
  }
  int x = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(HitTest(g->form->areas, AreaGroup::Scene, x % 600, 15));
    ++x;
  }
}

// Press and release over an area whose script is one line: run, present, save.
void BM_ClickOneLineScript(benchmark::State& state) {
  FlushSaves(state);
  g->WriteScript("um", "inc 1");
  MouseEvent e;
  e.x = e.y = 5;
  e.button = MouseButton::Left;
  for (auto _ : state) {
    state.PauseTiming();
    Area a;
    a.width = a.height = 10;
    a.request = "um";
    g->form->areas.Add(AreaGroup::Scene, a);
    g->form->PointerMove(*g->form->scene, e);
    state.ResumeTiming();
    g->form->PointerDown(*g->form->scene, e);
    g->form->PointerUp(*g->form->scene, e);
  }
}

}  // namespace

BENCHMARK(BM_RawJpegOfTheScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SceneRun)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HoverFullTable)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ClickOneLineScript)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application app(argc, argv);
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
  harness.form->StartGame();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
