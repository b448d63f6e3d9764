#pragma once
// The script engine: runs one script line at a time for the runner and
// holds the state of the line being run. The script it runs, the game state
// and the command table are handed in, so the arcade's interpreter is a
// second instance with its own table and script.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "script/command_table.h"
#include "script/game_state.h"
#include "script/script_host.h"
#include "script/script_state.h"

namespace velora {

class MessagePump;
class TraceSink;
struct ParsedLine;
struct QuickLine;

// The note of a command that refuses a file name leaving the game's folders.
inline constexpr char kRefused[] = " <- refused";

class Interpreter {
 public:
  Interpreter(ScriptState& script, GameState& game, ScriptHost& host, const CommandTable& commands,
              TraceSink& trace);

  // Runs the line at the script's line index (and, for a text paragraph,
  // the lines it takes). May move the line index or load another script.
  void RunLine() { RunLineOf(script.lines); }
  // The same for the line of `lines` at the script's line index: lines kept
  // beside the script's own, as a floating window keeps its scripts. Jumps
  // still go to the labels of the script's lines.
  void RunLineOf(const ScriptLines& lines);
  // Runs the lines from the line index on that need nothing but the
  // interpreter itself (no handler, no trace, no events), stepping the line
  // index past each as the runner does. Stops at the first line that needs
  // more, at the end, or when `pump` has a quit.
  void RunQuickLines(const MessagePump& pump);

  // ---- for command handlers
  ScriptState& script;
  GameState& game;
  ScriptHost& host;
  std::string command;               // the command word being run
  std::array<std::string, 10> args;  // arguments 1 to 9; [0] unused
  std::string trace_line;
  bool tracing;  // someone reads the trace
  // Reads the trace from now on if someone has begun to, and stops if
  // everyone has stopped; a run's start asks.
  void FollowTraceSink();

  // Appends to the trace line, and costs nothing when nobody reads it.
  template <class... Parts>
  void Note(const Parts&... parts) {
    if (tracing) (AppendPart(parts), ...);
  }
  // The trace line made of `parts` alone: a note that stands in place of the
  // line's index and command.
  template <class... Parts>
  void NoteAlone(const Parts&... parts) {
    if (tracing) trace_line.clear();
    Note(parts...);
  }
  // Hands the trace line to the trace sink.
  void EmitTrace();
  void Emit(std::string_view line);
  // The heading of a script run from its top: its name and its labels.
  void EmitScriptHeading(const std::string& name);

  // Argument i resolved through register names, as a value or as an index.
  std::string Value(int i) const;
  std::string IndexText(int i) const;
  // An index argument read as a register number: empty or no number gives 0.
  int32_t Index(int i) const;
  // A position or size argument: empty gives `fallback`, no number 0. It is
  // held where sums of a few stay inside int.
  int Coordinate(int i, int fallback = 0) const;

  // The "goto" handling: `label` is resolved as a value, then searched from
  // the top of the script; not found leaves a note and the next line runs.
  void Jump(const std::string& label);
  // Turns argument `first` into the command word, moves the following
  // arguments down, and runs the new command within this line.
  void ExecuteRest(int first);
  void Dispatch(const std::string& word);
  // The conditional jump: " <- saltou" when it jumps, " <- não saltou" when not.
  void JumpIf(bool holds, const std::string& label);
  // Arguments `first` to 9 resolved as values, for commands that pass them on.
  void ResolveValues(int first);

  // ---- engine state
  bool question = false;  // set by "proc", consumed by "ifperg"
  int recall_ticks = 0;   // half seconds until the delayed run
  std::string recall_script;
  std::vector<std::string> import_lines;  // what the last "loadregs" read
  std::string player_kind = "jog";
  // The clock marks, local date and time in whole seconds (Clock::LocalTime).
  int64_t today_mark = 0, now_mark = 0;

 private:
  void AppendPart(std::string_view text) { trace_line.append(text); }
  template <class Number>
  requires std::is_integral_v<Number>
  void AppendPart(Number number) { trace_line += std::to_string(number); }
  void RunCommand(const ParsedLine& line);
  void Prepare(const ParsedLine& line);
  void RunQuick(const QuickLine& quick);
  int32_t QuickRegister(const QuickLine& quick) const;
  void QuickJump(const QuickLine& quick);
  const CommandTable& commands_;
  TraceSink& trace_;
};

// Trace lines start with the line index right-aligned in four characters.
std::string TraceIndex(int line_index);

// Ends the run: the command being run needs `what` (a screen, sound, the
// network), which the game it runs in does not have.
[[noreturn]] void ThrowMissingPart(const Interpreter& line, const char* what);

// The part `Host` of the game a line runs in.
template <class Host>
Host& HostPart(Interpreter& line, const char* what) {
  if (auto* host = dynamic_cast<Host*>(&line.host)) return *host;
  ThrowMissingPart(line, what);
}

inline TextHost& TextOf(Interpreter& line) {
  return HostPart<TextHost>(line, "text shown");
}

}  // namespace velora
