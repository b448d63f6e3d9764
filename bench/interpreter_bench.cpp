// The line interpreter on tight loops: lines per second with no trace
// sink, jumps to near and far labels, and name references to low and high
// registers.
#include <benchmark/benchmark.h>

#include "bench/bench_support.h"
#include "bench/run_benchmarks.h"
#include "platform/application.h"
#include "support/gui_pump.h"

using namespace velora;
using velora::bench::Harness;

namespace {

Harness* g_harness;

int64_t RunScript(const std::string& name, const std::string& text) {
  g_harness->WriteScript(name, text);
  g_harness->runner->RunRequest(name, -1);
  return 0;
}

// "inc", "ifreg<", back to the label: two lines a turn, since the jump
// lands on the label and the runner steps past it without running it.
void BM_Loop(benchmark::State& state) {
  const int turns = 1'000'000;
  const std::string script = "reg= 1,0\n:loop\ninc 1\nifreg< 1," + std::to_string(turns) + ",loop";
  for (auto _ : state) RunScript("laco", script);
  state.counters["lines/s"] =
      benchmark::Counter(2.0 * turns * state.iterations(), benchmark::Counter::kIsRate);
}

// The label far down a long script, or near its top.
void BM_JumpToLabelAtLine(benchmark::State& state) {
  const int label_line = static_cast<int>(state.range(0));
  std::string script = "reg= 1,0\ngoto alvo\n";
  for (int i = 2; i < label_line; ++i) script += "; enchimento\n";
  script += ":alvo\ninc 1\nifreg< 1,100000,alvo";
  for (auto _ : state) RunScript("salto", script);
  state.counters["lines/s"] =
      benchmark::Counter(2.0 * 100000 * state.iterations(), benchmark::Counter::kIsRate);
}

// A named register looked up by "$" name, low or high in the names list.
void BM_NameReference(benchmark::State& state) {
  const int reg = static_cast<int>(state.range(0));
  std::vector<std::string> names(251);
  for (int i = 1; i <= 250; ++i) names[i] = "nome" + std::to_string(i);
  g_harness->main_window->game.registers.SetNames(names);
  const std::string script = "reg= $nome" + std::to_string(reg) + ",0\n:volta\ninc $nome" +
                             std::to_string(reg) + "\nifreg< $nome" + std::to_string(reg) +
                             ",100000,volta";
  for (auto _ : state) RunScript("nomes", script);
  state.counters["lines/s"] =
      benchmark::Counter(2.0 * 100000 * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_Loop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JumpToLabelAtLine)->Arg(10)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NameReference)->Arg(5)->Arg(250)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  velora::bench::BenchApplication app(argc, argv);
  // A game with 250 registers, as games usually have.
  Harness harness;
  harness.main_window->game.registers.Reset(250);
  g_harness = &harness;
  return velora::bench::RunBenchmarks(argc, argv);
}
