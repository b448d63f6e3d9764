// Scripts run by time or by count: the runtime timer and the trigger.
#include "app/timer_commands.h"

#include "app/main_window.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"

namespace velora {
namespace {

// The script both run when a script names none.
std::string ScriptOrDefault(const std::string& name) {
  return name.empty() ? "ak7mg1t" : name;
}

void Runtime(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string seconds = line.Value(1);
  if (seconds.empty() || seconds == "off") return main.StopRuntimeTimer();
  const std::string script = ScriptOrDefault(line.Value(2));
  // A missing script leaves a running timer as it was.
  if (main.ScriptExists(script, ".scp")) main.StartRuntimeTimer(script, ReadIntOr(seconds, 1));
}

void Trigger(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string count = line.Value(1);
  const std::string script = ScriptOrDefault(line.Value(2));
  if (count.empty() || !main.ScriptExists(script, ".scp")) {
    main.trigger_count = 0;
    return;
  }
  main.trigger_script = script;
  main.trigger_count = ReadIntOr(count, 0);
}

void GetTrigger(Interpreter& line) {
  line.game.registers.SetNumber(line.Index(1), Main(line).trigger_count);
}

}  // namespace

void RegisterTimerCommands(CommandTable& table) {
  table.Add({"runtime", "runtime="}, Runtime);
  table.Add({"trigger", "trigger=", "gatilho", "gatilho="}, Trigger);
  table.Add({"gettrig", "getrig"}, GetTrigger);
}

}  // namespace velora
