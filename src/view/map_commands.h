#pragma once
// The map commands: the map picture and its save file, the marker, the
// view, pieces painted onto the map, and map excerpts that open it.
namespace velora {

class CommandTable;
void RegisterMapCommands(CommandTable& table);

}  // namespace velora
