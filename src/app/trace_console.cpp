/*
 * A window beside the game that shows the trace, the script and line being run, and the registers,
 * and runs a typed command. Show sets a listener on the trace that keeps each line in a deque
 * capped at kKeptLines. It then starts a timer that calls Refresh every kRefreshMs. Refresh
 * rewrites the place label and the register list each time, but the trace view only when new lines
 * came. Hide and the destructor clear the listener, so the trace stops calling Take once the
 * console is hidden or gone.
 */
#include "app/trace_console.h"

#include "app/main_window.h"
#include "app/runner.h"
#include "script/trace.h"

namespace velora {
namespace {

constexpr int kRefreshMs = 200;
// The top row of kLineHeight holds `where` and the bottom row holds the command line. The middle
// is split: the trace gets 640 - 220 = 420 pixels of width and the registers 220, both 520 - 48 =
// 472 high.
constexpr int kWidth = 640, kHeight = 520, kRegistersWidth = 220, kLineHeight = 24;

// The registers a game uses: those with a value or a name.
std::string RegisterList(const Registers& registers) {
  std::string list;
  const auto& values = registers.Values();
  const auto& names = registers.Names();
  for (size_t i = 0; i < values.size(); ++i) {
    // The names may be fewer than the values; a register past their end counts as unnamed.
    const std::string& name = i < names.size() ? names[i] : std::string();
    if (values[i].empty() && name.empty()) continue;
    list += std::to_string(i);
    if (!name.empty()) list += " $" + name;
    // For example, register 3 holding "7" and named "gold" gives the line "3 $gold = 7".
    list += " = " + values[i] + "\r\n";
  }
  return list;
}

}  // namespace

TraceConsole::TraceConsole(MainWindow& main, ScriptRunner& runner, TraceSink& trace)
    : main_(main), runner_(runner), trace_(trace), refresh_timer_(main.services.clock) {
  window.SetCaption("Velora console");
  window.SetClientSize(kWidth, kHeight);
  FontSpec fixed;
  fixed.face = "DejaVu Sans Mono";
  fixed.size = 9;
  where.SetBounds(4, 2, kWidth - 8, kLineHeight - 4);
  trace_view.SetBounds(0, kLineHeight, kWidth - kRegistersWidth, kHeight - 2 * kLineHeight);
  registers_view.SetBounds(kWidth - kRegistersWidth, kLineHeight, kRegistersWidth,
                           kHeight - 2 * kLineHeight);
  command.SetBounds(0, kHeight - kLineHeight, kWidth, kLineHeight);
  for (Memo* view : {&trace_view, &registers_view}) {
    view->SetReadOnly(true);
    view->SetWordWrap(false);
    view->SetScrollBars(true, true);
    view->SetFont(fixed);
  }
  command.SetFont(fixed);
  command.on_key_press = [this](KeyEvent& key) {
    // Only Enter is taken here; any other key returns false.
    if (key.key != vk::kEnter) return false;
    RunTyped();
    return true;
  };
}

TraceConsole::~TraceConsole() {
  trace_.SetListener(nullptr);
}

void TraceConsole::Show() {
  trace_.SetListener([this](std::string_view line) { Take(line); });
  window.Show();
  // Set so the first Refresh rewrites the trace view even when no line came while the console was
  // hidden.
  changed_ = true;
  Refresh();
  refresh_timer_.Start(kRefreshMs, [this] { Refresh(); });
  command.SetFocus();
}

void TraceConsole::Hide() {
  trace_.SetListener(nullptr);
  refresh_timer_.Stop();
  window.Hide();
}

void TraceConsole::Toggle() {
  if (Shown()) {
    Hide();
  } else {
    Show();
  }
}

void TraceConsole::Take(std::string_view line) {
  lines_.emplace_back(line);
  // The oldest line goes first, so no more than kKeptLines are ever kept.
  if (lines_.size() > kKeptLines) lines_.pop_front();
  changed_ = true;
}

void TraceConsole::Refresh() {
  const ScriptState& script = main_.script;
  where.SetText("script: " + script.name + "    line: " + std::to_string(script.line_index) +
                (script.running ? "    running" : ""));
  registers_view.SetText(RegisterList(main_.game.registers));
  // The label and registers above are rewritten on every tick; the trace text is rebuilt only
  // after Take has marked a change.
  if (!changed_) return;
  changed_ = false;
  std::string text;
  for (const std::string& line : lines_) text += line + "\r\n";
  // Appended to an empty view, the text ends where the view shows it: at its last line.
  trace_view.Clear();
  trace_view.AppendText(text);
}

void TraceConsole::RunTyped() {
  const std::string text = command.Text();
  if (text.empty()) return;
  command.SetText("");
  runner_.RunTypedLine(text);
  // Refreshed at once rather than waiting up to kRefreshMs for the timer.
  Refresh();
}

}  // namespace velora
