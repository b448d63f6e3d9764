// The HTML page in the real browser, offscreen: a followed "Scp=" link runs
// its request.
#include <gtest/gtest.h>

#include "app/command_registry.h"
#include "app/runner.h"
#include "platform/application.h"
#include "platform/browser.h"
#include "support/engine_fixture.h"

namespace velora {
namespace {

TEST(Browser, AFollowedRequestLinkRunsItsRequest) {
  testing::TempDir dir;
  testing::WriteFixtureGame(dir.path());
  testing::WriteBytes(dir / "abrir.scp", "reg= 1,aberto\r\n");
  // The page follows its own link as it loads, as a click would.
  testing::WriteBytes(dir / "t.scp",
                      "modo= 2\r\n"
                      "msg+ <a id=l href=Scp=abrir&Prm=x>abrir</a>\r\n"
                      "msg+ <script>document.getElementById('l').click()</script>\r\n");
  NullServices null;
  std::vector<std::string> said;
  const auto browsers =
      MakeWebEngineBrowsers([&](const std::string& s) { said.push_back(s); }, VELORA_MODULE_DIR);
  const Services services{null.clock, null.audio,   null.http, null.idle,
                          *browsers,  null.pointer, ""};
  testing::TestWindow main_window({dir.path(), "Teste"}, services);
  main_window.StartGame();
  const CommandTable table = BuildCommandTable();
  TraceSink trace;
  Interpreter engine(main_window.script, main_window.game, main_window, table, trace);
  std::vector<std::string> errors;
  ScriptRunner runner(main_window, engine, [&](const std::string& e) { errors.push_back(e); });
  main_window.AttachRunner(runner);
  main_window.screen.window.Show();

  runner.RunRequest("t", -1);
  EXPECT_TRUE(PumpUntil([&] { return main_window.game.registers.Value(1) == "aberto"; }, 60'000));
  EXPECT_EQ(main_window.script.request_params.prm, "x");
  EXPECT_TRUE(said.empty()) << said.front();
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace velora
