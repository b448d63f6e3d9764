#pragma once
// The floating windows' one command, "janela=", and its sub-commands.
namespace velora {

class CommandTable;
void RegisterFloatingWindowCommands(CommandTable& table);

}  // namespace velora
