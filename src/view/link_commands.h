#pragma once
// The link commands: clickable pictures and texts on the surfaces, links
// switched on and off, and the scene's pen.
namespace velora {

class CommandTable;
void RegisterLinkCommands(CommandTable& table);

}  // namespace velora
