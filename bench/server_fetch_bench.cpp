// A 1 MB picture fetched from the local game server as the player fetches
// game files, against a bare GET of the same address through the same
// client plus the file write; and a 500-file list with the date check where
// 5 files changed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

#include "game_server.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/system_clock.h"
#include "script/config_table.h"
#include "script/game_file_reader.h"
#include "sqlite_notes.h"
#include "support/fixtures.h"
#include "support/gui_pump.h"

using namespace velora;

namespace {

struct Setup {
  testing::TempDir games, game;
  server::SqliteNotes notes{":memory:"};
  server::GameServer server{games.path(), notes};
  std::unique_ptr<Http> http = MakeCurlHttp(nullptr, VELORA_MODULE_DIR);
  std::string url;
  ConfigTable config;
  std::string game_folder = game.path();
};
Setup* g;

void BM_FetchServerFile(benchmark::State& state) {
  GameFileReader reader(*g->http, velora::testing::GuiPump(), g->url, g->config, "jogo",
                        g->game_folder, g->game_folder);
  for (auto _ : state) reader.FetchBeforeUse("grande.bmp");
}
BENCHMARK(BM_FetchServerFile)->Unit(benchmark::kMillisecond);

// With the headers and bounds a fetch asks with.
void BM_BareGet(benchmark::State& state) {
  g->http->UseHeaders(HttpHeaders::kBrowser);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        g->http->Get(g->url + "html/quillon/jogo/grande.bmp", {5000, 5000, 120'000}));
}
BENCHMARK(BM_BareGet)->Unit(benchmark::kMillisecond);

// The fetch's own share beyond the GET: putting the same bytes where the
// player puts them (a file already holding them is compared, not rewritten).
void BM_FileWriteOfTheFetch(benchmark::State& state) {
  const std::string body(1 << 20, 'x');
  for (auto _ : state) WriteWholeFile(g->game_folder + "grande.bmp", body);
}
BENCHMARK(BM_FileWriteOfTheFetch)->Unit(benchmark::kMillisecond);

// The server dates its files 15/06/2024; local copies dated 20/01/2030 sort
// after that as text and stay, five dated 01/01/2000 are fetched.
void BM_FileListWithDateCheck(benchmark::State& state) {
  ConfigTable config = g->config;
  config.Set(105, "*");
  GameFileReader reader(*g->http, velora::testing::GuiPump(), g->url, config, "lista",
                        g->game_folder, g->game_folder);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < 500; ++i)
      testing::SetLocalDate(g->game / ("f" + std::to_string(i) + ".txt"), i % 100 ? 20 : 1, 1,
                            i % 100 ? 2030 : 2000);
    state.ResumeTiming();
    reader.FetchFileList(SystemClock(velora::testing::GuiPump()));
  }
  int fetched = 0;
  for (int i = 0; i < 500; ++i)
    fetched += testing::ReadBytes(g->game / ("f" + std::to_string(i) + ".txt")) == "server";
  state.counters["fetched"] = fetched;
}
BENCHMARK(BM_FileListWithDateCheck)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application app(argc, argv);
  velora::testing::UseGuiPump(app.Pump());
  Setup setup;
  g = &setup;
  std::filesystem::create_directories(setup.games / "jogo");
  std::filesystem::create_directories(setup.games / "lista");
  testing::WriteBytes(setup.games / "jogo/grande.bmp", std::string(1 << 20, 'x'));
  for (int i = 0; i < 500; ++i) {
    const std::string name = "f" + std::to_string(i) + ".txt";
    testing::WriteBytes(setup.games / ("lista/" + name), "server");
    testing::SetLocalDate(setup.games / ("lista/" + name), 15, 6, 2024);
    testing::WriteBytes(setup.game / name, "local");
  }
  setup.config.PadTo(106);
  setup.config.Set(103, "*");
  const int port = setup.server.BindAnyPort("127.0.0.1");
  setup.url = "http://127.0.0.1:" + std::to_string(port) + "/";
  std::thread serving([&] { setup.server.Serve(); });
  while (!setup.server.IsRunning()) std::this_thread::yield();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  setup.http.reset();
  setup.server.Stop();
  serving.join();
  return 0;
}
