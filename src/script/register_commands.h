#pragma once
// The register commands: values, names, arithmetic, tests and the game variables.
#include "script/command_table.h"

namespace velora {

void RegisterRegisterCommands(CommandTable& table);
// The register commands in the arcade's spelling: "inc" adds a value there.
void RegisterArcadeRegisterCommands(CommandTable& table);
// The quick form of one of these handlers; kNone for any other handler.
QuickForm RegisterCommandQuickForm(CommandHandler handler);

}  // namespace velora
