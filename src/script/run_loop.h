#pragma once
// The run loop of an interpreter: requests run one after the other, nested
// inside waiting runs up to a bound and queued beyond it, delayed runs come
// due, and a quit stops every run at its next line. What a window does around
// each run (the reset at a script's start, loading it, presenting and saving
// at its end) it hands in as hooks, so the arcade runs the same loop.
#include <deque>
#include <string>

namespace velora {

class Clock;
class Interpreter;
class MessagePump;

class RunHooks {
 public:
  virtual ~RunHooks() = default;
  // Every run as it starts, a resume too; may put another request in its place.
  virtual void RunStarting(std::string& request, int& start_line) = 0;
  // A new request: resets what a script's start resets and loads its script
  // (nothing runs when there is none).
  virtual void StartScript(std::string& request) = 0;
  // A run whose lines have ended, unless a quit ended them.
  virtual void EndOfRun() = 0;
  // The script asked the program to end once its run is over.
  virtual void EndProgram() = 0;
  // An error that ended a run.
  virtual void Report(const std::string& text) = 0;
};

class RunLoop {
 public:
  // Delayed runs wait on `clock`, handling its pump's events.
  RunLoop(Interpreter& interpreter, Clock& clock, RunHooks& hooks);

  // A new request (start line -1) or a resume of the current script at a line.
  void RunRequest(const std::string& request, int start_line);
  // The runtime timer's run: `script` from its first line in place of the
  // current script, which then goes on where it was. A tick that comes while
  // the last one's run still waits, or while requests queue, is let go.
  void RunTimed(const std::string& script);
  // A run is in progress, or a delayed run is waiting.
  bool Busy() const;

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
  bool WaitForDelayedRun();

  Interpreter& interpreter_;
  Clock& clock_;
  // The clock's: a quit stops every run, and waits handle events.
  MessagePump& pump_;
  RunHooks& hooks_;
  int depth_ = 0;
  bool timed_run_ = false;
  // Requests that came beyond the nesting bound, and those after them, in
  // the order they came; the outermost run takes them once it has ended.
  std::deque<WaitingRequest> waiting_;
};

}  // namespace velora
