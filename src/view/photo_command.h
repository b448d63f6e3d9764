#pragma once
// "getfoto": a picture of a surface saved to a file.
namespace velora {

class CommandTable;
void RegisterPictureCommands(CommandTable& table);

}  // namespace velora
