// The effect commands change what a surface already holds; most work on the
// current page's canvas, which shows at the next present, or on the map
// while its page is showing, which shows at once.
#include "view/effect_commands.h"

#include <optional>

#include "platform/files.h"
#include "script/command_table.h"
#include "script/config_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/effects.h"
#include "view/screen.h"

namespace velora {
namespace {

constexpr char kMissingFile[] = " <--- arquivo n\xE3o existe";

// A game coordinate on a surface that enlarges the game by `scale`,
// truncated; with no enlargement it stays exactly as given.
int Enlarged(int value, double scale) {
  return scale == 1.0 ? value : ScaleCoordinate(value, scale);
}

// A surface a command changes, and the surface to show at once when it is
// an image's own picture (nothing for a backing bitmap, shown with its page).
struct Changed {
  Bitmap* bitmap = nullptr;
  const Surface* repaint = nullptr;
  // How much the game's coordinates are enlarged on it: the monitor's
  // canvas is the game enlarged, every other surface is the game's size.
  double scale = 1.0;
  // A region the script gave, on this surface.
  Rect Enlarged(const Rect& region) const {
    return {velora::Enlarged(region.left, scale), velora::Enlarged(region.top, scale),
            velora::Enlarged(region.width, scale), velora::Enlarged(region.height, scale)};
  }
};

void ShowChanged(Screen& screen, const Changed& changed) {
  if (changed.repaint) screen.presenter.Repaint(*changed.repaint);
}

Changed MapIfShown(Screen& screen) {
  if (!screen.map.Shown()) return {};
  return {&screen.map.picture->Picture(), &screen.map.surface()};
}

// The current page's canvas, in its scale.
Changed PageCanvas(Screen& screen) {
  return {.bitmap = screen.page().Canvas(), .scale = screen.settings.monitor_scale};
}

// Colour filters and the negative: the map wins over the page.
Changed FilterTarget(Screen& screen) {
  if (Changed map = MapIfShown(screen); map.bitmap) return map;
  return PageCanvas(screen);
}

int IntArg(Interpreter& line, int i, int fallback) {
  return ReadIntOr(line.Value(i), fallback);
}

// Filter colours are RRGGBB read as one hexadecimal number, unlike the
// reordered colours of drawing; a text that is no number ends the run as
// every colour conversion does.
int32_t FilterColour(Interpreter& line, int i) {
  Screen& screen = ScreenOf(line);
  return StrToInt("$" + OrDefault(line.Value(i), screen.settings.text_style.background));
}

// Where the grey filter works, the size its defaults come from, and what
// shows the change.
struct GreyTarget {
  Changed changed;
  Size size;
};

std::optional<GreyTarget> GreyTargetOf(Screen& screen, const std::string& name) {
  const auto own = [&](ImageControl& image) {
    return Changed{&image.Picture(), &screen.surfaces.Of(image)};
  };
  if (name == "map") {
    const Changed map = MapIfShown(screen);
    return GreyTarget{map, map.bitmap ? map.bitmap->Dimensions() : Size{}};
  }
  if (name == "fnc")
    return GreyTarget{{&screen.backings.panel}, screen.backings.panel.Dimensions()};
  if (name == "pan") {
    const Changed backdrop = own(*screen.controls.backdrop);
    return GreyTarget{backdrop, backdrop.bitmap->Dimensions()};
  }
  if (name != "tel") return std::nullopt;
  // The text box page greys the scene image it hides, sized as its own canvas.
  if (screen.display_mode == DisplayMode::kTextBox)
    return GreyTarget{own(*screen.controls.scene), screen.backings.text_box.Dimensions()};
  if (screen.display_mode == DisplayMode::kScene)
    return GreyTarget{{&screen.backings.scene}, screen.backings.scene.Dimensions()};
  if (screen.display_mode == DisplayMode::kMonitor) {
    const ImageControl& image = *screen.monitor.image;
    return GreyTarget{PageCanvas(screen), {image.Width(), image.Height()}};
  }
  return GreyTarget{};
}

// A width or height that is no number reaches the surface's edge from x or y.
int SideArg(Interpreter& line, int i, int64_t edge_from) {
  const std::string value = line.Value(i);
  if (value.empty()) return 0;
  return ReadInt(value).value_or(ClampCoordinate(edge_from));
}

void Grey(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::optional<GreyTarget> target = GreyTargetOf(screen, line.Value(1));
  if (!target) return line.Note(" <--- n\xE3o definiu local corretamente");
  const std::string colour = OrDefault(line.Value(2), screen.settings.text_style.background);
  const int level = IntArg(line, 3, 0);
  const int x = IntArg(line, 4, 0), y = IntArg(line, 5, 0);
  const int width = SideArg(line, 6, int64_t{target->size.width} - x);
  const int height = SideArg(line, 7, int64_t{target->size.height} - y);
  line.Note(colour, ",", level, ",", x, ",", y, ",", width, ",", height);
  const int32_t value = FilterColour(line, 2);
  if (!target->changed.bitmap) return;
  TintFilter(*target->changed.bitmap, target->changed.Enlarged({x, y, width, height}), value,
             level);
  ShowChanged(screen, target->changed);
}

void ColourFilter(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  line.Note(OrDefault(line.Value(1), screen.settings.text_style.background));
  const int32_t colour = FilterColour(line, 1);
  const Changed target = FilterTarget(screen);
  if (!target.bitmap) return;
  TintFilter(*target.bitmap,
             target.Enlarged(
                 {IntArg(line, 3, 0), IntArg(line, 4, 0), IntArg(line, 5, 0), IntArg(line, 6, 0)}),
             colour, IntArg(line, 2, 0));
  ShowChanged(screen, target);
}

void Negative(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const Changed target = FilterTarget(screen);
  if (!target.bitmap) return;
  NegativeFilter(*target.bitmap, target.Enlarged({IntArg(line, 1, 0), IntArg(line, 2, 0),
                                                  IntArg(line, 3, 0), IntArg(line, 4, 0)}));
  ShowChanged(screen, target);
}

// Flips and scrolls change the page's canvas and then the map, when shown.
template <class Change>
void OnPageAndMap(Screen& screen, Change change) {
  if (Bitmap* canvas = screen.page().Canvas()) change(*canvas);
  if (const Changed map = MapIfShown(screen); map.bitmap) {
    change(*map.bitmap);
    ShowChanged(screen, map);
  }
}

void Flip(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string direction = OrDefault(line.Value(1), "horizontal");
  line.Note(direction);
  if (direction != "horizontal" && direction != "vertical") return;
  OnPageAndMap(screen, [&](Bitmap& surface) {
    FlipSurface(surface,
                direction == "horizontal" ? FlipDirection::kHorizontal : FlipDirection::kVertical);
  });
}

std::optional<ScrollDirection> ScrollDirectionOf(const std::string& word) {
  if (word == "up") return ScrollDirection::kUp;
  if (word == "down") return ScrollDirection::kDown;
  if (word == "left") return ScrollDirection::kLeft;
  if (word == "right") return ScrollDirection::kRight;
  return std::nullopt;
}

// The image that shows the current page: a scrolled region's default.
const ImageControl& ShownImage(const Screen& screen) {
  switch (screen.display_mode) {
    case DisplayMode::kTextBox:
      return *screen.controls.text_box_image;
    case DisplayMode::kMonitor:
      return *screen.monitor.image;
    default:
      return *screen.controls.scene;
  }
}

// "rollon" wraps an upward scroll; "scroll" does not.
void Scroll(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string word = OrDefault(line.Value(1), "up");
  const ImageControl& shown = ShownImage(screen);
  const int font_size = screen.settings.text_style.size;
  Rect region{IntArg(line, 2, 0), IntArg(line, 3, 0), IntArg(line, 4, 0), IntArg(line, 5, 0)};
  // The script's sides are the game's; defaulted ones are the image's own.
  const double scale = screen.settings.monitor_scale;
  Rect on_canvas = PageCanvas(screen).Enlarged(region);
  if (region.width == 0) region.width = on_canvas.width = shown.Width();
  if (region.height == 0) region.height = on_canvas.height = shown.Height();
  int step = IntArg(line, 6, 0);
  if (step == 0) step = font_size + font_size / 2;
  line.Note(word, ",", region.left, ",", region.top, ",", region.width, ",", region.height, ",",
            step);
  const std::optional<ScrollDirection> direction = ScrollDirectionOf(word);
  if (!direction) return;
  step = Enlarged(step, scale);
  const bool wrap = line.command == "rollon";
  const Color fill = HexToColor(screen.settings.text_style.background);
  OnPageAndMap(screen, [&](Bitmap& surface) {
    ScrollRegion(surface, *direction, on_canvas, step, wrap, fill);
  });
}

// A picture the rain reads: in the image folder and not outside the game.
bool RainPictureExists(Interpreter& line, const std::string& name) {
  if (!StaysInsideFolder(name)) {
    line.Note(kRefused);
    return false;
  }
  if (GameFileExists(line.game.image_folder + name)) return true;
  line.Note(kMissingFile);
  return false;
}

void SetRainMask(Interpreter& line, Rain& rain) {
  const std::string name = line.Value(2);
  line.Note("mask,", name);
  if (name.empty() || name == "off")
    rain.mask.clear();
  else if (Contains(name, ".bmp") && RainPictureExists(line, name))
    rain.mask = name;
}

// Rain falls only on the scene page; elsewhere the command does nothing.
void RainCommand(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  if (screen.display_mode != DisplayMode::kScene) return;
  Rain& rain = screen.rain;
  const std::string word = line.Value(1);
  if (Contains(word, ".bmp")) {
    line.Note(word);
    if (RainPictureExists(line, word)) rain.picture = word;
  } else if (word == "off") {
    rain.Stop();
  } else if (word == "mask") {
    SetRainMask(line, rain);
  } else if (word == "int") {
    rain.SetInterval(IntArg(line, 2, Rain::kIntervalMs));
    line.Note(",", rain.Interval());
  } else if (word == "wgotas") {
    rain.step = IntArg(line, 2, Rain::kStep);
    line.Note("wgotas,", rain.step);
  } else if (word == "on" && !rain.picture.empty()) {
    if (rain.Start())
      line.Note("on");
    else
      line.Note(kMissingFile);
  }
}

}  // namespace

void RegisterEffectCommands(CommandTable& table) {
  table.Add({"cinza=", "gray=", "cinza", "gray"}, Grey);
  table.Add({"filtracor", "colorfilter", "filtracor=", "colorfilter="}, ColourFilter);
  table.Add({"negativo", "negative", "negativo=", "negative="}, Negative);
  table.Add({"flip"}, Flip);
  table.Add({"scroll", "rollon"}, Scroll);
  table.Add({"chuva=", "rain=", "rain", "chuva"}, RainCommand);
}

}  // namespace velora
