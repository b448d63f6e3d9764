#pragma once
// Running scripts with the script layer alone: no main window, no screen,
// world or sound, and no toolkit linked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "script/command_table.h"
#include "script/game_state.h"
#include "script/interpreter.h"
#include "script/run_loop.h"
#include "script/script_cache.h"
#include "script/script_state.h"
#include "script/trace.h"
#include "support/fixtures.h"
#include "support/no_host.h"

namespace velora::testing {

// What every test that runs scripts shares: a folder for the game's files,
// the trace in a file there, and the errors that ended runs.
class ScriptFolderTest : public ::testing::Test {
 protected:
  // With `tracing`, the trace goes to "trace.txt" in the folder.
  explicit ScriptFolderTest(bool tracing = true);
  // Writes NAME.scp (lines joined with CR LF).
  void WriteScript(const std::string& name, const std::string& text);
  // The trace so far, one entry a line, as UTF-8.
  std::vector<std::string> Trace();
  bool TraceHas(const std::string& part);

  TempDir dir;
  TraceSink trace;
  std::vector<std::string> errors;
};

// Plain scripts come from the game folder, read as the player reads them;
// the rest is NoHost's and PlainParts'.
class FolderHost : public NoHost, public PlainParts {
 public:
  FolderHost(const GameState& game, ScriptState& script) : game_(game), script_(script) {}
  bool ScriptExists(const std::string& name, const char* extension) const override;
  void LoadPlainScript(const std::string& name) override;

 private:
  const GameState& game_;
  ScriptState& script_;
  ScriptCache scripts_;
};

// The script layer's own commands (registers, flow, clock marks) in a game
// "Teste" of 20 registers whose folder is the test's, run by the script
// layer's run loop. A run starts as the player's does, without the screen
// around it, and nothing is saved at its end.
class ScriptTest : public ScriptFolderTest, private RunHooks {
 protected:
  // Without `tracing` nobody reads the trace, as in the player.
  explicit ScriptTest(bool tracing = true);
  // Writes "t.scp" and runs it as a new request.
  void Run(const std::string& text);
  const std::string& R(int index) const { return game.registers.Value(index); }

  GameState game;
  ScriptState script;
  FolderHost host{game, script};
  CommandTable table;
  Interpreter engine{script, game, host, table, trace};
  RunLoop loop{engine, host.clock, *this};

 private:
  void RunStarting(std::string&, int&) override {}
  void StartScript(std::string& request) override;
  void EndOfRun() override {}
  // As the player's: the pump quits.
  void EndProgram() override { host.pump.RequestQuit(0); }
  void Report(const std::string& text) override { errors.push_back(text); }
};

}  // namespace velora::testing
