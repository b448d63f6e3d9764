#pragma once
// The configuration commands: "setdefs" and "defini=".
namespace velora {

class CommandTable;
void RegisterConfigCommands(CommandTable& table);

}  // namespace velora
