#pragma once
// The arcade's command table, and "tessel", which main scripts start it with.
#include "arcade/arcade_window.h"

namespace velora {

class CommandTable;

// "tessel" in the main game's table.
void RegisterArcadeStartCommand(CommandTable& table);
// The arcade's shapes, box text, pictures, clearing, colours, fonts and photos.
void RegisterArcadeDrawingCommands(CommandTable& table);
// Every word a mini-game's line may start with, built once.
const CommandTable& ArcadeCommands();

}  // namespace velora
