#pragma once
// The text box commands: the scroll viewer and the settings that shape it.
namespace velora {

class CommandTable;
void RegisterTextBoxCommands(CommandTable& table);

}  // namespace velora
