#pragma once
// The scene commands: pictures, panels, captions, borders, shapes and refresh.
namespace velora {

class CommandTable;
void RegisterSceneCommands(CommandTable& table);

}  // namespace velora
