#pragma once
// Control flow: ending a run, jumps, the single subroutine, switching scripts, waits.
namespace velora {

class CommandTable;
void RegisterFlowCommands(CommandTable& table);
// The same commands in the arcade's spelling: the ones it shares.
void RegisterArcadeFlowCommands(CommandTable& table);

}  // namespace velora
