#pragma once
// Control flow: ending a run, jumps, the single subroutine, switching scripts, waits.
#include "script/command_table.h"

namespace velora {

void RegisterFlowCommands(CommandTable& table);
// The same commands in the arcade's spelling: the ones it shares.
void RegisterArcadeFlowCommands(CommandTable& table);
// The quick form of one of these handlers; kNone for any other handler.
QuickForm FlowCommandQuickForm(CommandHandler handler);

}  // namespace velora
