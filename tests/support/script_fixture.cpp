/*
 * Shared script-test plumbing: writing scripts in the player's CR LF form, reading the trace file
 * back, finding plain scripts in the game folder, and starting runs as the player does.
 */
#include "support/script_fixture.h"

#include <algorithm>

#include "platform/files.h"
#include "script/clock_commands.h"
#include "script/flow_commands.h"
#include "script/register_commands.h"

namespace velora::testing {

// Every LF becomes CR LF and one more CR LF closes the file, so "a\nb" is written as "a\r\nb\r\n".
void ScriptFolderTest::WriteScript(const std::string& name, const std::string& text) {
  std::string crlf;
  for (char c : text) {
    if (c == '\n')
      crlf += "\r\n";
    else
      crlf += c;
  }
  WriteBytes(dir / (name + ".scp"), crlf + "\r\n");
}

// Splits on LF only, so text after the last LF is not returned.
std::vector<std::string> ScriptFolderTest::Trace() {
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

bool ScriptFolderTest::TraceHas(const std::string& part) {
  const auto lines = Trace();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The folder path from TempDir ends in "/", so the name joins it directly.
bool FolderHost::ScriptExists(const std::string& name, const char* extension) const {
  return GameFileExists(game_.game_folder + name + extension);
}

void FolderHost::LoadPlainScript(const std::string& name) {
  script_.lines = scripts_.Load(game_.game_folder, name + ".scp", false);
}

ScriptFolderTest::ScriptFolderTest(bool tracing) {
  if (tracing) trace.Open(dir / "trace.txt");
}

// The game's folder is the test's own TempDir, with 20 registers.
ScriptTest::ScriptTest(bool tracing) : ScriptFolderTest(tracing) {
  game.game_name = "Teste";
  game.game_folder = dir.path();
  game.registers.Reset(20);
  RegisterFlowCommands(table);
  RegisterClockCommands(table);
  RegisterRegisterCommands(table);
}

void ScriptTest::Run(const std::string& text) {
  WriteScript("t", text);
  loop.RunRequest("t", -1);
}

// What the player's runner does at a script's start, but for the screen.
void ScriptTest::StartScript(std::string& request) {
  // Clearing the subroutine fields keeps a return point set by an earlier run from carrying into
  // this one.
  script.name = request;
  script.subroutine_line = -1;
  script.subroutine_script.clear();
  host.LoadPlainScript(request);
  engine.EmitScriptHeading(request);
}

}  // namespace velora::testing
