/*
 * Builds the engine that script tests run against. Start writes the fixture game to the temporary
 * folder and opens a TestWindow on it with the fixture's services. It then creates the interpreter
 * and runner and attaches the runner to the window. Run writes a script named t and asks the
 * runner to run it.
 */
#include "support/engine_fixture.h"

namespace velora::testing {

EngineTest::EngineTest(bool tracing) : ScriptFolderTest(tracing) {
  Start(services.http, "");
}

EngineTest::EngineTest(Http& http, std::string game_server) {
  Start(http, std::move(game_server));
}

void EngineTest::Start(Http& http, std::string game_server) {
  WriteFixtureGame(dir.path());
  main_window = std::make_unique<TestWindow>(
      GameLocation{dir.path(), "Teste"},
      Services{services.clock, audio, http, services.idle, services.browsers, services.pointer,
               services.random, std::move(game_server)});
  main_window->StartGame();
  engine = std::make_unique<Interpreter>(main_window->script, main_window->game, *main_window,
                                         table, trace);
  runner = std::make_unique<ScriptRunner>(*main_window, *engine,
                                          [this](const std::string& e) { errors.push_back(e); });
  main_window->AttachRunner(*runner);
}

void EngineTest::Run(const std::string& text) {
  WriteScript("t", text);
  runner->RunRequest("t", -1);
}

}  // namespace velora::testing
