#pragma once
// Control flow: ending a run, jumps, the single subroutine, switching scripts, waits.
namespace velora {

class CommandTable;
void RegisterFlowCommands(CommandTable& table);

}  // namespace velora
