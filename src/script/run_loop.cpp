#include "script/run_loop.h"

#include <exception>

#include "platform/clock.h"
#include "platform/message_pump.h"
#include "script/interpreter.h"

namespace velora {

RunLoop::RunLoop(Interpreter& interpreter, Clock& clock, RunHooks& hooks)
    : interpreter_(interpreter), clock_(clock), pump_(clock.Messages()), hooks_(hooks) {}

bool RunLoop::Busy() const {
  return interpreter_.script.running || depth_ > 0 || !waiting_.empty() ||
         interpreter_.recall_ticks > 0;
}

void RunLoop::RunRequest(const std::string& request, int start_line) {
  if (pump_.QuitRequested()) return;
  // Behind a waiting request a new one waits too, so that none overtakes.
  if (depth_ >= kMaxNesting || !waiting_.empty()) {
    waiting_.push_back({request, start_line});
    return;
  }
  Run(request, start_line);
  while (depth_ == 0 && !waiting_.empty() && !pump_.QuitRequested()) {
    const WaitingRequest next = std::move(waiting_.front());
    waiting_.pop_front();
    Run(next.request, next.start_line);
  }
}

void RunLoop::RunTimed(const std::string& script) {
  if (timed_run_ || depth_ >= kMaxNesting || !waiting_.empty() || pump_.QuitRequested()) return;
  timed_run_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{timed_run_};
  ScriptState& state = interpreter_.script;
  const std::string interrupted = state.name;
  const int interrupted_line = state.line_index;
  try {
    state.name = script;
    state.line_index = 0;
    interpreter_.host.LoadPlainScript(script);
    RunRequest(script, 0);
    state.name = interrupted;
    state.line_index = interrupted_line;
    interpreter_.host.LoadPlainScript(interrupted);
  } catch (const std::exception& e) {
    hooks_.Report(e.what());
  }
}

void RunLoop::Run(const std::string& request, int start_line) {
  ++depth_;
  // Even inside the handler of the event that asked for it, a run's waits
  // take further input.
  const InputGate open(pump_, true);
  // A delayed run that comes due runs next here, not nested in this one.
  std::string next = request;
  int line = start_line;
  while (RunOnce(next, line)) {
    next = interpreter_.recall_script;
    line = -1;
  }
  --depth_;
}

bool RunLoop::RunOnce(std::string request, int start_line) {
  ScriptState& script = interpreter_.script;
  try {
    hooks_.RunStarting(request, start_line);
    if (start_line != -1) {
      script.line_index = start_line;
    } else {
      script.running = true;
      interpreter_.recall_ticks = 0;
      hooks_.StartScript(request);
      script.line_index = 0;
    }
    RunLines();
    if (pump_.QuitRequested()) {
      // The program's end writes every game file; nothing else is worth doing.
      script.running = false;
      return false;
    }
    script.running = false;
    hooks_.EndOfRun();
    if (EndIfAsked()) return false;
  } catch (const std::exception& e) {
    // The run ends here: no end-of-run steps, no delayed run; what was saved stays.
    script.running = false;
    hooks_.Report(e.what());
    EndIfAsked();
    return false;
  }
  return WaitForDelayedRun();
}

// The list and the index are read afresh each turn: commands and nested runs
// replace them. A quit stops even a script that never waits, at its next line.
void RunLoop::RunLines() {
  ScriptState& script = interpreter_.script;
  const auto more = [&] {
    return !pump_.QuitRequested() && script.line_index >= 0 &&
           script.line_index < script.LineCount();
  };
  while (more()) {
    // The lines the interpreter does by itself, then the one that needs more.
    interpreter_.RunQuickLines(pump_);
    if (!more()) break;
    interpreter_.RunLine();
    if (!interpreter_.trace_line.empty()) interpreter_.EmitTrace();
    ++script.line_index;
  }
}

// A script's own end comes once its run has ended, however it ended.
bool RunLoop::EndIfAsked() {
  if (!interpreter_.script.end_after_run) return false;
  hooks_.EndProgram();
  return true;
}

// Half a second at a time; a new request meanwhile sets the ticks to 0 and
// so cancels the wait.
bool RunLoop::WaitForDelayedRun() {
  while (interpreter_.recall_ticks > 0 && !pump_.QuitRequested()) {
    clock_.Sleep(500);
    pump_.Pump();
    if (interpreter_.recall_ticks <= 0) return false;
    if (--interpreter_.recall_ticks == 0) return true;
  }
  return false;
}

}  // namespace velora
