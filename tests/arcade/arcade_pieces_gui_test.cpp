// The arcade's pieces driven by mini-game scripts: the plot grid, tiles and
// tile maps, sprites and their collisions, the animation strip, the
// background and scrolling, and input that must not hurt.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "arcade/arcade_window.h"
#include "platform/files.h"
#include "support/arcade_fixture.h"

namespace velora::testing {
namespace {

// Colours as the game holds them: 0xBBGGRR.
constexpr Color kBlack = 0x000000, kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000,
                kYellow = 0x00FFFF;

// Fixture helpers for mini-game tests: pictures and text files are written into the game folder,
// each run starts on a black buffer and a clear grid, and results are read back as buffer pixels
// or plot grid values.
class Pieces : public ArcadeTest {
 protected:
  // A picture in the game folder, its pixels from `colour`.
  void WritePicture(const std::string& name, int width, int height,
                    const std::function<Color(int, int)>& colour) {
    // The picture is built pixel by pixel from the callback and saved as a BMP, so tests describe
    // it with a formula.
    Bitmap picture(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) picture.SetPixel(x, y, colour(x, y));
    picture.SaveBmp(dir / name);
  }
  void WriteText(const std::string& name, const std::string& text) {
    WriteWholeFile(dir / name, text);
  }
  // Runs the mini-game after a black buffer and a clear grid.
  void RunOnBlack(const std::string& text) {
    // Clearing first matters inside loops: each case must not see the cells or pixels of the one
    // before. The assertion returns only from this helper.
    RunArcade("clearbuf 000000\nclearplot\n" + text);
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  // Whether every pixel of the rectangle has `colour`.
  bool Filled(const Rect& r, Color colour) {
    // Right and Bottom are one past the rectangle, so an empty rectangle counts as filled.
    for (int y = r.top; y < r.Bottom(); ++y)
      for (int x = r.left; x < r.Right(); ++x)
        if (BufferAt(x, y) != colour) return false;
    return true;
  }
  const PlotGrid& Grid() { return arcade().pieces.grid; }
};

TEST_F(Pieces, DefplotKeepsCellsBetweenItsBounds) {
  // An empty argument gives 5 by 4; values too small or unreadable become 4; large ones stop at
  // 1024; a lone width keeps a height of 4.
  const struct {
    const char* args;
    Size cell;
  } kCases[] = {
      {"", {5, 4}},    {"2,2", {4, 4}},   {"16,12", {16, 12}},
      {"x,y", {4, 4}}, {"-5,-7", {4, 4}}, {"100000,100000", {1024, 1024}},
      {"8", {8, 4}},
  };
  for (const auto& c : kCases) {
    RunOnBlack(std::string("defplot ") + c.args);
    EXPECT_EQ(arcade().pieces.cell, c.cell) << c.args;
  }
}

TEST_F(Pieces, PlotFillsItsCellAndRecordsIt) {
  // Scripts write colours as RRGGBB, so FF0000 arrives as kRed in 0xBBGGRR. With 16 px cells, cell
  // 3,2 covers x 48 to 63 and y 32 to 47. unplot paints the cell green but records 0, and the
  // cursor is left on the last cell touched.
  RunOnBlack("defplot 16,16\nplot 3,2,FF0000\ngetplot 1,3,2\nunplot 5,5,00FF00\ngetplot 2,5,5");
  EXPECT_TRUE(Filled({48, 32, 16, 16}, kRed));
  // One pixel past each edge of the cell stays black.
  for (const auto& [x, y] : {std::pair{47, 32}, {64, 32}, {48, 31}, {48, 48}})
    EXPECT_EQ(BufferAt(x, y), kBlack) << x << "," << y;
  EXPECT_TRUE(Filled({80, 80, 16, 16}, kGreen));
  EXPECT_EQ(R(1), "255");
  EXPECT_EQ(R(2), "0");
  EXPECT_EQ(arcade().pieces.cursor, (Point{5, 5}));
}

TEST_F(Pieces, TheWholeGridIsReadAndWritten) {
  const struct {
    const char* script;
    const char* r1;
  } kCases[] = {
      {"plot 189,104\ngetplot 1,189,104", "255"},
      {"setplot 189,104,7\ngetplot 1,189,104", "7"},
      {"setplot 3,3,15\nunplot 3,3\ngetplot 1,3,3", "0"},
      {"plot 4,4\nclearplot\ngetplot 1,4,4", "0"},
      {"plot 7,8\nifplot 7,8,255,sim", "sim"},
      {"ifplot 7,8,0,sim", "sim"},
      {"plot 7,8\nifplot 7,8,0,sim", "-"},
      {"setplot 1,1,0\nifplot 1,1,256,sim", "-"},
      {"plot 189,104\nifplot 189,104,255,sim", "sim"},
      // Off the grid: drawn, never recorded or read.
      {"plot 190,0\nifplot 190,0,255,sim", "-"},
      {"setplot 190,0,9\ngetplot 1,190,0", "-"},
      // Values from 0 to below the register count, a byte each.
      {"setplot 2,2,-1\ngetplot 1,2,2", "0"},
      {"setplot 2,2,100000\ngetplot 1,2,2", "0"},
  };
  for (const auto& c : kCases) {
    // R1 starts as -, and fim stops the run before :sim, so sim appears only through a jump;
    // otherwise R1 holds what getplot stored.
    RunOnBlack(std::string("reg= 1,-\n") + c.script + "\nfim\n:sim\nreg= 1,sim");
    EXPECT_EQ(R(1), c.r1) << c.script;
  }
}

TEST_F(Pieces, LinePlotDrawsARowFromTheCursorAndMovesDown) {
  // As the asserts bear out, the row starts one column right of the cursor: in X1.X the X and 1
  // cells plot and the dot leaves its cell empty, giving columns 11, 12 and 14. Each lineplot
  // moves the cursor down a row, ending at 10,7. Cells here are 5 px.
  RunOnBlack("cortxt= FFFFFF\nplotxy 10,5\nlineplot X1.X\nlineplot 1");
  for (int column = 10; column <= 15; ++column) {
    const bool plotted = column == 11 || column == 12 || column == 14;
    EXPECT_EQ(Grid().At(column, 5), plotted ? 255 : 0) << column;
    EXPECT_EQ(Filled({column * 5, 25, 5, 5}, kWhite), plotted) << column;
  }
  EXPECT_EQ(Grid().At(11, 6), 255);
  EXPECT_EQ(arcade().pieces.cursor, (Point{10, 7}));
}

TEST_F(Pieces, ScanPlotBlowsAPictureUpACellAPixel) {
  WritePicture("p.bmp", 3, 2, [](int x, int y) { return x == 1 && y == 1 ? kRed : kBlue; });
  // Each pixel of the 3 by 2 picture becomes a 5 px cell from cell 10,4: the picture spans 15 by
  // 10 px from 50,20, and its red pixel 1,1 lands at 55,25.
  RunOnBlack("scanplot p.bmp,10,4");
  EXPECT_TRUE(Filled({50, 20, 15, 5}, kBlue));
  EXPECT_TRUE(Filled({55, 25, 5, 5}, kRed));
  EXPECT_EQ(BufferAt(65, 20), kBlack);
  EXPECT_EQ(BufferAt(50, 30), kBlack);
}

class TilePieces : public Pieces {
 protected:
  // Tiles of 8 x 8: 0 red, 1 green, 2 blue, 3 yellow with a magenta corner.
  TilePieces() {
    // Tile n is the n-th 8 px slice of the 32 px sheet; only tile 3 carries the 2 by 2 colour key
    // in its top-left corner.
    WritePicture("tiles.bmp", 32, 8, [](int x, int y) {
      if (x >= 24 && x < 26 && y < 2) return kColorKey;
      return std::array{kRed, kGreen, kBlue, kYellow}[x / 8];
    });
  }
  Rect Cell(int column, int row) { return {column * 8, row * 8, 8, 8}; }
  // A cell without the corner where tile 3 is see-through.
  Rect Inner(int column, int row) { return {column * 8 + 2, row * 8 + 2, 6, 6}; }
};

TEST_F(TilePieces, AMapFileDrawsItsTilesAndLeavesNoughtsEmpty) {
  // Two digits per cell give rows 1,2 and 3,0; the trailing tilemap with no arguments draws the
  // loaded map.
  WriteText("mapa.tlm", "0102\r\n0300\r\n");
  RunOnBlack("defplot 8,8\ntilemap mapa.tlm,tiles.bmp\ntilemap");
  EXPECT_TRUE(Filled(Cell(0, 0), kGreen));
  EXPECT_TRUE(Filled(Cell(1, 0), kBlue));
  EXPECT_TRUE(Filled({2, 8, 6, 8}, kYellow));
  EXPECT_TRUE(Filled({0, 8, 2, 2}, kBlack)) << "the tile's magenta is see-through";
  EXPECT_TRUE(Filled(Cell(1, 1), kBlack));
  EXPECT_EQ(Grid().At(0, 0), 1);
  EXPECT_EQ(Grid().At(1, 0), 2);
  EXPECT_EQ(Grid().At(0, 1), 3);
  EXPECT_EQ(Grid().At(1, 1), 0);
}

TEST_F(TilePieces, MapPlacementTakesOriginSizeAndOffsets) {
  WriteText("mapa.tlm", "010203\r\n030201\r\n");
  // As the cases bear out, the four numbers after the origin are width and height in cells, then
  // the starting row, then the starting column. In 2,3,1,1,1,0, row 1 column 0 of the map is 3, so
  // one yellow tile lands at cell 2,3. Negative offsets act as 0, and a starting row past the map
  // draws nothing.
  const struct {
    const char* args;
    std::vector<std::pair<Rect, Color>> cells;
  } kCases[] = {
      {"2,3,1,1,1,0", {{Inner(2, 3), kYellow}, {Cell(3, 3), kBlack}, {Cell(2, 4), kBlack}}},
      {"0,0,2,1,0,1", {{Cell(0, 0), kBlue}, {Inner(1, 0), kYellow}, {Cell(2, 0), kBlack}}},
      {"0,0,9,9,1,2", {{Cell(0, 0), kGreen}, {Cell(1, 0), kBlack}, {Cell(0, 1), kBlack}}},
      {"0,0,9,9,-4,-4", {{Inner(2, 0), kYellow}, {Cell(2, 1), kGreen}}},
      {"0,0,9,9,5,0", {{Cell(0, 0), kBlack}}},
  };
  for (const auto& c : kCases) {
    RunOnBlack(std::string("defplot 8,8\ntilemap mapa.tlm,tiles.bmp\ntilemap ") + c.args);
    for (const auto& [cell, colour] : c.cells)
      EXPECT_TRUE(Filled(cell, colour)) << c.args << " at " << cell.left << "," << cell.top;
  }
}

TEST_F(TilePieces, TilesDrawKeyedOneByOneAndOpaqueFromLists) {
  // tile honours the colour key, so pixel 8,8 keeps the black below; tiles copies the sheet as it
  // is, so the key colour reaches pixel 40,32, the corner of cell 5,4.
  RunOnBlack("defplot 8,8\ntilemap ,tiles.bmp\ntile 1,1,3\ntiles 4,4,2,1|0|3|0|1|1");
  EXPECT_EQ(BufferAt(8, 8), kBlack) << "\"tile\" leaves magenta out";
  EXPECT_EQ(BufferAt(10, 10), kYellow);
  EXPECT_TRUE(Filled(Cell(4, 4), kBlue));
  EXPECT_EQ(BufferAt(40, 32), kColorKey) << "\"tiles\" copies magenta too";
  EXPECT_TRUE(Filled(Cell(4, 5), kGreen));
  EXPECT_EQ(Grid().At(1, 1), 3);
  EXPECT_EQ(Grid().At(5, 4), 3);
  EXPECT_EQ(Grid().At(4, 5), 1);
}

TEST_F(TilePieces, TilesOffTheSheetDrawNothingAndAreRecorded) {
  // Numbers off the sheet draw nothing but are stored as one byte: -1 becomes 255, and 260 becomes
  // 4.
  RunOnBlack("defplot 8,8\ntilemap ,tiles.bmp\ntile 0,0,4\ntile 1,0,-1\ntile 2,0,260");
  EXPECT_TRUE(Filled({0, 0, 24, 8}, kBlack));
  EXPECT_EQ(Grid().At(0, 0), 4);
  EXPECT_EQ(Grid().At(1, 0), 255);
  EXPECT_EQ(Grid().At(2, 0), 4);
}

TEST_F(TilePieces, DefplotMakesEveryTileACellOfTheBackground) {
  // With no sheet loaded, tile 0 fills its cell with the background colour, 0000FF written RRGGBB,
  // which is kBlue; tile 1 leaves it black.
  RunOnBlack("corfnd= 0000FF\ndefplot 8,8\ntile 1,1,0\ntile 2,2,1");
  EXPECT_TRUE(Filled(Cell(1, 1), kBlue));
  EXPECT_TRUE(Filled(Cell(2, 2), kBlack));
}

TEST_F(TilePieces, AFaultyMapRaisesWithTheCellsReadBeforeIt) {
  const struct {
    const char* text;
    // A short row, a lone digit, a non-digit or a space stops the read; the cells read before the
    // fault are kept.
    std::vector<std::vector<uint8_t>> cells;
  } kCases[] = {
      {"0102\r\n03\r\n", {{1, 2}, {3}}},
      {"0102\r\n0\r\n", {{1, 2}, {}}},
      {"01G2\r\n0300\r\n", {{1}}},
      {"0 02\r\n", {{}}},
  };
  for (const auto& c : kCases) {
    WriteText("mapa.tlm", c.text);
    errors.clear();
    // No RunOnBlack here, since it would assert that no error was raised.
    RunArcade("tilemap mapa.tlm,tiles.bmp\nreg= 1,depois");
    EXPECT_EQ(errors.size(), 1u) << c.text;
    // The faulty map ends the run before its last line.
    EXPECT_NE(R(1), "depois") << c.text;
    EXPECT_EQ(arcade().pieces.map.cells, c.cells) << c.text;
  }
}

TEST_F(TilePieces, AMissingMapLoadsNothing) {
  WriteText("mapa.tlm", "01\r\n");
  // The missing nada.tlm leaves the map read from mapa.tlm in place.
  RunOnBlack("defplot 8,8\ntilemap mapa.tlm\ntilemap nada.tlm,tiles.bmp\ntilemap");
  EXPECT_EQ(arcade().pieces.map.cells, (std::vector<std::vector<uint8_t>>{{1}}));
  EXPECT_TRUE(Filled(Cell(0, 0), kBlack)) << "the one-tile sheet has no tile 1";
}

class SpritePieces : public Pieces {
 protected:
  // Two frames of 10 x 10, red then blue, each with a magenta top-left pixel.
  SpritePieces() {
    // Frame 0 is red and frame 1 blue; each has a key-coloured pixel at its top-left.
    WritePicture("nave.bmp", 20, 10, [](int x, int y) {
      if (x % 10 == 0 && y == 0) return kColorKey;
      return x < 10 ? kRed : kBlue;
    });
  }
};

TEST_F(SpritePieces, ASpriteMovesUntilItTouchesAnother) {
  // b sits at x 30; a steps right one pixel per loop from x 0 until collsprite jumps, with 100 as
  // a limit against an endless loop. At x 20, a spans 20 to 29 and its box meets b's at 30.
  RunOnBlack(
      "loadsprite a,nave.bmp,2\nloadsprite b,nave.bmp,2\nsprite b,30,0\nreg= 1,0\n:passo\n"
      "sprite a,#1,0\ncollsprite a,b,bateu\nreg+ 1,1\nifreg> 1,100,bateu\ngoto passo\n:bateu");
  EXPECT_EQ(R(1), "20") << "boxes that share an edge collide";
}

TEST_F(SpritePieces, ScaleEnlargesTheFrameAndTheBox) {
  const struct {
    const char* scale;
    int side;
    const char* hit;
  } kCases[] = {{"1", 10, "-"}, {"2", 20, "sim"}, {"1.5", 15, "-"}, {"0.5", 5, "-"}};
  for (const auto& c : kCases) {
    RunOnBlack(std::string("reg= 1,-\nloadsprite a,nave.bmp,2\nloadsprite b,nave.bmp,2\n") +
               "sprite b,60,15\nsprite a,40,0,0," + c.scale +
               "\ncollsprite a,b,sim\nfim\n:sim\nreg= 1,sim");
    EXPECT_EQ(R(1), c.hit) << c.scale;
    // Clear of the enlarged magenta corner.
    const int half = c.side / 2;
    // The square starts just inside the enlarged key corner and reaches the box's edge; the next
    // two checks look one pixel past the scaled right and bottom edges.
    EXPECT_TRUE(Filled({40 + half - 1, half - 1, half, half}, kRed)) << c.scale;
    EXPECT_EQ(BufferAt(40 + c.side, c.side / 2), kBlack) << c.scale;
    EXPECT_EQ(BufferAt(40 + c.side / 2, c.side), kBlack) << c.scale;
  }
}

TEST_F(SpritePieces, TheDelayIsHowManyDrawsAFrameLasts) {
  const struct {
    const char* delay;
    const char* frames;  // r for red, b for blue, at each of eight draws
  } kCases[] = {{"3", "rrrbbbrr"}, {"1", "rbrbrbrb"}, {"0", "rbrbrbrb"},
                {"", "rbrbrbrb"},  {"x", "rbrbrbrb"}, {"2", "rrbbrrbb"}};
  for (const auto& c : kCases) {
    // The delay is the eighth argument, after the empty ones.
    std::string script = std::string("loadsprite a,nave.bmp,2,,,,,") + c.delay;
    for (int i = 0; i < 8; ++i) script += "\nsprite a," + std::to_string(i * 10) + ",0";
    RunOnBlack(script);
    std::string seen;
    for (int i = 0; i < 8; ++i) {
      const Color colour = BufferAt(i * 10 + 5, 5);
      seen += colour == kRed ? 'r' : colour == kBlue ? 'b' : '?';
    }
    EXPECT_EQ(seen, c.frames) << "delay " << c.delay;
  }
}

TEST_F(SpritePieces, TheBoxCornerPlacesTheSpriteUntilItIsMoved) {
  // sprite with no position draws at the corner given to loadsprite, 30,20, where the key pixel
  // leaves black. b, loaded with one frame, draws the whole 20 px strip.
  RunOnBlack("loadsprite a,nave.bmp,2,30,20\nsprite a\nloadsprite b,nave.bmp,1\nsprite b,0,50");
  EXPECT_EQ(BufferAt(30, 20), kBlack) << "the magenta pixel";
  EXPECT_TRUE(Filled({31, 21, 9, 9}, kRed));
  EXPECT_TRUE(Filled({1, 51, 9, 9}, kRed) && Filled({11, 51, 9, 9}, kBlue))
      << "one frame as wide as the strip";
}

TEST_F(SpritePieces, MissingSpritesNeitherDrawNorCollide) {
  // Missing names neither draw nor make collsprite jump, whichever side they are on, and the run
  // goes on.
  RunOnBlack(
      "reg= 1,-\nsprite nada,0,0\nloadsprite a,nave.bmp,2\nsprite a,0,0\n"
      "collsprite a,nada,sim\ncollsprite nada,a,sim\nfim\n:sim\nreg= 1,sim");
  EXPECT_EQ(R(1), "-");
  EXPECT_TRUE(Filled({1, 1, 9, 9}, kRed));
}

class StripPieces : public Pieces {
 protected:
  // Frames of 10 x 10: 0 magenta on its left half and red on its right,
  // 1 blue. Side by side in "tiro.bmp", stacked in "tirov.bmp".
  StripPieces() {
    // Frame 0 is key-coloured on its left half and red on its right; frame 1 is blue. The
    // horizontal and vertical files lay out the same frames.
    const auto frame = [](int k, int x) { return k == 1 ? kBlue : x < 5 ? kColorKey : kRed; };
    WritePicture("tiro.bmp", 20, 10, [&](int x, int) { return frame(x / 10, x % 10); });
    WritePicture("tirov.bmp", 10, 20, [&](int x, int y) { return frame(y / 10, x); });
  }
};

TEST_F(StripPieces, BateuJumpsOnAnythingButMagenta) {
  const struct {
    const char* strip;
    const char* test;
    const char* r1;
  } kCases[] = {
      {"tiro.bmp,2", "102,105,0,100,100", "-"},
      {"tiro.bmp,2", "107,105,0,100,100", "sim"},
      {"tiro.bmp,2", "102,105,1,100,100", "sim"},
      {"tirov.bmp,2,v", "102,105,0,100,100", "-"},
      {"tirov.bmp,2,V", "102,105,1,100,100", "sim"},
      {"tirov.bmp,2,vertical", "107,105,0,100,100", "sim"},
      // Off the strip there is no colour, and no colour is not magenta.
      {"tiro.bmp,2", "50,105,0,100,100", "sim"},
      {"tiro.bmp,2", "2147483647,-2147483648,2147483647,-2147483648,2147483647", "sim"},
  };
  for (const auto& c : kCases) {
    RunOnBlack(std::string("reg= 1,-\nframe ") + c.strip + "\nbateu? " + c.test +
               ",sim\nbateu? 107,105,0,100,100\nfim\n:sim\nreg= 1,sim");
    EXPECT_EQ(R(1), c.r1) << c.strip << " " << c.test;
  }
}

TEST_F(StripPieces, FramesDrawKeyedWhereAndAsLargeAsAsked) {
  // Frames count from 0: frame 0's keyed half leaves black, frame 1 at 40,0 stretches to 20 by 10,
  // and frame 2 of 2 draws nothing.
  RunOnBlack("frame tiro.bmp,2\nframe 0,0,0\nframe 1,20,0\nframe 1,40,0,20,10\nframe 2,0,20");
  EXPECT_TRUE(Filled({0, 0, 5, 10}, kBlack));
  EXPECT_TRUE(Filled({5, 0, 5, 10}, kRed));
  EXPECT_TRUE(Filled({20, 0, 10, 10}, kBlue));
  EXPECT_EQ(BufferAt(30, 0), kBlack);
  EXPECT_TRUE(Filled({40, 0, 20, 10}, kBlue));
  EXPECT_TRUE(Filled({0, 20, 30, 10}, kBlack)) << "frame 2 of 2 does not exist";
}

TEST_F(StripPieces, APictureIsReadOnlyWhenItsNameChanges) {
  RunOnBlack("frame tiro.bmp,2\nframe 1,0,0");
  WritePicture("tiro.bmp", 20, 10, [](int, int) { return kGreen; });
  // The same name keeps the cached blue frame after the file turns green; loading tirov.bmp and
  // then tiro.bmp again reads the new file.
  RunOnBlack("frame tiro.bmp,2\nframe 1,0,0\nframe tirov.bmp,2,v\nframe tiro.bmp,2\nframe 1,20,0");
  EXPECT_TRUE(Filled({0, 0, 10, 10}, kBlue));
  EXPECT_TRUE(Filled({20, 0, 10, 10}, kGreen));
}

class BufferPieces : public Pieces {
 protected:
  // Every pixel of "pat.bmp" (the window's size) tells where it came from.
  static Color Pattern(int x, int y) { return static_cast<Color>((x & 0xFF) | (y & 0xFF) << 8); }
  BufferPieces() { WritePicture("pat.bmp", 760, 420, Pattern); }
};

TEST_F(BufferPieces, FundoShowsTheSourceWindowThatMoves) {
  for (int source_x : {0, 5, 6}) {
    // A 30 by 40 window of the source, from source_x,7, is drawn at 10,20: pixel 39,59 comes from
    // source_x+29,46, and one past either edge stays black.
    RunOnBlack("fundo pat.bmp,10,20,30,40," + std::to_string(source_x) + ",7");
    EXPECT_EQ(BufferAt(10, 20), Pattern(source_x, 7)) << source_x;
    EXPECT_EQ(BufferAt(39, 59), Pattern(source_x + 29, 46)) << source_x;
    EXPECT_EQ(BufferAt(40, 20), kBlack) << source_x;
    EXPECT_EQ(BufferAt(10, 60), kBlack) << source_x;
  }
  // Without arguments, per the asserts, a 100 by 100 area from the origin is copied.
  RunOnBlack("fundo pat.bmp");
  EXPECT_EQ(BufferAt(99, 99), Pattern(99, 99));
  EXPECT_EQ(BufferAt(100, 0), kBlack);
}

TEST_F(BufferPieces, ScrollMovesARectangleAndFillsWhatItLeaves) {
  const struct {
    const char* args;
    int dx, dy;
  } kCases[] = {
      {"up,10,10,40,30,5", 0, -5},    {"down,10,10,40,30,5", 0, 5},
      {"left,10,10,40,30,5", -5, 0},  {"right,10,10,40,30,5", 5, 0},
      {"up,10,10,40,30", 0, -15},     {"sideways,10,10,40,30,5", 0, 0},
      {"down,10,10,40,30,99", 0, 99},
  };
  const Rect area{10, 10, 40, 30};
  for (const auto& c : kCases) {
    // The pattern becomes the buffer; corfnd 00FF00 is what fills the pixels the scroll leaves
    // behind.
    RunOnBlack(std::string("buffer pat.bmp\ncorfnd= 00FF00\nfntsize= 10\nscroll ") + c.args);
    const auto in_area = [&area](int x, int y) {
      return x >= area.left && x < area.Right() && y >= area.top && y < area.Bottom();
    };
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 60; ++x) {
        // Inside the area each pixel comes from dx,dy back if that point is also inside, else
        // green; outside, the pattern is untouched. For up by 5, pixel 20,10 takes 20,15, and the
        // bottom 5 rows turn green. A missing step moved 15 here, an unknown direction none, and a
        // step of 99 clears the whole area.
        const int from_x = x - c.dx, from_y = y - c.dy;
        const Color expected = !in_area(x, y)            ? Pattern(x, y)
                               : in_area(from_x, from_y) ? Pattern(from_x, from_y)
                                                         : kGreen;
        ASSERT_EQ(BufferAt(x, y), expected) << c.args << " at " << x << "," << y;
      }
    }
  }
}

// Whatever a script gives, the pieces neither crash nor hang nor end the run.
TEST_F(SpritePieces, NonsenseArgumentsDoNoHarm) {
  WriteText("mapa.tlm", "0102\r\n0304\r\n");
  const char* kScripts[] = {
      "defplot 100000,100000\nplot 5,5\ntile 3,3,7\ntilemap\nlineplot XXXX",
      "defplot -5,-5\nplot -2147483648,2147483647\nunplot 2147483647,-2147483648",
      "tile -1,-1,-2147483648\ntile 2147483647,2147483647,2147483647",
      "tiles 0,0,0,1|2\ntiles -9,-9,-9,|||x|y|z|2147483647|2147483647|2147483647",
      "tilemap mapa.tlm\ntilemap 0,0,2147483647,2147483647,2147483647,2147483647",
      "tilemap mapa.tlm\ntilemap -2147483648,-2147483648,2147483647,2147483647,-5,-5",
      "loadsprite a,nave.bmp,0\nsprite a,0,0,2147483647,1e308\nsprite a,0,0,-5,nan",
      "loadsprite a,nave.bmp,-3,,,,,-2147483648\nsprite a\nsprite a\nsprite a,1,1,1,-2",
      "loadsprite a,nave.bmp,1000000\nsprite a,-2147483648,2147483647,-2147483648,inf",
      "loadsprite a,nave.bmp\nsprite a,2147483647,2147483647,0,1e9\ncollsprite a,a,x",
      "loadsprite\nloadsprite ,,\nsprite spt1\ncollsprite spt1,spt2,x",
      "frame 99\nframe -1\nframe nave.bmp,0,q\nframe 0,0,0,-5,-5\nframe 1,0,0,2147483647,9",
      "frame nada.bmp,2\nbateu? 0,0,0,0,0,x\nframe nave.bmp,-2147483648\nframe 0",
      "fundo nave.bmp,0,0,2147483647,2147483647,-2147483648,2147483647\nfundo nada.bmp",
      "fundo nave.bmp,-2147483648,-2147483648,-5,-5,2147483647,-2147483648\nfundo x",
      "scroll up,-100,-100,100000,100000,2147483647\nscroll left,0,0,5,5,-3",
      "scroll right,2147483647,2147483647,2147483647,2147483647,2147483647\nscroll down",
      "setplot 0,0,-1\ngetplot -1,0,0\ngetplot 2147483647,0,0\nifplot 0,0,-1,x",
      "scanplot nada.bmp\nscanplot nave.bmp,2147483647,2147483647\nscanplot",
      "putplot 2147483647,0,nave.bmp\nputplot 0,0,nada.bmp\nplotxy 2147483647,2147483647"
      "\nlineplot 1X",
  };
  for (const char* script : kScripts) {
    // R1 becomes ok only if the run reaches the script's last line.
    RunArcade(std::string("reg= 1,-\n") + script + "\nreg= 1,ok");
    EXPECT_EQ(R(1), "ok") << script;
  }
  // Errors pile up across the loop, so one check after it covers every script.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
}  // namespace velora::testing
