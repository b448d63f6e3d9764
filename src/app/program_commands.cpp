// Starting other programs belongs to the player on the desktop, not to the
// script language: the desktop's shell does it.
#include "app/program_commands.h"

#include "platform/clock.h"
#include "platform/shell.h"
#include "script/command_table.h"
#include "script/interpreter.h"

namespace velora {
namespace {

void Execute(Interpreter& line) {
  const std::string file = line.Value(1);
  if (!file.empty()) ShellOpen(file, line.Value(2));
}

void ExecuteAndWait(Interpreter& line) {
  const std::string file = line.Value(1);
  if (!file.empty()) RunAndWait(file, line.Value(2), line.host.ScriptClock().Messages());
}

}  // namespace

void RegisterProgramCommands(CommandTable& table) {
  table.Add({"executar", "execute"}, Execute);
  table.Add({"executar#", "execute#"}, ExecuteAndWait);
}

}  // namespace velora
