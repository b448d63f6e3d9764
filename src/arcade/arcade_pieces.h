#pragma once
// What mini-games are drawn from besides plain pictures: the plot grid, the
// tile sheet and tile map, sprites, the animation strip and the background.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace velora {

class CommandTable;

// A byte a cell that games keep walls, dots and tile numbers in. Cells
// outside it are drawn by the commands but never recorded.
class PlotGrid {
 public:
  static constexpr int kColumns = 190, kRows = 105;
  static constexpr bool Holds(int64_t column, int64_t row) {
    return column >= 0 && column < kColumns && row >= 0 && row < kRows;
  }
  // 0 outside the grid.
  uint8_t At(int64_t column, int64_t row) const {
    return Holds(column, row) ? cells_[Index(column, row)] : 0;
  }
  void Record(int64_t column, int64_t row, uint8_t value) {
    if (Holds(column, row)) cells_[Index(column, row)] = value;
  }
  void Clear() { cells_.fill(0); }

 private:
  // Column after column: cell (c, r) is byte c x 105 + r.
  static constexpr size_t Index(int64_t column, int64_t row) {
    return static_cast<size_t>(column * kRows + row);
  }
  std::array<uint8_t, size_t{kColumns} * kRows> cells_{};
};

// A tile-map file read: tile numbers row by row, 0 for none. A file cut
// short keeps the rows and cells read before the fault.
struct TileMap {
  int columns = 0, rows = 0;
  std::vector<std::vector<uint8_t>> cells;
  uint8_t At(int64_t column, int64_t row) const {
    if (row < 0 || row >= static_cast<int64_t>(cells.size())) return 0;
    const std::vector<uint8_t>& line = cells[static_cast<size_t>(row)];
    return column >= 0 && column < static_cast<int64_t>(line.size())
               ? line[static_cast<size_t>(column)]
               : 0;
  }
};

// A strip of frames side by side, drawn where the game says, that animates
// as it is drawn.
struct Sprite {
  std::string name;
  Bitmap strip;
  int x = 0, y = 0;
  int frame_height = 0, strip_width = 0;
  int frames = 1, frame = 0;  // never fewer than one frame
  Rect box;                   // for collisions, in unscaled sprite pixels
  double scale = 1.0;
  int delay = 0, countdown = 0;  // draws a frame lasts
  int FrameWidth() const { return strip_width / frames; }
};

// Frames of one picture for pixel-exact hit tests, loaded once per name.
struct AnimationStrip {
  std::string name;
  Bitmap picture;
  int count = 0;  // none until a picture is loaded
  bool vertical = false;
  Size frame;
  // Where frame k starts in the picture.
  Point FrameStart(int64_t k) const;
};

struct ArcadePieces {
  static constexpr Size kStartCell{5, 5};
  PlotGrid grid;
  Size cell = kStartCell;  // also the tile size
  Point cursor;            // column and row of the last plot
  Bitmap tile_sheet;       // tile i is the cell at (i x cell width, 0)
  TileMap map;
  std::vector<Sprite> sprites;
  AnimationStrip strip;
  std::string background_name;
  Bitmap background;

  // The last sprite of that name, or none.
  Sprite* FindSprite(const std::string& name);
  // The top-left of cell (column, row) in game pixels.
  Point CellCorner(int64_t column, int64_t row) const;
};

// The arcade's commands on its pieces.
void RegisterArcadePieceCommands(CommandTable& table);

}  // namespace velora
