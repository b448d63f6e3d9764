// Tiles cut from the tile sheet: one at a time, from a list, or from a
// tile map read from a ".tlm" file.
#include <algorithm>
#include <cctype>

#include "arcade/arcade_piece_commands.h"
#include "platform/error.h"
#include "platform/files.h"
#include "script/arguments.h"
#include "script/command_table.h"
#include "script/game_file_reader.h"

namespace velora {

void PlaceTile(ArcadeWindow& arcade, int64_t column, int64_t row, int number, bool keyed) {
  ArcadePieces& pieces = arcade.pieces;
  const Rect tile{ClampCoordinate(int64_t{number} * pieces.cell.width), 0, pieces.cell.width,
                  pieces.cell.height};
  const Point corner = pieces.CellCorner(column, row);
  if (keyed) {
    arcade.screen_buffer.DrawPartKeyed(pieces.tile_sheet, tile, corner);
  } else {
    arcade.screen_buffer.DrawPart(pieces.tile_sheet, tile, corner);
  }
  pieces.grid.Record(column, row, static_cast<uint8_t>(number));
}

namespace {

void Tile(Interpreter& line) {
  PlaceTile(RunningArcade(line), NumberArg(line, 1, 0, 0), NumberArg(line, 2, 0, 0),
            NumberArg(line, 3, 0, 0), true);
}

// One tile at (column, row), then a list of "|"-separated triples: column
// offset, row offset and tile number. All opaque.
void Tiles(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const int column = NumberArg(line, 1, 0, 0), row = NumberArg(line, 2, 0, 0);
  PlaceTile(arcade, column, row, NumberArg(line, 3, 0, 0), false);
  const std::string list = line.Value(4);
  int triple[3], filled = 0;
  for (size_t start = 0; start < list.size();) {
    const size_t bar = std::min(list.find('|', start), list.size());
    triple[filled++] = ReadIntOr(std::string_view(list).substr(start, bar - start), 0);
    start = bar + 1;
    if (filled < 3) continue;
    PlaceTile(arcade, int64_t{column} + triple[0], int64_t{row} + triple[1], triple[2], false);
    filled = 0;
  }
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// The map, row by row, as far as it reads: a line shorter than the first or
// a pair that is no hexadecimal number throws, keeping what came before.
void ReadTileMap(const std::string& path, TileMap& map) {
  const std::vector<std::string> lines = ReadLineFile(path);
  map.rows = static_cast<int>(lines.size());
  map.columns = lines.empty() ? 0 : static_cast<int>(lines[0].size() / 2);
  map.cells.clear();
  for (const std::string& text : lines) {
    std::vector<uint8_t>& row = map.cells.emplace_back();
    for (size_t at = 0; row.size() < static_cast<size_t>(map.columns); at += 2) {
      const std::string pair = text.substr(std::min(at, text.size()), 2);
      const int high = pair.size() == 2 ? HexDigit(pair[0]) : -1;
      const int low = pair.size() == 2 ? HexDigit(pair[1]) : -1;
      if (high < 0 || low < 0)
        throw PlatformError("'" + EscapeUnprintable(pair) + "' is not a valid integer value");
      row.push_back(static_cast<uint8_t>(high * 16 + low));
    }
  }
}

// A map file, a tile sheet, or both; a map named but missing stops it all.
void LoadTileMap(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const std::string file = line.Value(1), sheet = line.Value(2);
  if (!file.empty()) {
    if (!arcade.PictureExists(file)) return;
    ReadTileMap(arcade.GetScreen().game.game_folder + file, arcade.pieces.map);
  }
  if (IsPictureName(sheet) && arcade.PictureExists(sheet))
    arcade.LoadPicture(sheet, arcade.pieces.tile_sheet);
}

// The loaded map drawn from origin cell (c0, r0): n columns and m rows
// (the window's worth unless given), starting at map row `or` and column
// `oc`. Cells beyond the map, and those of tile 0, are skipped.
void DrawTileMap(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const ArcadePieces& pieces = arcade.pieces;
  const int c0 = NumberArg(line, 1, 0, 0), r0 = NumberArg(line, 2, 0, 0);
  const int across = ClampCoordinate(int64_t{arcade.size.width / pieces.cell.width} - c0);
  const int down = ClampCoordinate(int64_t{arcade.size.height / pieces.cell.height} - r0);
  const int n = NumberArg(line, 3, across, across), m = NumberArg(line, 4, down, down);
  const int map_row = std::max(NumberArg(line, 5, 0, 0), 0);
  const int map_column = std::max(NumberArg(line, 6, 0, 0), 0);
  const TileMap& map = pieces.map;
  const int64_t rows = std::min<int64_t>(m, int64_t{map.rows} - map_row);
  const int64_t columns = std::min<int64_t>(n, int64_t{map.columns} - map_column);
  for (int64_t u = 0; u < rows; ++u) {
    for (int64_t l = 0; l < columns; ++l) {
      const uint8_t number = map.At(map_column + l, map_row + u);
      if (number != 0) PlaceTile(arcade, c0 + l, r0 + u, number, true);
    }
  }
}

// Numbers draw the loaded map; anything else names files to load.
void TileMapCommand(Interpreter& line) {
  const std::string first = line.Value(1);
  if ((!first.empty() && !ReadInt(first)) || IsPictureName(line.Value(2))) return LoadTileMap(line);
  DrawTileMap(line);
}

}  // namespace

void RegisterArcadeTileCommands(CommandTable& table) {
  table.Add({"tile", "tile="}, Tile);
  table.Add({"tiles", "tiles="}, Tiles);
  table.Add({"tilemap", "tilemap="}, TileMapCommand);
}

}  // namespace velora
