#pragma once
// The trace console: a window beside the game that shows the trace as it
// runs, the script and line being run, the registers by number and name, and
// a line to type a command into that runs as a script of that one line.
#include <deque>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "platform/controls.h"

namespace velora {

class MainWindow;
class ScriptRunner;
class TraceSink;

class TraceConsole {
 public:
  // Lines shown at most; older ones scroll away.
  static constexpr size_t kKeptLines = 1000;

  TraceConsole(MainWindow& main, ScriptRunner& runner, TraceSink& trace);
  ~TraceConsole();
  TraceConsole(const TraceConsole&) = delete;
  TraceConsole& operator=(const TraceConsole&) = delete;

  // Shown, it listens to the trace; hidden, it stops listening.
  void Show();
  void Hide();
  void Toggle();
  bool Shown() const { return window.Visible(); }
  // What came since the last look, written into the window.
  void Refresh();

  TopWindow window;
  Label where{&window};  // the script and line being run
  Memo trace_view{&window};
  Memo registers_view{&window};
  EditLine command{&window};

 private:
  void Take(std::string_view line);
  void RunTyped();

  MainWindow& main_;
  ScriptRunner& runner_;
  TraceSink& trace_;
  std::deque<std::string> lines_;
  bool changed_ = false;
  RepeatingTimer refresh_timer_;
};

}  // namespace velora
