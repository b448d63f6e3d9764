// Text output on a shown window: one "msg+" line of a single unbroken word,
// 100 K and 1 M characters, on the message line (mode 1) and on the text page
// written at once (mode 0), and box text of as many characters in short
// words. Layout should grow with the length, not its square.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "platform/application.h"
#include "support/gui_pump.h"

using namespace velora;
using velora::bench::Harness;

namespace {

Harness* g;

void BM_LongUnbrokenMessage(benchmark::State& state, const std::string& mode) {
  const std::string script =
      "modo= " + mode + "\nefeito= direto\nmsg+ " + std::string(state.range(0), 'x');
  g->WriteScript("longa", script);
  for (auto _ : state) {
    g->runner->RunRequest("longa", -1);
    velora::testing::GuiPump().Pump();  // the shown text is laid out and painted
  }
  state.counters["chars/s"] =
      benchmark::Counter(double(state.range(0)) * state.iterations(), benchmark::Counter::kIsRate);
}

// Box text of three-letter words on the scene.
void BM_LongBoxText(benchmark::State& state) {
  std::string words;
  while (words.size() < static_cast<size_t>(state.range(0))) words += "ab ";
  g->WriteScript("caixa", "modo= 1\nbtxt= " + words + ",0,0,200,150");
  for (auto _ : state) g->runner->RunRequest("caixa", -1);
  state.counters["chars/s"] =
      benchmark::Counter(double(words.size()) * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_LongBoxText)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongUnbrokenMessage, message_line, std::string("1"))
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongUnbrokenMessage, text_page, std::string("0"))
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  velora::bench::BenchApplication app(argc, argv);
  Harness harness;
  g = &harness;
  return velora::bench::RunBenchmarks(argc, argv);
}
