#pragma once
// The runtime timer and the trigger: "runtime", "trigger", "gettrig".
namespace velora {

class CommandTable;
void RegisterTimerCommands(CommandTable& table);

}  // namespace velora
