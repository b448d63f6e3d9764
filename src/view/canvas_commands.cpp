// The drawing commands. Each draws on the canvas of the current page (the
// scene's backing bitmap in the scene mode) and does nothing on a page
// without one; what it draws shows when the page is presented. The
// monitor's canvas is the game enlarged: every coordinate, size and pen
// width drawn there is enlarged by its factor to the nearest pixel.
#include "view/canvas_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/clock.h"
#include "platform/files.h"
#include "platform/pointer_position.h"
#include "platform/services.h"
#include "script/arguments.h"
#include "script/command_table.h"
#include "script/config_table.h"
#include "script/game_file_reader.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/screen.h"

namespace velora {
namespace {

// A colour argument; an empty one is `missing` (a colour string). Not
// hexadecimal digits: the conversion's error ends the run.
Color ColourArg(Interpreter& line, int i, const std::string& missing) {
  return HexToColor(OrDefault(line.Value(i), missing));
}

int Clamped(int64_t value) {
  return ClampCoordinate(value);
}

// A game coordinate, size or pen width on the current page's canvas, each
// enlarged by itself; outside the monitor the factor is 1 and every value
// stays exactly as given.
class Zoom {
 public:
  explicit Zoom(const Screen& screen) : factor_(screen.settings.monitor_scale) {}
  explicit Zoom(double factor) : factor_(factor) {}
  int operator()(int value) const {
    return factor_ == 1.0 ? value : ZoomCoordinate(value, factor_);
  }
  double factor() const { return factor_; }

