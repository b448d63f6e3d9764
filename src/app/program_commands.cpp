// Starting other programs belongs to the player on the desktop, not to the
// script language: the desktop's shell does it.
#include "app/program_commands.h"

#include <functional>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/shell.h"
#include "script/command_table.h"
#include "script/interpreter.h"

namespace velora {
namespace {

// The file argument, when there is one, is handed to `start`; the trace says
// why nothing could be started, and then nothing is waited for.
void StartFile(Interpreter& line, const std::function<void(const std::string& file)>& start) {
  const std::string file = line.Value(1);
  if (file.empty()) return;
  try {
    start(file);
  } catch (const PlatformError& error) {
    line.Note(" <--- ", error.what());
  }
}

void Execute(Interpreter& line) {
  StartFile(line, [&line](const std::string& file) { ShellOpen(file, line.Value(2)); });
}

void ExecuteAndWait(Interpreter& line) {
  StartFile(line, [&line](const std::string& file) {
    RunAndWait(file, line.Value(2), line.host.ScriptClock().Messages());
  });
}

}  // namespace

void RegisterProgramCommands(CommandTable& table) {
  table.Add({"executar", "execute"}, Execute);
  table.Add({"executar#", "execute#"}, ExecuteAndWait);
}

}  // namespace velora
