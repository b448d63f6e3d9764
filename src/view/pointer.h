#pragma once
// The pointer commands: click areas, links and the last press.
namespace velora {

class CommandTable;
void RegisterPointerCommands(CommandTable& table);

}  // namespace velora
