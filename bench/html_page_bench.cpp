// A run in the HTML page's mode (ten text lines, two links), from the
// request to the page shown in the real browser, against a browser of the
// same engine loading the same "tmp.htm" directly. Goal: at most 1.5 times.
// Usage: html_page_bench [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/command_registry.h"
#include "app/runner.h"
#include "platform/application.h"
#include "platform/browser.h"
#include "platform/shared_module.h"
#include "support/engine_fixture.h"
#include "support/gui_pump.h"

using namespace velora;
using WallClock = std::chrono::steady_clock;

namespace {

// Sorts its own copy and takes the element at index size/2, the upper middle for an even count:
// for samples {4, 1, 3, 2} it sorts to {1, 2, 3, 4} and returns 3. It needs at least one sample,
// which the run count of one or more gives.
double Median(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

double MillisecondsSince(WallClock::time_point start) {
  return std::chrono::duration<double, std::milli>(WallClock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  // A non-numeric or negative argument reads as zero or less and is raised to one run; with no
  // argument, 20 runs.
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  // The last argument 0 keeps any platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application app(argc, argv);
  velora::testing::UseGuiPump(app.Pump());
  velora::testing::TempDir dir;
  velora::testing::WriteFixtureGame(dir.path());
  // The page script: a heading, ten text lines, then a line with two links.
  std::string script = "msg= <h2>Pagina</h2>\r\n";
  for (int i = 0; i < 10; ++i)
    script += "'Linha " + std::to_string(i) + " de um texto que conta alguma coisa.\xA7'\r\n";
  script += "msg= @Abrir|abrir| @Voltar|voltar|\r\n";
  velora::testing::WriteBytes(dir / "pagina.scp", script);
  // Switches the game to mode "2", the HTML page mode, when run.
  velora::testing::WriteBytes(dir / "entrar.scp", "modo= 2\r\n");

  NullServices null{app.Pump()};
  const auto browsers = MakeWebEngineBrowsers([](const std::string& s) { std::puts(s.c_str()); },
                                              ProgramFolder() + "/..");
  const Services services{null.clock, null.audio,   null.http,   null.idle,
                          *browsers,  null.pointer, null.random, ""};
  velora::testing::TestWindow main_window({dir.path(), "Teste"}, services);
  main_window.StartGame();
  const CommandTable table = BuildCommandTable();
  TraceSink trace;
  Interpreter engine(main_window.script, main_window.game, main_window, table, trace);
  ScriptRunner runner(main_window, engine, [](const std::string& e) { std::puts(e.c_str()); });
  main_window.AttachRunner(runner);
  main_window.screen.window.Show();
  // Puts the game into mode 2 before any page run.
  runner.RunRequest("entrar", -1);

  // A second browser on the same display page, which loads the file directly for comparison.
  const auto direct = browsers->Make(*main_window.screen.controls.display_area->Page("1"));
  if (!direct) return 1;
  const std::string page = "file://" + dir.path() + "tmp.htm";
  std::vector<double> through_runs, loads;
  // An untimed first run, so that first-load costs stay out of the samples.
  runner.RunRequest("pagina", -1);  // warm
  for (int i = 0; i < runs; ++i) {
    // The run returns once the page it wrote has loaded.
    auto start = WallClock::now();
    runner.RunRequest("pagina", -1);
    through_runs.push_back(MillisecondsSince(start));
    start = WallClock::now();
    direct->Navigate(page);
    // Waits until loading ends, for at most 10,000 ms.
    velora::testing::GuiPump().PumpUntil([&] { return !direct->Loading(); }, 10'000);
    loads.push_back(MillisecondsSince(start));
  }
  const double run = Median(through_runs), load = Median(loads);
  std::printf("mode \"2\" run, request to page shown: %.1f ms (median of %d)\n", run, runs);
  std::printf("the same file loaded directly: %.1f ms\n", load);
  // Compares the two medians against the goal of 1.5.
  std::printf("ratio: %.2f (goal: at most 1.5)\n", run / load);
  return 0;
}