 private:
  double factor_;
};

// Where a drawing command draws: the current page's canvas enlarged as the
// page enlarges the game, or the canvas of a game that has its own.
struct Drawing {
  Screen& screen;
  Bitmap* canvas;
  Zoom zoom;
};
Drawing DrawingOf(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  if (auto* own = dynamic_cast<OwnCanvasHost*>(&line.host))
    return {screen, &own->OwnCanvas(), Zoom(own->OwnCanvasZoom())};
  return {screen, screen.page().Canvas(), Zoom(screen)};
}

// The cell (column, row) of the plot grid filled with `colour`.
void FillCell(Screen& screen, Bitmap& canvas, int column, int row, Color colour) {
  const Zoom zoom(screen);
  const int width = screen.settings.plot_width, height = screen.settings.plot_height;
  canvas.FillRect({zoom(Clamped(int64_t{column} * width)), zoom(Clamped(int64_t{row} * height)),
                   zoom(width), zoom(height)},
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

// The canvas columns (or rows) of a "pixel" side: the `count` game pixels
// from `first` on, each enlarged by itself (with a factor above 1 they
// stand apart, with gaps between them). Only those inside `limit` are
// listed, each once, in order.
std::vector<int> PixelSide(int first, int count, double factor, int limit) {
  std::vector<int> side;
  if (count <= 0 || !(factor > 0)) return side;
  const auto at = [&](int64_t i) { return ZoomCoordinate(first + i, factor); };
  const int64_t last = count - 1;
  if (factor <= 1) {
    // Neighbours land at most a pixel apart: the side has no gaps.
    for (int p = std::max(at(0), 0), end = std::min(at(last), limit - 1); p <= end; ++p)
      side.push_back(p);
    return side;
  }
  // Only the game pixels that may land inside are walked, at most a few
  // more than `limit` of them.
  const double from = std::ceil(-0.5 / factor - first) - 1;
  const double to = std::floor((limit + 0.5) / factor - first) + 1;
  const auto index = [&](double i) {
    return static_cast<int64_t>(std::clamp(i, -1.0, 1.0 * last));
  };
  for (int64_t i = std::max<int64_t>(index(from), 0), end = index(to); i <= end; ++i) {
    const int p = at(i);
    if (p >= 0 && p < limit && (side.empty() || side.back() != p)) side.push_back(p);
  }
  return side;
}

// A square of pixel size by pixel size game pixels with its top-left at
// (x, y), set one by one.
void Pixel(Interpreter& line) {
  const auto [screen, canvas, zoom] = DrawingOf(line);
  const Color colour = ColourArg(line, 3, screen.settings.text_style.text);
  if (!canvas) return;
  const int count = zoom(screen.settings.pixel_size);
  const std::vector<int> columns =
      PixelSide(NumberArg(line, 1, 0, 0), count, zoom.factor(), canvas->Width());
  const std::vector<int> rows =
      PixelSide(NumberArg(line, 2, 0, 0), count, zoom.factor(), canvas->Height());
  for (int y : rows)
    for (int x : columns) canvas->SetPixel(x, y, colour);
}

void MoveTo(Interpreter& line) {
  const auto [screen, canvas, zoom] = DrawingOf(line);
  if (canvas) canvas->MoveTo(zoom(NumberArg(line, 1, 0, 0)), zoom(NumberArg(line, 2, 0, 0)));
}

void LineTo(Interpreter& line) {
  const auto [screen, canvas, zoom] = DrawingOf(line);
  const Color colour = ColourArg(line, 3, screen.settings.text_style.text);
  if (!canvas) return;
  canvas->pen.width = zoom(screen.settings.pixel_size);
  canvas->LineTo(zoom(NumberArg(line, 1, 0, 0)), zoom(NumberArg(line, 2, 0, 0)), colour);
}

// The corners of "elipse", "rect" and "paint" on the canvas: (0, 0) and
// (50, 50) unless given.
struct Corners {
  int x1, y1, x2, y2;
};
Corners CornerArgs(Interpreter& line, const Zoom& zoom) {
  return {zoom(NumberArg(line, 1, 0, 0)), zoom(NumberArg(line, 2, 0, 0)),
          zoom(NumberArg(line, 3, 50, 50)), zoom(NumberArg(line, 4, 50, 50))};
}

template <bool kEllipse>
void Outline(Interpreter& line) {
  const auto [screen, canvas, zoom] = DrawingOf(line);
  const Color colour = ColourArg(line, 5, screen.settings.text_style.text);
  if (!canvas) return;
  const Corners c = CornerArgs(line, zoom);
  const int pen = zoom(screen.settings.pixel_size);
  canvas->pen.width = pen;
  if (kEllipse) {
    canvas->DrawEllipse(c.x1, c.y1, c.x2, c.y2, colour, pen);
  } else {
    canvas->brush = HexToColor(screen.settings.text_style.background);
    canvas->DrawRectangle(c.x1, c.y1, c.x2, c.y2, colour, pen);
  }
}

void Paint(Interpreter& line) {
  const auto [screen, canvas, zoom] = DrawingOf(line);
  const Color colour = ColourArg(line, 5, screen.settings.text_style.text);
  if (!canvas) return;
  // Corners far out are held where their differences still fit.
  const Corners c = CornerArgs(line, zoom);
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

// Drawn the same on a canvas of the game's own.
void RegisterSharedCanvasCommands(CommandTable& table) {
  table.Add({"defpixel", "defpixel="}, DefinePixel);
  table.Add({"pixel", "pixel="}, Pixel);
  table.Add({"moveto", "moveto="}, MoveTo);
  table.Add({"lineto", "lineto="}, LineTo);
  table.Add({"elipse", "elipse="}, Outline<true>);
  table.Add({"rect", "rect="}, Outline<false>);
  table.Add({"paint", "paint="}, Paint);
}

void RegisterCanvasCommands(CommandTable& table) {
  RegisterSharedCanvasCommands(table);
  table.Add({"defplot", "defplot="}, DefinePlot);
  table.Add({"plot", "plot="}, Plot<true>);
  table.Add({"unplot", "unplot="}, Plot<false>);
  table.Add({"getpixel", "getpixel=", "getpix="}, GetPixel);
  table.Add({"scanplot"}, ScanPlot);
  table.Add({"getmouse"}, GetMouse);
}

}  // namespace velora
