#pragma once
// The script runner: every event ends here as a request, which resets the
// screen, loads a script, runs its lines and then presents and saves.
#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace velora {

class MainWindow;
class Interpreter;
class MessagePump;

class ScriptRunner {
 public:
  // `report` is the general error report.
  ScriptRunner(MainWindow& main, Interpreter& engine,
               std::function<void(const std::string&)> report);

  // A new request (start line -1) or a resume of the current script at a line.
  void RunRequest(const std::string& request, int start_line);
  // The runtime timer's run: `script` from its first line in place of the
  // current script, which then goes on where it was. A tick that comes while
  // the last one's run still waits, or while requests queue, is let go.
  void RunTimed(const std::string& script);
  // A run is in progress, or a delayed run is waiting.
  bool Busy() const;
  // The general error report.
  void Report(const std::string& text) const { report_(text); }

  // Runs nested inside waiting runs stop here; further requests wait until
  // the nesting unwinds, so that no flood of events can exhaust the stack.
  static constexpr int kMaxNesting = 32;

 private:
  struct WaitingRequest {
    std::string request;
    int start_line;
  };
  // One request and the delayed runs that come due after it, input open.
  void Run(const std::string& request, int start_line);
  // Returns true when a delayed run has come due and should run next.
  bool RunOnce(std::string request, int start_line);
  void RunLines();
  bool EndIfAsked();
  void ScriptStartReset(const std::string& request);
  bool Load(std::string& request);
  void EndOfRun();
  bool WaitForDelayedRun();
  void SaveGame();

  MainWindow& main_;
  Interpreter& interpreter_;
  // The main window's: a quit stops every run, and waits handle events.
  MessagePump& pump_;
  std::function<void(const std::string&)> report_;
  int depth_ = 0;
  bool timed_run_ = false;
  // Requests that came beyond the nesting bound, and those after them, in
  // the order they came; the outermost run takes them once it has ended.
  std::deque<WaitingRequest> waiting_;
  // What the last save wrote, so an unchanged file is not written again.
  std::vector<std::string> saved_registers_, saved_objects_;
};

}  // namespace velora
