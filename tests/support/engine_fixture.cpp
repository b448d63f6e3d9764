#include "support/engine_fixture.h"

#include <algorithm>

namespace velora::testing {

EngineTest::EngineTest(bool tracing) {
  Start(services.http, "", tracing);
}

EngineTest::EngineTest(Http& http, std::string game_server) {
  Start(http, std::move(game_server), true);
}

void EngineTest::Start(Http& http, std::string game_server, bool tracing) {
  WriteFixtureGame(dir.path());
  main_window = std::make_unique<TestWindow>(
      GameLocation{dir.path(), "Teste"},
      Services{services.clock, audio, http, services.idle, services.browsers, services.pointer,
               services.random, std::move(game_server)});
  main_window->StartGame();
  if (tracing) trace.Open(dir / "trace.txt");
  engine = std::make_unique<Interpreter>(main_window->script, main_window->game, *main_window,
                                         table, trace);
  runner = std::make_unique<ScriptRunner>(*main_window, *engine,
                                          [this](const std::string& e) { errors.push_back(e); });
  main_window->AttachRunner(*runner);
}

void EngineTest::WriteScript(const std::string& name, const std::string& text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n')
      crlf += "\r\n";
    else
      crlf += c;
  }
  WriteBytes(dir / (name + ".scp"), crlf + "\r\n");
}

void EngineTest::Run(const std::string& text) {
  WriteScript("t", text);
  runner->RunRequest("t", -1);
}

std::vector<std::string> EngineTest::Trace() {
  std::vector<std::string> lines;
  std::string text = ReadBytes(dir / "trace.txt"), line;
  for (char c : text) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return lines;
}

bool EngineTest::TraceHas(const std::string& part) {
  const auto lines = Trace();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

}  // namespace velora::testing
