// The drawing commands. Each draws on the canvas of the current page (the
// scene's backing bitmap in the scene mode) and does nothing on a page
// without one; what it draws shows when the page is presented.
#include "view/canvas_commands.h"

#include <cstdio>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/pointer_position.h"
#include "platform/services.h"
#include "script/command_table.h"
#include "script/config_table.h"
#include "script/game_file_reader.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/screen.h"

namespace velora {
namespace {

// A number argument: `missing` when empty, `fallback` when no whole number.
int NumberArg(Interpreter& line, int i, int missing, int fallback) {
  const std::string value = line.Value(i);
  return value.empty() ? missing : ReadIntOr(value, fallback);
}

// A colour argument; an empty one is `missing` (a colour string). Not
// hexadecimal digits: the conversion's error ends the run.
Color ColourArg(Interpreter& line, int i, const std::string& missing) {
  return HexToColor(OrDefault(line.Value(i), missing));
}

int Clamped(int64_t value) {
  return ClampCoordinate(value);
}

// The cell (column, row) of the plot grid filled with `colour`.
void FillCell(Screen& screen, Bitmap& canvas, int column, int row, Color colour) {
  canvas.FillRect({Clamped(int64_t{column} * screen.settings.plot_width),
                   Clamped(int64_t{row} * screen.settings.plot_height), screen.settings.plot_width,
                   screen.settings.plot_height},
                  colour);
}

void DefinePlot(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  screen.settings.plot_width = Clamped(NumberArg(line, 1, 5, 5));
  screen.settings.plot_height = Clamped(NumberArg(line, 2, 5, 5));
}

template <bool kPlot>
void Plot(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  Bitmap* canvas = screen.page().Canvas();
  const Color colour = ColourArg(
      line, 3, kPlot ? screen.settings.text_style.text : screen.settings.text_style.background);
  if (canvas) FillCell(screen, *canvas, NumberArg(line, 1, 0, 5), NumberArg(line, 2, 0, 5), colour);
}

void DefinePixel(Interpreter& line) {
  ScreenOf(line).settings.pixel_size = Clamped(NumberArg(line, 1, 5, 1));
}

// A square of pixel size by pixel size pixels with its top-left at (x, y).
void Pixel(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  Bitmap* canvas = screen.page().Canvas();
  const Color colour = ColourArg(line, 3, screen.settings.text_style.text);
  if (canvas)
    canvas->FillRect({NumberArg(line, 1, 0, 0), NumberArg(line, 2, 0, 0),
                      screen.settings.pixel_size, screen.settings.pixel_size},
                     colour);
}

void MoveTo(Interpreter& line) {
  if (Bitmap* canvas = ScreenOf(line).page().Canvas())
    canvas->MoveTo(NumberArg(line, 1, 0, 0), NumberArg(line, 2, 0, 0));
}

void LineTo(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  Bitmap* canvas = screen.page().Canvas();
  const Color colour = ColourArg(line, 3, screen.settings.text_style.text);
  if (!canvas) return;
  canvas->pen.width = screen.settings.pixel_size;
  canvas->LineTo(NumberArg(line, 1, 0, 0), NumberArg(line, 2, 0, 0), colour);
}

// The corners of "elipse", "rect" and "paint": (0, 0) and (50, 50) unless given.
struct Corners {
  int x1, y1, x2, y2;
};
Corners CornerArgs(Interpreter& line) {
  return {NumberArg(line, 1, 0, 0), NumberArg(line, 2, 0, 0), NumberArg(line, 3, 50, 50),
          NumberArg(line, 4, 50, 50)};
}

template <bool kEllipse>
void Outline(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  Bitmap* canvas = screen.page().Canvas();
  const Color colour = ColourArg(line, 5, screen.settings.text_style.text);
  if (!canvas) return;
  const Corners c = CornerArgs(line);
  canvas->pen.width = screen.settings.pixel_size;
  if (kEllipse) {
    canvas->DrawEllipse(c.x1, c.y1, c.x2, c.y2, colour, screen.settings.pixel_size);
  } else {
    canvas->brush = HexToColor(screen.settings.text_style.background);
    canvas->DrawRectangle(c.x1, c.y1, c.x2, c.y2, colour, screen.settings.pixel_size);
  }
}

void Paint(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  Bitmap* canvas = screen.page().Canvas();
  const Color colour = ColourArg(line, 5, screen.settings.text_style.text);
  if (!canvas) return;
  // Corners far out are held where their differences still fit.
  const Corners c = CornerArgs(line);
  const int x1 = Clamped(c.x1), y1 = Clamped(c.y1);
  canvas->FillRect({x1, y1, Clamped(c.x2) - x1, Clamped(c.y2) - y1}, colour);
}

// The picture blown up onto the plot grid of the scene, a cell a pixel;
// "on" shows every cell as it comes, "ON" every row.
void ScanPlot(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string picture = line.Value(1);
  if (picture.empty() || !GameFileExists(line.game.image_folder + picture)) return;
  screen.LoadPicture(picture, *screen.controls.staging);
  if (!screen.SceneShown()) return;
  const int column = NumberArg(line, 2, 0, 0), row = NumberArg(line, 3, 0, 0);
  const std::string animation = line.Value(4);
  const int delay = NumberArg(line, 5, 5, 5);
  const Bitmap& source = screen.controls.staging->Picture();
  auto show = [&](int wait) {
    screen.PresentScene();
    screen.controls.scene->Repaint();
    line.host.ScriptClock().Sleep(wait);
    screen.services.pump().Pump();
  };
  for (int y = 0; y < source.Height() && !screen.services.pump().QuitRequested(); ++y) {
    for (int x = 0; x < source.Width(); ++x) {
      FillCell(screen, screen.backings.scene, Clamped(int64_t{column} + x),
               Clamped(int64_t{row} + y), source.Pixel(x, y));
      if (animation == "on") show(delay);
    }
    if (animation == "ON") show(Clamped(int64_t{delay} * 10));
  }
}

// The pixel a "getpixel" source names; nothing when there is none to read.
const Bitmap* PixelSource(Screen& screen, Interpreter& line, const std::string& source) {
  if (source.empty()) return screen.SceneShown() ? &screen.backings.scene : nullptr;
  if (IsPictureName(source)) {
    if (!GameFileExists(line.game.image_folder + source)) return nullptr;
    screen.LoadPicture(source, *screen.controls.staging);
    return &screen.controls.staging->Picture();
  }
  const Surface* surface = screen.surfaces.Named(source);
  return surface ? &surface->image->Picture() : nullptr;
}

// A pixel's colour as blue, green and red hexadecimal pairs; outside the
// picture, the eight digits of no colour.
void GetPixel(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  Registers& registers = line.game.registers;
  const int32_t index = line.Index(1);
  registers.SetValue(index, "-1");
  const Bitmap* source = PixelSource(screen, line, line.Value(4));
  if (!source) return;
  const int x = NumberArg(line, 2, 0, 0), y = NumberArg(line, 3, 0, 0);
  char text[16];
  std::snprintf(text, sizeof text, "%06X",
                source->Contains(x, y) ? source->Pixel(x, y) : kInvalidColor);
  registers.SetValue(index, text);
}

// The pointer over the scene area, from the window's left and top less the
// scene panel's place in its page; outside the area both registers get -1.
void GetMouse(Interpreter& line) {
  constexpr int kAreaWidth = 760, kAreaHeight = 420;
  Screen& screen = ScreenOf(line);
  Registers& registers = line.game.registers;
  const int32_t x_register = line.Index(1), y_register = line.Index(2);
  registers.SetValue(x_register, "-1");
  registers.SetValue(y_register, "-1");
  const PointerAt at = screen.services.pointer.In(screen.window);
  const int x = at.x - screen.controls.scene_panel->Left(),
            y = at.y - screen.controls.scene_panel->Top();
  if (x < 0 || x >= kAreaWidth || y < 0 || y >= kAreaHeight) return;
  registers.SetValue(x_register, std::to_string(x));
  registers.SetValue(y_register, std::to_string(y));
}

}  // namespace

void RegisterCanvasCommands(CommandTable& table) {
  table.Add({"defplot", "defplot="}, DefinePlot);
  table.Add({"plot", "plot="}, Plot<true>);
  table.Add({"unplot", "unplot="}, Plot<false>);
  table.Add({"defpixel", "defpixel="}, DefinePixel);
  table.Add({"pixel", "pixel="}, Pixel);
  table.Add({"getpixel", "getpixel=", "getpix="}, GetPixel);
  table.Add({"moveto", "moveto="}, MoveTo);
  table.Add({"lineto", "lineto="}, LineTo);
  table.Add({"elipse", "elipse="}, Outline<true>);
  table.Add({"rect", "rect="}, Outline<false>);
  table.Add({"paint", "paint="}, Paint);
  table.Add({"scanplot"}, ScanPlot);
  table.Add({"getmouse"}, GetMouse);
}

}  // namespace velora
