#pragma once
// The main window's script runner: every event ends here as a request, which
// the run loop runs; around each run the runner resets the screen and loads
// the script, and at its end presents and saves.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "script/run_loop.h"

namespace velora {

class MainWindow;
class Interpreter;
class ScriptLines;

class ScriptRunner : private RunHooks {
 public:
  // `report` is the general error report.
  ScriptRunner(MainWindow& main, Interpreter& engine,
               std::function<void(const std::string&)> report);

  void RunRequest(const std::string& request, int start_line) {
    loop_.RunRequest(request, start_line);
  }
  void RunTimed(const std::string& script) { loop_.RunTimed(script); }
  // A line typed in the trace console, run as a script of that one line.
  void RunTypedLine(const std::string& text);
  // Lines run at once from events, outside the run loop (see PlayerHost).
  void QuickRun(const std::string& script);
  void RunAfterLabel(const std::string& label);
  // Lines kept beside the script lines, run through the same index (see PlayerHost).
  void RunLinesOf(const ScriptLines& lines);
  bool Busy() const { return loop_.Busy(); }
  // The general error report.
  void Report(const std::string& text) override { report_(text); }

 private:
  void RunStarting(std::string& request, int& start_line) override;
  void StartScript(std::string& request) override;
  void EndOfRun() override;
  void EndProgram() override;
  void ScriptStartReset(const std::string& request);
  bool Load(std::string& request);
  void SaveGame();
  // The script lines from `first` to their end, the line index on each.
  void RunLinesFrom(int first);

  MainWindow& main_;
  Interpreter& interpreter_;
  std::function<void(const std::string&)> report_;
  RunLoop loop_;
  // The typed line the next run of kTypedScript runs.
  std::optional<std::string> typed_line_;
  // What the last save wrote, so an unchanged file is not written again.
  std::vector<std::string> saved_registers_, saved_objects_;
};

}  // namespace velora
