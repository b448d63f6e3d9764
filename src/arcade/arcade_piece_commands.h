#pragma once
// Shared by the arcade's piece commands: the grid's cells on the screen
// buffer and the registration of each family.
#include <cstdint>

#include "arcade/arcade_window.h"

namespace velora {

class CommandTable;

inline ArcadePieces& PiecesOf(Interpreter& line) {
  return RunningArcade(line).pieces;
}

// Tile `number` of the sheet drawn into cell (column, row) of the screen
// buffer, unzoomed, and recorded in the grid; `keyed` leaves its magenta
// pixels out.
void PlaceTile(ArcadeWindow& arcade, int64_t column, int64_t row, int number, bool keyed);

void RegisterArcadeTileCommands(CommandTable& table);
void RegisterArcadeSpriteCommands(CommandTable& table);

}  // namespace velora
