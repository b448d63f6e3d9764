// The line interpreter on tight loops: lines per second with no trace
// sink, the main game's and the arcade's, beside a bare loop doing the same
// work on text registers; jumps to near and far labels, and name
// references to low and high registers.
#include <benchmark/benchmark.h>

#include <charconv>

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

constexpr int kTurns = 1'000'000;

// A step ("inc 1" or "reg+ 1,1"), "ifreg<", back to the label: two lines a
// turn, since the jump lands on the label and the runner steps past it
// without running it.
void BM_Loop(benchmark::State& state, const char* step) {
  const std::string script =
      "reg= 1,0\n:loop\n" + std::string(step) + "\nifreg< 1," + std::to_string(kTurns) + ",loop";
  for (auto _ : state) RunScript("laco", script);
  if (g_harness->main_window->game.registers.Value(1) != std::to_string(kTurns))
    state.SkipWithError("the loop did not count to its end");
  state.counters["lines/s"] =
      benchmark::Counter(2.0 * kTurns * state.iterations(), benchmark::Counter::kIsRate);
}

// The same loop run by the arcade's interpreter, started as a main script's
// "tessel" starts it; its "inc" adds its value, as "reg+" does.
void BM_ArcadeLoop(benchmark::State& state) {
  g_harness->WriteScript("laco_arcade",
                         "reg= 1,0\n:loop\ninc 1,1\nifreg< 1," + std::to_string(kTurns) + ",loop");
  for (auto _ : state) g_harness->main_window->arcade.Start("laco_arcade", {});
  if (g_harness->main_window->game.registers.Value(1) != std::to_string(kTurns))
    state.SkipWithError("the loop did not count to its end");
  state.counters["lines/s"] =
      benchmark::Counter(2.0 * kTurns * state.iterations(), benchmark::Counter::kIsRate);
}

// The floor: the same turns in plain C++ on text registers, each turn
// reading the text as a number, adding, writing the decimal text back,
// reading it again to compare, and branching.
void BM_BareLoop(benchmark::State& state) {
  std::vector<std::string> registers(251);
  const auto read = [](const std::string& text) {
    int32_t value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
  };
  for (auto _ : state) {
    registers[1] = "0";
    do {
      char digits[12];
      registers[1].assign(
          digits, std::to_chars(digits, digits + sizeof digits, read(registers[1]) + 1).ptr);
    } while (read(registers[1]) < kTurns);
    benchmark::DoNotOptimize(registers[1].data());
  }
  state.counters["lines/s"] =
      benchmark::Counter(2.0 * kTurns * state.iterations(), benchmark::Counter::kIsRate);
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

BENCHMARK_CAPTURE(BM_Loop, inc, "inc 1")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Loop, reg_plus, "reg+ 1,1")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArcadeLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond);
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
