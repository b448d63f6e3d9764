// The plot grid and what draws on it: cells plotted one by one, a row at a
// time from a pattern, or from the pixels of a picture; and scrolling a
// rectangle of the screen buffer.
#include "arcade/arcade_pieces.h"

#include <algorithm>
#include <cmath>

#include "arcade/arcade_piece_commands.h"
#include "platform/clock.h"
#include "platform/message_pump.h"
#include "platform/services.h"
#include "script/arguments.h"
#include "script/command_table.h"
#include "script/config_table.h"
#include "script/text.h"

namespace velora {

Sprite* ArcadePieces::FindSprite(const std::string& name) {
  const auto found = std::find_if(sprites.rbegin(), sprites.rend(),
                                  [&name](const Sprite& s) { return s.name == name; });
  return found == sprites.rend() ? nullptr : &*found;
}

Point ArcadePieces::CellCorner(int64_t column, int64_t row) const {
  return {ClampCoordinate(column * cell.width), ClampCoordinate(row * cell.height)};
}

Point AnimationStrip::FrameStart(int64_t k) const {
  if (vertical) return {0, ClampCoordinate(k * frame.height)};
  return {ClampCoordinate(k * frame.width), 0};
}

namespace {

// Cells are at least this size; beyond the upper bound a cell is larger than
// any screen, and its one-tile sheet would be a waste of memory.
constexpr int kMinCellSide = 4, kMaxCellSide = 1024;

// A cell of the grid on the screen buffer, enlarged by the zoom.
void FillCell(ArcadeWindow& arcade, int64_t column, int64_t row, Color colour) {
  const ArcadePieces& pieces = arcade.pieces;
  const Point corner = pieces.CellCorner(column, row);
  arcade.screen_buffer.FillRect(
      {arcade.Zoomed(corner.x), arcade.Zoomed(corner.y), arcade.Zoomed(pieces.cell.width),
       arcade.Zoomed(pieces.cell.height)},
      colour);
}

// A colour argument, or `missing` when there is none; one that is no
// colour ends the run.
Color ColourArg(const Interpreter& line, int i, Color missing) {
  const std::string colour = line.Value(i);
  return colour.empty() ? missing : HexToColor(colour);
}

void ClearPlot(Interpreter& line) {
  ArcadePieces& pieces = PiecesOf(line);
  pieces.grid.Clear();
  pieces.cursor = {};
}

void DefinePlot(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  ArcadePieces& pieces = arcade.pieces;
  pieces.cell = {std::clamp(NumberArg(line, 1, 5, kMinCellSide), kMinCellSide, kMaxCellSide),
                 std::clamp(NumberArg(line, 2, 4, kMinCellSide), kMinCellSide, kMaxCellSide)};
  pieces.grid.Clear();
  // Until a sheet is loaded, every tile is a cell of the background.
  pieces.tile_sheet.SetSize(pieces.cell.width, pieces.cell.height);
  pieces.tile_sheet.Fill(arcade.BackgroundColour());
  pieces.tile_sheet.transparent = true;
  pieces.tile_sheet.transparent_color = kColorKey;
}

template <bool kPlot>
void Plot(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const int column = NumberArg(line, 1, 0, 0), row = NumberArg(line, 2, 0, 0);
  const Color colour = ColourArg(line, 3, kPlot ? arcade.TextColour() : arcade.BackgroundColour());
  FillCell(arcade, column, row, colour);
  arcade.pieces.grid.Record(column, row, kPlot ? 255 : 0);
  arcade.pieces.cursor = {column, row};
}

// The whole grid is read and written by every command, whatever the cell
// size, so that no cell a plot recorded is out of a test's reach.
void IfPlot(Interpreter& line) {
  const PlotGrid& grid = PiecesOf(line).grid;
  const int column = NumberArg(line, 1, 0, 0), row = NumberArg(line, 2, 0, 0);
  const int value = NumberArg(line, 3, 0, 0);
  const bool holds =
      value >= 0 && value <= 255 && PlotGrid::Holds(column, row) && grid.At(column, row) == value;
  line.JumpIf(holds, line.args[4]);
}

void GetPlot(Interpreter& line) {
  const PlotGrid& grid = PiecesOf(line).grid;
  Registers& registers = line.game.registers;
  const int32_t target = line.Index(1);
  const int column = NumberArg(line, 2, 0, 0), row = NumberArg(line, 3, 0, 0);
  if (target < 0 || target >= registers.Count())
    return line.Note(" <--- registrador fora de faixa");
  if (PlotGrid::Holds(column, row)) registers.SetNumber(target, grid.At(column, row));
}

void SetPlot(Interpreter& line) {
  const int column = NumberArg(line, 1, 0, 0), row = NumberArg(line, 2, 0, 0);
  const int value = NumberArg(line, 3, 0, 0);
  if (value < 0 || value >= line.game.registers.Count()) return;
  PiecesOf(line).grid.Record(column, row, static_cast<uint8_t>(value));
}

void PutPlot(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const Point corner = arcade.pieces.CellCorner(NumberArg(line, 1, 0, 0), NumberArg(line, 2, 0, 0));
  const std::string picture = line.Value(3);
  if (!arcade.PictureExists(picture)) return line.Note(" <--- n\xE3o existe esta figura");
  arcade.LoadPicture(picture, arcade.staging);
  arcade.screen_buffer.StretchDrawKeyed(arcade.staging,
                                        {corner.x, corner.y, arcade.Zoomed(arcade.staging.Width()),
                                         arcade.Zoomed(arcade.staging.Height())});
}

void PlotCursor(Interpreter& line) {
  PiecesOf(line).cursor = {NumberArg(line, 1, 0, 0), NumberArg(line, 2, 0, 0)};
}

// "1" or "X" plots the cell, anything else leaves it; the cursor stays on
// its column and goes down a row, so lines of patterns draw a picture.
void LinePlot(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  ArcadePieces& pieces = arcade.pieces;
  const std::string pattern = line.Value(1);
  const Color colour = arcade.TextColour();
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '1' && pattern[i] != 'X') continue;
    const int64_t column = int64_t{pieces.cursor.x} + static_cast<int64_t>(i) + 1;
    FillCell(arcade, column, pieces.cursor.y, colour);
    pieces.grid.Record(column, pieces.cursor.y, 255);
  }
  pieces.cursor.y = ClampCoordinate(int64_t{pieces.cursor.y} + 1);
}

