// "velora --check" on a generated game of 200 scripts of 500 lines, against
// reading the same script files into lines and nothing more.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/command_registry.h"
#include "app/game_check.h"
#include "arcade/arcade_commands.h"
#include "bench/run_benchmarks.h"
#include "platform/files.h"
#include "support/fixtures.h"

namespace {

using velora::testing::TempDir;

constexpr int kScripts = 200;
constexpr int kLinesPerScript = 500;
// With the fixture's one-line start script.
constexpr size_t kAllLines = size_t{kScripts} * kLinesPerScript + 1;

std::string ScriptName(int i) {
  return "local" + std::to_string(i);
}

// Lines of the kinds games are made of: commands that jump, switch scripts,
// name pictures, sounds and exits, paragraphs, labels and comments. One jump
// in each script goes to a label that is missing, so every script has a finding.
std::string ScriptText(int i) {
  const std::string next = ScriptName((i + 1) % kScripts);
  std::string text = "cleardir\r\nnorte= " + next + "\r\nsul= " + ScriptName((i + 7) % kScripts) +
                     "\r\ntela= cena.jpg\r\ngoto falta\r\n";
  int lines = 5;
  for (int block = 0; lines + 10 <= kLinesPerScript; ++block, lines += 10) {
    const std::string label = "parte" + std::to_string(block);
    text += ":" + label + "\r\n";
    text += "; a comment that says what the block is for\r\n";
    text += "ifreg= 12,aberto," + label + "\r\n";
    text += "reg+ 3,1\r\n";
    text += "msg= Voce esta no local " + std::to_string(i) + "\r\n";
    text += "'Um paragrafo que o jogador le,\r\n";
    text += "em duas linhas.'\r\n";
    text += "linktel= porta.png," + next + ",10,10,40,80\r\n";
    text += "playsnd clique.wav\r\n";
    text += "ifmodo= 1," + label + "\r\n";
  }
  for (; lines < kLinesPerScript; ++lines) text += "inc 4\r\n";
  return text;
}

class GeneratedGame {
 public:
  GeneratedGame() {
    velora::testing::WriteFixtureGame(dir_.path());
    velora::testing::WriteBytes(dir_ / "cena.jpg", "x");
    velora::testing::WriteBytes(dir_ / "porta.png", "x");
    velora::testing::WriteBytes(dir_ / "clique.wav", "x");
    for (int i = 0; i < kScripts; ++i)
      velora::testing::WriteBytes(dir_ / (ScriptName(i) + ".scp"), ScriptText(i));
  }
  const std::string& folder() const { return dir_.path(); }

 private:
  TempDir dir_;
};

const GeneratedGame& Game() {
  static const GeneratedGame game;
  return game;
}

void BM_Check(benchmark::State& state) {
  const GeneratedGame& game = Game();
  size_t findings = 0;
  for (auto _ : state) {
    const velora::CommandTable main = velora::BuildCommandTable();
    findings = velora::CheckGame({game.folder(), "Teste"}, main, velora::ArcadeCommands()).size();
    benchmark::DoNotOptimize(findings);
  }
  // One missing label in each script; nothing else is wrong.
  if (findings != kScripts) state.SkipWithError("the check found something else");
  state.counters["findings"] = static_cast<double>(findings);
  state.counters["lines/s"] = benchmark::Counter(static_cast<double>(kAllLines),
                                                 benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Check)->Unit(benchmark::kMillisecond);

// The floor: every script file of the folder found and read into lines.
void BM_PlainRead(benchmark::State& state) {
  const GeneratedGame& game = Game();
  size_t lines = 0;
  for (auto _ : state) {
    lines = 0;
    for (const auto& entry : std::filesystem::directory_iterator(game.folder()))
      if (entry.path().extension() == ".scp")
        lines += velora::ReadLineFile(entry.path().string()).size();
    benchmark::DoNotOptimize(lines);
  }
  if (lines != kAllLines) state.SkipWithError("not every line was read");
  state.counters["lines/s"] =
      benchmark::Counter(static_cast<double>(lines), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return velora::bench::RunBenchmarks(argc, argv);
}
