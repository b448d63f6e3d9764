// Control flow: ending a run, jumps, the single subroutine, switching
// scripts, questions, waiting and starting other programs.
#include "script/flow_commands.h"

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"

namespace velora {
namespace {

const std::string kEndRule(48, '=');
const std::string kSubroutineRule(48, '-');

int LineCount(const MainWindow& main) { return static_cast<int>(main.script_lines.Size()); }

void EmitScriptHeading(Interpreter& line, const std::string& name) {
  if (!line.tracing) return;
  line.Emit("Executando script: " + name + ".scp");
  line.Emit("Labels neste script...");
  line.Emit(line.main.script_lines.ListLabels());
  line.Emit("");
}

// A jump target may carry request parameters after "&".
std::string SplitTarget(Interpreter& line, const std::string& target) {
  if (target.find('&') == std::string::npos) return target;
  return TakeRequestParameters(target, line.main.request_params);
}

void End(Interpreter& line) {
  line.Note("<-Encerrou a execu\xE7\xE3o");
  line.EmitTrace();
  line.Emit(kEndRule);
  line.trace_line.clear();
  line.main.line_index = LineCount(line.main) + 10;
}

void Goto(Interpreter& line) { line.Jump(line.args[1]); }

void Gosub(Interpreter& line) {
  MainWindow& main = line.main;
  std::string target = line.Value(1);
  if (line.subroutine_line != -1) {
    line.Note(" <--- j\xE1 existe gosub em execu\xE7\xE3o (", line.subroutine_script, ")");
    return;
  }
  if (target.empty()) {
    line.Note(" <--- n\xE3o informou o script/label");
    return;
  }
  target = main.ResolveAlias(target);
  const bool label = target[0] == ':';
  if (!label && !main.ScriptExists(target, ".scp")) {
    line.Note(target, " <--- n\xE3o existe este script");
    return;
  }
  line.subroutine_script = main.current_script;
  line.subroutine_line = main.line_index;
  if (label) {
    line.Note(target.substr(1), " <- label em subrotina!");
    line.EmitTrace();
    line.trace_line = kSubroutineRule;
    line.Jump(target.substr(1));
    return;
  }
  main.current_script = target;
  main.LoadPlainScript(target);
  main.line_index = -1;  // the runner's step lands on the first line
  line.Note(target, " <- script em subrotina");
  line.EmitTrace();
  line.Emit(kSubroutineRule);
  EmitScriptHeading(line, target);
  line.trace_line.clear();
}

void Return(Interpreter& line) {
  MainWindow& main = line.main;
  if (line.subroutine_line == -1) {
    line.Note(" <--- n\xE3o h\xE1 gosub em execu\xE7\xE3o!");
    return;
  }
  if (main.current_script != line.subroutine_script) main.LoadPlainScript(line.subroutine_script);
  main.current_script = line.subroutine_script;
  main.line_index = line.subroutine_line;
  line.subroutine_line = -1;
  line.Note(" <- retorno ao script ", main.current_script, " na linha: ");
  line.Note(main.line_index);
  line.EmitTrace();
  line.trace_line = kSubroutineRule;
}

void Script(Interpreter& line) {
  MainWindow& main = line.main;
  std::string name = line.Value(1);
  if (name.empty()) {
    line.Note(" <--- n\xE3o informou o nome do script");
    return;
  }
  name = SplitTarget(line, name);
  line.Note(name);
  name = main.ResolveAlias(name);
  if (!main.ScriptExists(name, ".scp")) {
    line.Note(" <- script n\xE3o existe");
    return;
  }
  main.current_script = name;
  main.LoadPlainScript(name);
  if (!main.request_log_name.empty())
    AppendLineToFile(main.game_folder + main.request_log_name + ".txt", name);
  // The runner's step lands on line 1: a switched-to script starts at its second line.
  main.line_index = 0;
  line.EmitTrace();
  line.trace_line.clear();
}

void ReturnScript(Interpreter& line) {
  const std::string name = line.Value(1);
  line.Note(name);
  if (!line.main.ScriptExists(name, ".scp")) line.Note(" <- n\xE3o existe este script");
  line.main.return_script = name;
}

void Recall(Interpreter& line) {
  const int64_t ticks = int64_t{ReadIntOr(line.Value(1), 0)} * 2;
  line.recall_ticks = static_cast<int>(std::clamp<int64_t>(ticks, INT32_MIN, INT32_MAX));
  line.recall_script = line.Value(2);
}

void Proc(Interpreter& line) {
  const std::string word = line.Value(1);
  std::string text = line.Value(2);
  const std::string label = line.Value(3);
  line.question = false;
  const size_t mark = text.find('?');
  if (mark != std::string::npos) {
    line.question = true;
    text[mark] = ' ';
  }
  if (!word.empty() && Contains(text, word)) line.Jump(SplitTarget(line, label));
}

void IfQuestion(Interpreter& line) {
  if (!line.question) return;
  line.question = false;
  line.Jump(SplitTarget(line, line.Value(1)));
}

// Waits count ticks of 10 ms ("delay": 1 ms), handling events unless told "off".
void Pause(Interpreter& line) {
  const std::string count_text = line.Value(1);
  const int count = ReadIntOr(count_text.empty() ? "1" : count_text, 1);
  line.Note(count_text);
  const bool pump = line.args[2] != "off";
  const int tick = line.command == "delay" ? 1 : 10;
  for (int i = 0; i < count && !Application::QuitRequested(); ++i) {
    if (pump) PumpMessages();
    SleepMs(tick);
  }
}

// Waits for a key held down or a pointer button, and stores its name.
void Stop(Interpreter& line) {
  MainWindow& main = line.main;
  int32_t index = line.Index(1);
  if (index < 0 || index >= static_cast<int64_t>(main.registers.Values().size())) index = 0;
  while (main.held_key.empty() && main.button_name.empty() && !Application::QuitRequested())
    WaitForEvents();
  const std::string& pressed = main.button_name.empty() ? main.held_key : main.button_name;
  if (!pressed.empty()) main.registers.SetValue(index, pressed);
  main.held_key.clear();
  main.button_name.clear();
}

void Terminate(Interpreter& line) {
  const std::string seconds_text = line.Value(1);
  const int seconds = ReadIntOr(seconds_text.empty() ? "10" : seconds_text, 10);
  for (int i = 0; i < seconds && !Application::QuitRequested(); ++i) {
    SleepMs(1000);
    PumpMessages();
  }
  // The rest of this run still runs, waits and all; the program ends after it.
  line.main.end_after_run = true;
}

void Execute(Interpreter& line) {
  const std::string file = line.Value(1);
  if (!file.empty()) ShellOpen(file, line.Value(2));
}

void ExecuteAndWait(Interpreter& line) {
  const std::string file = line.Value(1);
  if (!file.empty()) RunAndWait(file, line.Value(2));
}

void MessageBars(Interpreter& line) {
  std::string kind = line.Value(1);
  if (kind.empty()) kind = "no";
  if (kind == "no") line.main.message_line->SetScrollBars(false, false);
  else if (kind == "hrz") line.main.message_line->SetScrollBars(true, false);
  else if (kind == "vrt") line.main.message_line->SetScrollBars(false, true);
  else if (kind == "both") line.main.message_line->SetScrollBars(true, true);
}

void ClearAll(Interpreter& line) {
  MainWindow& main = line.main;
  const Color background = HexToColor(main.text_style.background);
  main.text_page->Clear();
  main.command_line->SetText("");
  main.message_line->Clear();
  main.scene->Picture().Fill(background);
  main.scene->Invalidate();
  main.scene_backing.Fill(background);
  main.command_panel->Picture().Fill(background);
  main.command_panel->Invalidate();
  // The text box page's canvas joins this list when that page exists.
  PumpMessages();
}

}  // namespace

void RegisterFlowCommands(CommandTable& table) {
  table.Add({"fim", "end"}, End);
  table.Add({"goto"}, Goto);
  table.Add({"gosub"}, Gosub);
  table.Add({"return", "ret"}, Return);
  table.Add({"script"}, Script);
  table.Add({"retscp", "retscp="}, ReturnScript);
  table.Add({"recall"}, Recall);
  table.Add({"proc", "proc=", "processa"}, Proc);
  table.Add({"ifperg", "ifpergunta", "ifperg?", "ifperg="}, IfQuestion);
  table.Add({"stop", "break"}, Stop);
  table.Add({"pausa", "pausa=", "pause", "pause=", "delay"}, Pause);
  table.Add({"encerrar", "terminate"}, Terminate);
  table.Add({"executar", "execute"}, Execute);
  table.Add({"executar#", "execute#"}, ExecuteAndWait);
  table.Add({"msgbar="}, MessageBars);
  table.Add({"cleartotal"}, ClearAll);
}

}  // namespace velora
