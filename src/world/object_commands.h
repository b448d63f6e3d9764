#pragma once
// The object commands: the object table, carrying and listing.
namespace velora {

class CommandTable;
void RegisterObjectCommands(CommandTable& table);

}  // namespace velora
