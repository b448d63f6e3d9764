/*
 * Runs script lines one step at a time. RunLineOf sorts the parsed line at the script's line index
 * by kind, hands commands to RunCommand and paragraphs to RunParagraphLines, and only notes labels
 * and comments. RunCommand resolves a line against the command table once, caching the row, the
 * split arguments and a quick line in the ParsedLine's mutable fields. It then either does the
 * quick form itself through RunQuick, or fills args[1..9], resolves "#" references and calls the
 * row's handler. RunQuickLines runs a stretch of quick lines with no trace and leaves line_index
 * on the first line it cannot do. Trace text builds up in trace_line through Note and is written
 * only while tracing is set.
 */
#include "script/interpreter.h"

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/geometry.h"
#include "platform/message_pump.h"
#include "script/numbers.h"
#include "script/parsed_line.h"
#include "script/trace.h"

namespace velora {

// Keeps only the last four digits of a longer index and pads a shorter one with spaces: 7 gives "
// 7: ", 12345 gives "2345: " and -1 gives "  -1: ".
std::string TraceIndex(int line_index) {
  std::string digits = std::to_string(line_index);
  if (digits.size() > 4) digits = digits.substr(digits.size() - 4);
  return std::string(4 - digits.size(), ' ') + digits + ": ";
}

// The message quotes the interpreter's current command word, so RunCommand and Dispatch set
// `command` before any handler can reach this.
void ThrowMissingPart(const Interpreter& line, const char* what) {
  throw PlatformError("\"" + line.command + "\" needs " + what + ", and this script has none");
}

// tracing is read from the sink once here; a later change in the sink is seen only after
// FollowTraceSink.
Interpreter::Interpreter(ScriptState& script_state, GameState& game_state, ScriptHost& script_host,
                         const CommandTable& commands, TraceSink& trace)
    : script(script_state),
      game(game_state),
      host(script_host),
      tracing(trace.Enabled()),
      commands_(commands),
      trace_(trace) {
  // Numbers with fractions use "." whatever the system's locale: the
  // conversions used here never consult it.
  today_mark = now_mark = host.ScriptClock().LocalTime();
}

void Interpreter::FollowTraceSink() {
  tracing = trace_.Enabled();
}

// Writes trace_line as it stands; RunLineOf restarts it with TraceIndex for each line.
void Interpreter::EmitTrace() {
  if (tracing) trace_.Write(trace_line);
}

void Interpreter::Emit(std::string_view line) {
  if (tracing) trace_.Write(line);
}

void Interpreter::EmitScriptHeading(const std::string& name) {
  if (!tracing) return;
  trace_.Write("Executando script: " + name + ".scp");
  trace_.Write("Labels neste script...");
  trace_.Write(script.lines.ListLabels());
  trace_.Write("");
}

std::string Interpreter::Value(int i) const {
  return game.registers.NameAsValue(args[i]);
}
std::string Interpreter::IndexText(int i) const {
  return game.registers.NameAsIndex(args[i]);
}
int32_t Interpreter::Index(int i) const {
  // Most index arguments are plain numbers: no copy through the name lookup.
  if (!Registers::IsNameRef(args[i])) return ReadIntOr(args[i], 0);
  // A name reference is looked up first; a result that is no number gives register 0.
  return ReadIntOr(IndexText(i), 0);
}
// ReadIntOr gives 0 for a non-number, so only an argument that resolves to empty takes `fallback`;
// ClampCoordinate bounds the result either way.
int Interpreter::Coordinate(int i, int fallback) const {
  const std::string value = Value(i);
  return ClampCoordinate(value.empty() ? fallback : ReadIntOr(value, 0));
}

bool RunParagraphLines(Interpreter& line, const ScriptLines& lines, const std::string& first_line);

void Interpreter::RunLineOf(const ScriptLines& lines) {
  // A paragraph runs the line after it in the same step; a loop, not
  // recursion, however many paragraphs follow each other.
  for (;;) {
    // The index is read again on each pass because RunParagraphLines leaves it on the line after
    // the closing apostrophe.
    const int index = script.line_index;
    if (tracing) trace_line = TraceIndex(index);
    // An index outside the lines runs nothing and leaves the index for the runner as it was.
    if (index < 0 || index >= static_cast<int>(lines.Size())) return;
    const ParsedLine& line = lines.Parsed(index);
    switch (line.kind) {
      case ParsedLine::Kind::Blank:
        return;
      case ParsedLine::Kind::Label:
        // Label references are gathered only for the trace; running a label does nothing else.
        if (tracing) Note(line.text, " <-", lines.LabelReferences(line.text));
        return;
      case ParsedLine::Kind::Comment:
        Note(line.text);
        return;
      case ParsedLine::Kind::Command:
        RunCommand(line);
        return;
      case ParsedLine::Kind::Text:
        // False when the paragraph was never closed or closed on the last line; otherwise the loop
        // runs the following line in this same call.
        if (!RunParagraphLines(*this, lines, line.text)) return;
        continue;
    }
  }
}

// While tracing, this does nothing, so each line goes through RunLine and writes its own trace.
void Interpreter::RunQuickLines(const MessagePump& pump) {
  if (tracing) return;
  // Quick lines never load another script, so the lines stay these.
  const ScriptLines& lines = script.lines;
  const int count = static_cast<int>(lines.Size());
  // index is a reference to script.line_index, so each ++ moves the script itself and the runner
  // resumes at whichever line stopped the loop.
  for (int& index = script.line_index; index >= 0 && index < count && !pump.QuitRequested();
       ++index) {
    // Blank, label and comment lines are stepped over; a Text line stops the loop because a
    // paragraph needs the text host.
    const ParsedLine& line = lines.Parsed(index);
    if (line.kind == ParsedLine::Kind::Command) {
      // A line prepared by another table, such as the arcade's, is prepared again for this one.
      if (line.resolved_by != &commands_) Prepare(line);
      // A command with no quick form stops here with the index on it, so the runner's normal step
      // runs it through its handler.
      if (line.quick.form == QuickForm::kNone) break;
      // A quick jump puts line_index on the label's line and the loop's ++ then moves past it, as
      // the runner's step does after Jump.
      RunQuick(line.quick);
    } else if (line.kind == ParsedLine::Kind::Text) {
      break;
    }
  }
}

// resolved_by records which table filled the cache, so a line seen by interpreters with different
// tables is worked out again for each.
void Interpreter::Prepare(const ParsedLine& line) {
  line.row = commands_.Find(line.command);
  // An unknown word still has its arguments split at commas, so the trace can show them.
  line.args = SplitArguments(line.arg_text, line.row ? line.row->arguments : ArgumentMode::Split);
  line.quick = PrepareQuickLine(line.row ? line.row->quick : QuickForm::kNone, line.args);
  line.resolved_by = &commands_;
}

void Interpreter::RunCommand(const ParsedLine& line) {
  if (line.resolved_by != &commands_) Prepare(line);
  // While tracing, quick lines go through their handlers instead, so the trace shows them.
  if (!tracing && line.quick.form != QuickForm::kNone) return RunQuick(line.quick);
  command = line.command;
  Note(command, " ");
  const bool whole_text = line.row && line.row->arguments == ArgumentMode::WholeText;
  const size_t given = line.args.size();
  // Written argument k goes to args[k]; the cached line.args keeps the text as written, so "#"
  // references are read from the registers again on each run.
  for (size_t i = 1; i <= given; ++i) {
    const std::string& written = line.args[i - 1];
    // Only a leading "#" marks a register reference here; "$" names pass as written, for the
    // handler to resolve.
    if (written.empty() || written[0] != '#') {
      args[i] = written;
    } else if (whole_text) {
      // The whole text names a register, with no range test.
      args[i] = game.registers.Value(ReadIntOr(std::string_view(written).substr(1), 0));
    } else {
      args[i] = game.registers.ResolveNumberRef(written);
    }
  }
  // Slots past the given arguments are cleared so no argument of an earlier line leaks into this
  // one.
  for (size_t i = given + 1; i <= 9; ++i) args[i].clear();
  // An unknown word runs nothing but keeps its note in the trace line.
  if (line.row) line.row->handler(*this);
}

// What the row's handler does with these arguments, without the trace.
void Interpreter::RunQuick(const QuickLine& quick) {
  // A jump has no register, so it is handled before any register lookup.
  if (quick.form == QuickForm::kJump) return QuickJump(quick);
  Registers& registers = game.registers;
  const int32_t r = QuickRegister(quick);
  // An out-of-range register does nothing, where the handler would only add a note.
  if (!registers.InRange(r)) return;
  switch (quick.form) {
    case QuickForm::kAdd:
      // amount is 64-bit, so subtracting INT32_MIN cannot overflow; the sum then wraps as the
      // handler's does: 2147483647 plus 1 gives -2147483648.
      return registers.SetNumber(r, WrapToInt32(registers.Number(r) + quick.amount));
    case QuickForm::kAssign:
      return registers.SetValue(r, quick.text, quick.number);
    case QuickForm::kJumpIfEqual:
      if (registers.Value(r) == quick.text) QuickJump(quick);
      return;
    case QuickForm::kJumpIfDiffer:
      if (registers.Value(r) != quick.text) QuickJump(quick);
      return;
    case QuickForm::kJumpIfGreater:
      if (registers.Number(r) > quick.number) QuickJump(quick);
      return;
    case QuickForm::kJumpIfLess:
      if (registers.Number(r) < quick.number) QuickJump(quick);
      return;
    default:
      return;
  }
}

// The register index of a name is cached in the mutable QuickLine and looked up again only when
// NamesSerial differs from the serial saved with it. A name that is not found is read as a number:
// "$12" with no register named "12" means register 12, and any other text means 0.
int32_t Interpreter::QuickRegister(const QuickLine& quick) const {
  const Registers& registers = game.registers;
  if (quick.reg_by_name && quick.reg_names != registers.NamesSerial()) {
    const int found = registers.FindName(quick.reg_name);
    quick.reg = found >= 0 ? found : ReadIntOr(quick.reg_name, 0);
    quick.reg_names = registers.NamesSerial();
  }
  return quick.reg;
}

// The label's line is cached by script serial, so after another script loads, the label is
// searched again. A missing label (-1) leaves the index alone and the next line runs. The label is
// used as written, since PrepareQuickLine refuses "$" labels.
void Interpreter::QuickJump(const QuickLine& quick) {
  const ScriptLines& lines = script.lines;
  if (quick.label_script != lines.Serial()) {
    quick.label_line = lines.FindLabel(quick.label);
    quick.label_script = lines.Serial();
  }
  if (quick.label_line >= 0) script.line_index = quick.label_line;
}

// An unknown word runs nothing; the word is stored first so the handler and ThrowMissingPart see
// it.
void Interpreter::Dispatch(const std::string& word) {
  command = word;
  if (const CommandRow* row = commands_.Find(word)) row->handler(*this);
}

// The word is copied before the shift overwrites args[first]. With first 3, args[4] becomes
// args[1], args[9] becomes args[6], and args[7] to args[9] are cleared.
void Interpreter::ExecuteRest(int first) {
  const std::string word = args[first];
  for (int i = 1; i <= 9; ++i) args[i] = first + i <= 9 ? args[first + i] : std::string();
  Note("Exec: ", word, " ");
  Dispatch(word);
}

void Interpreter::JumpIf(bool holds, const std::string& label) {
  if (holds) {
    Jump(label);
    Note(" <- saltou");
  } else {
    // A label that is not jumped to is noted resolved as a value; on a jump, Jump notes it itself.
    Note(game.registers.NameAsValue(label), " <- n\xE3o saltou");
  }
}

// Overwrites the arguments in place, so the raw text of arguments `first` to 9 is gone afterwards.
void Interpreter::ResolveValues(int first) {
  for (int i = first; i <= 9; ++i) args[i] = Value(i);
}

void Interpreter::Jump(const std::string& label) {
  const std::string name = game.registers.NameAsValue(label);
  Note(name);
  const int found = script.lines.FindLabel(name);
  if (found < 0) {
    Note(" <--- n\xE3o existe este label");
    return;
  }
  // The runner's step lands on the line after the label.
  script.line_index = found;
}

}  // namespace velora
