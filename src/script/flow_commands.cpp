// Control flow: ending a run, jumps, the single subroutine, switching
// scripts, questions and waiting.
#include "script/flow_commands.h"

#include "platform/clock.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"

namespace velora {
namespace {

// Emitted when a run ends; the 48-character '-' rule below marks entering and leaving a
// subroutine.
const std::string kEndRule(48, '=');
const std::string kSubroutineRule(48, '-');

// A jump target may carry request parameters after "&".
std::string SplitTarget(Interpreter& line, const std::string& target) {
  // Without "&" the target is returned unchanged and the request parameters are left as they were.
  if (target.find('&') == std::string::npos) return target;
  return TakeRequestParameters(target, line.script.request_params);
}

void End(Interpreter& line) {
  line.Note("<-Encerrou a execu\xE7\xE3o");
  line.EmitTrace();
  line.Emit(kEndRule);
  line.trace_line.clear();
  // Moves the line index well past the script's last line, which is how this handler stops the
  // run.
  line.script.line_index = line.script.LineCount() + 10;
}

void Goto(Interpreter& line) {
  line.Jump(line.args[1]);
}

void Gosub(Interpreter& line) {
  ScriptState& script = line.script;
  std::string target = line.Value(1);
  // Only one subroutine can be active: a set subroutine_line refuses a second gosub until return
  // clears it to -1.
  if (script.subroutine_line != -1) {
    line.Note(" <--- j\xE1 existe gosub em execu\xE7\xE3o (", script.subroutine_script, ")");
    return;
  }
  if (target.empty()) {
    line.Note(" <--- n\xE3o informou o script/label");
    return;
  }
  target = line.host.ResolveAlias(target);
  // A target starting with ":" is a label of the current script and needs no file check; the saved
  // script name lets return tell whether to reload.
  const bool label = target[0] == ':';
  if (!label && !line.host.ScriptExists(target, ".scp")) {
    line.Note(target, " <--- n\xE3o existe este script");
    return;
  }
  script.subroutine_script = script.name;
  // The gosub line itself is saved; return restores it, and the runner's step then moves on to the
  // line after the gosub.
  script.subroutine_line = script.line_index;
  if (label) {
    line.Note(target.substr(1), " <- label em subrotina!");
    line.EmitTrace();
    line.NoteAlone(kSubroutineRule);
    line.Jump(target.substr(1));
    return;
  }
  script.name = target;
  line.host.LoadPlainScript(target);
  script.line_index = -1;  // the runner's step lands on the first line
  line.Note(target, " <- script em subrotina");
  line.EmitTrace();
  line.Emit(kSubroutineRule);
  line.EmitScriptHeading(target);
  line.trace_line.clear();
}

void Return(Interpreter& line) {
  ScriptState& script = line.script;
  if (script.subroutine_line == -1) {
    line.Note(" <--- n\xE3o h\xE1 gosub em execu\xE7\xE3o!");
    return;
  }
  // The script is reloaded only when the subroutine switched scripts; a label subroutine returns
  // within the loaded one.
  if (script.name != script.subroutine_script) line.host.LoadPlainScript(script.subroutine_script);
  script.name = script.subroutine_script;
  script.line_index = script.subroutine_line;
  // Clearing to -1 allows the next gosub.
  script.subroutine_line = -1;
  line.Note(" <- retorno ao script ", script.name, " na linha: ");
  line.Note(script.line_index);
  line.EmitTrace();
  line.NoteAlone(kSubroutineRule);
}

void Script(Interpreter& line) {
  std::string name = line.Value(1);
  if (name.empty()) {
    line.Note(" <--- n\xE3o informou o nome do script");
    return;
  }
  // Request parameters are split off before the alias is resolved and existence is checked, so
  // "name&params" checks only "name".
  name = SplitTarget(line, name);
  line.Note(name);
  name = line.host.ResolveAlias(name);
  if (!line.host.ScriptExists(name, ".scp")) {
    line.Note(" <- script n\xE3o existe");
    return;
  }
  line.script.name = name;
  line.host.LoadPlainScript(name);
  line.game.LogRequest(name);
  // The runner's step lands on line 1: a switched-to script starts at its second line.
  line.script.line_index = 0;
  line.EmitTrace();
  line.trace_line.clear();
}

void ReturnScript(Interpreter& line) {
  const std::string name = line.Value(1);
  line.Note(name);
  if (!line.host.ScriptExists(name, ".scp")) line.Note(" <- n\xE3o existe este script");
  // The return script is stored even when no such script exists; the note is the only sign.
  line.game.return_script = name;
}

void Recall(Interpreter& line) {
  // Widened to 64 bits before doubling, then clamped to int, so no value overflows: "5" gives 10
  // ticks, and an empty or non-numeric text gives 0.
  const int64_t ticks = int64_t{ReadIntOr(line.Value(1), 0)} * 2;
  line.recall_ticks = static_cast<int>(std::clamp<int64_t>(ticks, INT32_MIN, INT32_MAX));
  line.recall_script = line.Value(2);
}

void Proc(Interpreter& line) {
  const std::string word = line.Value(1);
  std::string text = line.Value(2);
  const std::string label = line.Value(3);
  line.question = false;
  // Only the first "?" is blanked out before matching; the flag it sets is what ifperg reads.
  const size_t mark = text.find('?');
  if (mark != std::string::npos) {
    line.question = true;
    text[mark] = ' ';
  }
  // An empty word never jumps, whatever the text.
  if (!word.empty() && Contains(text, word)) line.Jump(SplitTarget(line, label));
}

void IfQuestion(Interpreter& line) {
  if (!line.question) return;
  // Cleared before jumping, so one question triggers at most one ifperg jump.
  line.question = false;
  line.Jump(SplitTarget(line, line.Value(1)));
}

// Waits count ticks of 10 ms ("delay": 1 ms), handling events unless told "off".
void Pause(Interpreter& line) {
  const std::string count_text = line.Value(1);
  // An empty or non-numeric count waits one tick; "pausa 50" waits 50 × 10 = 500 ms.
  const int count = ReadIntOr(count_text.empty() ? "1" : count_text, 1);
  line.Note(count_text);
  const bool handle_events = line.args[2] != "off";
  const int tick = line.command == "delay" ? 1 : 10;
  Clock& clock = line.host.ScriptClock();
  // A quit request ends the wait early, at the next tick.
  for (int i = 0; i < count && !clock.Messages().QuitRequested(); ++i) {
    if (handle_events) clock.Messages().Pump();
    clock.Sleep(tick);
  }
}

// Waits for a key held down or a pointer button, and stores its name.
void Stop(Interpreter& line) {
  Registers& registers = line.game.registers;
  int32_t index = line.Index(1);
  // An index outside the registers falls back to register 0.
  if (index < 0 || index >= static_cast<int64_t>(registers.Values().size())) index = 0;
  InputHost& input = HostPart<InputHost>(line, "a pointer");
  std::string pressed;
  Clock& clock = line.host.ScriptClock();
  while ((pressed = input.TakePressedName()).empty() && !clock.Messages().QuitRequested())
    clock.WaitForEvents();
  // When the wait ends by a quit with nothing pressed, the register keeps its value.
  if (!pressed.empty()) registers.SetValue(index, pressed);
}

void Terminate(Interpreter& line) {
  const std::string seconds_text = line.Value(1);
  // An empty or non-numeric text waits 10 seconds, pumping events after each one-second sleep.
  const int seconds = ReadIntOr(seconds_text.empty() ? "10" : seconds_text, 10);
  Clock& clock = line.host.ScriptClock();
  for (int i = 0; i < seconds && !clock.Messages().QuitRequested(); ++i) {
    clock.Sleep(1000);
    clock.Messages().Pump();
  }
  // The rest of this run still runs, waits and all; the program ends after it.
  line.script.end_after_run = true;
}

}  // namespace

// Interpreter::QuickJump jumps as Goto does.
QuickForm FlowCommandQuickForm(CommandHandler handler) {
  // Goto is the only flow handler with a quick form.
  return handler == Goto ? QuickForm::kJump : QuickForm::kNone;
}

namespace {

// Spelt alike in the main game and the arcade.
void AddSharedFlow(CommandTable& table) {
  table.Add({"fim", "end"}, End);
  table.Add({"goto"}, Goto);
  // Each Name call follows the Add for its words, since Name ignores words that have no row yet.
  table.Name({"goto"}, 1, ArgumentKind::kLabel);
  table.Add({"gosub"}, Gosub);
  table.Name({"gosub"}, 1, ArgumentKind::kScriptOrLabel);
  table.Add({"return", "ret"}, Return);
  table.Add({"pausa", "pausa=", "pause", "pause=", "delay"}, Pause);
}

}  // namespace

void RegisterFlowCommands(CommandTable& table) {
  AddSharedFlow(table);
  table.Add({"script"}, Script);
  table.Name({"script"}, 1, ArgumentKind::kScript);
  table.Add({"retscp", "retscp="}, ReturnScript);
  table.Name({"retscp", "retscp="}, 1, ArgumentKind::kScript);
  table.Add({"recall"}, Recall);
  table.Name({"recall"}, 2, ArgumentKind::kRequest);
  table.Add({"proc", "proc=", "processa"}, Proc);
  table.Name({"proc", "proc=", "processa"}, 3, ArgumentKind::kLabel);
  table.Add({"ifperg", "ifpergunta", "ifperg?", "ifperg="}, IfQuestion);
  table.Name({"ifperg", "ifpergunta", "ifperg?", "ifperg="}, 1, ArgumentKind::kLabel);
  table.Add({"stop", "break"}, Stop);
  table.Add({"encerrar", "terminate"}, Terminate);
}

void RegisterArcadeFlowCommands(CommandTable& table) {
  // Only the shared commands and stop are registered for the arcade; script, retscp, recall, proc,
  // ifperg and terminate are not.
  AddSharedFlow(table);
  // "break" is the arcade's own: it skips a line.
  table.Add({"stop"}, Stop);
}

}  // namespace velora
