// Control flow: ending a run, jumps, the single subroutine, switching
// scripts, questions, waiting and starting other programs.
#include "app/form1.h"
#include "platform/application.h"
#include "platform/files.h"
#include "platform/shell.h"
#include "script/command_table.h"
#include "script/form3.h"
#include "script/numbers.h"
#include "script/text.h"

namespace velora {
namespace {

const std::string kEndRule(48, '=');
const std::string kSubroutineRule(48, '-');

int LineCount(const TForm1& f) { return static_cast<int>(f.script_lines.Size()); }

void EmitScriptHeading(TForm3& f3, const std::string& name) {
  if (!f3.tracing) return;
  f3.Emit("Executando script: " + name + ".scp");
  f3.Emit("Labels neste script...");
  f3.Emit(f3.main.script_lines.ListLabels());
  f3.Emit("");
}

// A jump target may carry request parameters after "&".
std::string SplitTarget(TForm3& f3, const std::string& target) {
  if (target.find('&') == std::string::npos) return target;
  return TakeRequestParameters(target, f3.main.request_params);
}

void End(TForm3& f3) {
  f3.Note("<-Encerrou a execu\xE7\xE3o");
  f3.EmitTrace();
  f3.Emit(kEndRule);
  f3.trace_line.clear();
  f3.main.line_index = LineCount(f3.main) + 10;
}

void Goto(TForm3& f3) { f3.Jump(f3.args[1]); }

void Gosub(TForm3& f3) {
  TForm1& f = f3.main;
  std::string target = f3.Value(1);
  if (f3.return_line != -1) {
    f3.Note(" <--- j\xE1 existe gosub em execu\xE7\xE3o (", f3.return_script, ")");
    return;
  }
  if (target.empty()) {
    f3.Note(" <--- n\xE3o informou o script/label");
    return;
  }
  target = f.ResolveAlias(target);
  const bool label = target[0] == ':';
  if (!label && !f.ScriptExists(target, ".scp")) {
    f3.Note(target, " <--- n\xE3o existe este script");
    return;
  }
  f3.return_script = f.script;
  f3.return_line = f.line_index;
  if (label) {
    f3.Note(target.substr(1), " <- label em subrotina!");
    f3.EmitTrace();
    f3.trace_line = kSubroutineRule;
    f3.Jump(target.substr(1));
    return;
  }
  f.script = target;
  f.LoadPlainScript(target);
  f.line_index = -1;  // the runner's step lands on the first line
  f3.Note(target, " <- script em subrotina");
  f3.EmitTrace();
  f3.Emit(kSubroutineRule);
  EmitScriptHeading(f3, target);
  f3.trace_line.clear();
}

void Return(TForm3& f3) {
  TForm1& f = f3.main;
  if (f3.return_line == -1) {
    f3.Note(" <--- n\xE3o h\xE1 gosub em execu\xE7\xE3o!");
    return;
  }
  if (f.script != f3.return_script) f.LoadPlainScript(f3.return_script);
  f.script = f3.return_script;
  f.line_index = f3.return_line;
  f3.return_line = -1;
  f3.Note(" <- retorno ao script ", f.script, " na linha: ");
  f3.Note(f.line_index);
  f3.EmitTrace();
  f3.trace_line = kSubroutineRule;
}

void Script(TForm3& f3) {
  TForm1& f = f3.main;
  std::string name = f3.Value(1);
  if (name.empty()) {
    f3.Note(" <--- n\xE3o informou o nome do script");
    return;
  }
  name = SplitTarget(f3, name);
  f3.Note(name);
  name = f.ResolveAlias(name);
  if (!f.ScriptExists(name, ".scp")) {
    f3.Note(" <- script n\xE3o existe");
    return;
  }
  f.script = name;
  f.LoadPlainScript(name);
  if (!f.request_log_name.empty())
    AppendLineToFile(f.game_folder + f.request_log_name + ".txt", name);
  // The runner's step lands on line 1: a switched-to script starts at its second line.
  f.line_index = 0;
  f3.EmitTrace();
  f3.trace_line.clear();
}

void ReturnScript(TForm3& f3) {
  const std::string name = f3.Value(1);
  f3.Note(name);
  if (!f3.main.ScriptExists(name, ".scp")) f3.Note(" <- n\xE3o existe este script");
  f3.main.ret_scp = name;
}

void Recall(TForm3& f3) {
  const int64_t ticks = int64_t{ReadIntOr(f3.Value(1), 0)} * 2;
  f3.recall_ticks = static_cast<int>(std::clamp<int64_t>(ticks, INT32_MIN, INT32_MAX));
  f3.recall_script = f3.Value(2);
}

void Proc(TForm3& f3) {
  const std::string word = f3.Value(1);
  std::string text = f3.Value(2);
  const std::string label = f3.Value(3);
  f3.question = false;
  const size_t mark = text.find('?');
  if (mark != std::string::npos) {
    f3.question = true;
    text[mark] = ' ';
  }
  if (!word.empty() && Contains(text, word)) f3.Jump(SplitTarget(f3, label));
}

void IfQuestion(TForm3& f3) {
  if (!f3.question) return;
  f3.question = false;
  f3.Jump(SplitTarget(f3, f3.Value(1)));
}

// Waits count ticks of 10 ms ("delay": 1 ms), handling events unless told "off".
void Pause(TForm3& f3) {
  const std::string count_text = f3.Value(1);
  const int count = ReadIntOr(count_text.empty() ? "1" : count_text, 1);
  f3.Note(count_text);
  const bool pump = f3.args[2] != "off";
  const int tick = f3.command == "delay" ? 1 : 10;
  for (int i = 0; i < count && !Application::QuitRequested(); ++i) {
    if (pump) PumpMessages();
    SleepMs(tick);
  }
}

// Waits for a key held down or a pointer button, and stores its name.
void Stop(TForm3& f3) {
  TForm1& f = f3.main;
  int32_t index = f3.Index(1);
  if (index < 0 || index >= static_cast<int64_t>(f.registers.Values().size())) index = 0;
  while (f.held_key.empty() && f.button_name.empty() && !Application::QuitRequested())
    WaitForEvents();
  const std::string& pressed = f.button_name.empty() ? f.held_key : f.button_name;
  if (!pressed.empty()) f.registers.SetValue(index, pressed);
  f.held_key.clear();
  f.button_name.clear();
}

void Terminate(TForm3& f3) {
  const std::string seconds_text = f3.Value(1);
  const int seconds = ReadIntOr(seconds_text.empty() ? "10" : seconds_text, 10);
  for (int i = 0; i < seconds && !Application::QuitRequested(); ++i) {
    SleepMs(1000);
    PumpMessages();
  }
  // The rest of this run still runs, waits and all; the program ends after it.
  f3.main.end_after_run = true;
}

void Execute(TForm3& f3) {
  const std::string file = f3.Value(1);
  if (!file.empty()) ShellOpen(file, f3.Value(2));
}

void ExecuteAndWait(TForm3& f3) {
  const std::string file = f3.Value(1);
  if (!file.empty()) RunAndWait(file, f3.Value(2));
}

void MessageBars(TForm3& f3) {
  std::string kind = f3.Value(1);
  if (kind.empty()) kind = "no";
  if (kind == "no") f3.main.Msg->SetScrollBars(false, false);
  else if (kind == "hrz") f3.main.Msg->SetScrollBars(true, false);
  else if (kind == "vrt") f3.main.Msg->SetScrollBars(false, true);
  else if (kind == "both") f3.main.Msg->SetScrollBars(true, true);
}

void ClearAll(TForm3& f3) {
  TForm1& f = f3.main;
  const Color background = HexToColor(f.text_style.background);
  f.MsgMd0->Clear();
  f.Input->SetText("");
  f.Msg->Clear();
  f.Tela->Picture().Fill(background);
  f.Tela->Invalidate();
  f.scene_backing.Fill(background);
  f.TelCmd->Picture().Fill(background);
  f.TelCmd->Invalidate();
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
