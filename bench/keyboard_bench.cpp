// A typed command looked up in a command script of 2,000 lines, once the
// script has been read: the file's stamp checked, the kept lines and their
// index reused. Goal: under 50 microseconds.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

#include "script/script_cache.h"
#include "support/fixtures.h"
#include "view/keyboard.h"

using namespace velora;

namespace {

void BM_TypedCommandLookup(benchmark::State& state) {
  velora::testing::TempDir dir;
  std::string script;
  for (int i = 0; i < 2000; ++i)
    script +=
        "PEGAR COISA NUMERO " + std::to_string(i) + " | pega&Prm=" + std::to_string(i) + "\r\n";
  velora::testing::WriteBytes(dir / "cmds.scp", script);
  // A file written a while ago, as a game's is: its stamp can be trusted.
  std::filesystem::last_write_time(
      dir / "cmds.scp", std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5));
  ScriptCache cache;
  CommandIndex index;
  for (auto _ : state) {
    const std::string command = NormaliseCommand("pegar coisa numero 1999");
    const ScriptLines lines = cache.Load(dir.path(), "cmds.scp", false);
    benchmark::DoNotOptimize(index.Find(lines, command));
  }
}
BENCHMARK(BM_TypedCommandLookup)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