// A picture blown up onto the grid, a cell a pixel; "on" shows every cell as
// it comes, "ON" every row.
void ScanPlot(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const std::string picture = line.Value(1);
  const int column = NumberArg(line, 2, 0, 0), row = NumberArg(line, 3, 0, 0);
  const std::string animation = line.Value(4);
  const int delay = std::max(NumberArg(line, 5, 5, 5), 0);
  if (!arcade.PictureExists(picture)) return;
  // A copy: events run while the picture shows and may load another.
  Bitmap source;
  arcade.LoadPicture(picture, source);
  const Services& services = arcade.GetScreen().services;
  const auto show = [&](int wait) {
    arcade.Present();
    arcade.screen_image.Repaint();
    services.clock.Sleep(wait);
    services.pump().Pump();
  };
  for (int y = 0; y < source.Height() && !services.pump().QuitRequested(); ++y) {
    for (int x = 0; x < source.Width(); ++x) {
      FillCell(arcade, int64_t{column} + x, int64_t{row} + y, source.Pixel(x, y));
      if (animation == "on") show(delay);
    }
    if (animation == "ON") show(ClampCoordinate(int64_t{delay} * 10));
  }
}

// A rectangle of the screen buffer moved by a step, the strip it leaves
// filled with the background colour. A step of 0 is one line of text.
void Scroll(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const std::string direction = OrDefault(line.Value(1), "up");
  const Rect area{arcade.Zoomed(NumberArg(line, 2, 0, 0)), arcade.Zoomed(NumberArg(line, 3, 0, 0)),
                  arcade.Zoomed(NumberArg(line, 4, arcade.size.width, arcade.size.width)),
                  arcade.Zoomed(NumberArg(line, 5, arcade.size.height, arcade.size.height))};
  int step = NumberArg(line, 6, 0, 0);
  if (step == 0) {
    const int size = arcade.GetScreen().settings.text_style.size;
    step = ClampCoordinate(std::llround(size + size / 2.0 * arcade.zoom));
  }
  Bitmap& buffer = arcade.screen_buffer;
  buffer.brush = arcade.BackgroundColour();
  // A step backwards moves nothing: the direction says which way.
  if (step < 0) return;
  const int64_t right = area.Right() - step, bottom = area.Bottom() - step;
  Rect uncovered;
  if (direction == "up") {
    buffer.ShiftArea(area, 0, -step);
    uncovered = {area.left, ClampCoordinate(bottom), area.width, step};
  } else if (direction == "down") {
    buffer.ShiftArea(area, 0, step);
    uncovered = {area.left, area.top, area.width, step};
  } else if (direction == "left") {
    buffer.ShiftArea(area, -step, 0);
    uncovered = {ClampCoordinate(right), area.top, step, area.height};
  } else if (direction == "right") {
    buffer.ShiftArea(area, step, 0);
    uncovered = {area.left, area.top, step, area.height};
  }
  buffer.FillRect(uncovered.Intersected(area), buffer.brush);
}

}  // namespace

void RegisterArcadePieceCommands(CommandTable& table) {
  table.Add({"clearplot", "clearplots"}, ClearPlot);
  table.Add({"defplot", "defplot="}, DefinePlot);
  table.Add({"plot", "plot="}, Plot<true>);
  table.Add({"unplot", "unplot="}, Plot<false>);
  table.Add({"ifplot", "ifplot="}, IfPlot);
  table.Name({"ifplot", "ifplot="}, 4, ArgumentKind::kLabel);
  table.Add({"getplot", "getplot=", "gettile", "gettile="}, GetPlot);
  table.Add({"setplot", "setplot="}, SetPlot);
  table.Add({"putplot", "putplot="}, PutPlot);
  table.Add({"plotxy", "plotxy="}, PlotCursor);
  table.Add({"lineplot", "plotline"}, LinePlot);
  table.Add({"scanplot"}, ScanPlot);
  table.Add({"scroll"}, Scroll);
  RegisterArcadeTileCommands(table);
  RegisterArcadeSpriteCommands(table);
}

}  // namespace velora
