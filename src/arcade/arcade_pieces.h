#pragma once
// What mini-games are drawn from besides plain pictures: the plot grid, the
// tile sheet and tile map, sprites, the animation strip and the background.
namespace velora {

class CommandTable;

struct ArcadePieces {};

// The arcade's commands on its pieces.
void RegisterArcadePieceCommands(CommandTable& table);

}  // namespace velora
