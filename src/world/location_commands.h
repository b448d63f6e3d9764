#pragma once
// The location commands: exits, places and the links they make.
namespace velora {

class CommandTable;
void RegisterLocationCommands(CommandTable& table);

}  // namespace velora
