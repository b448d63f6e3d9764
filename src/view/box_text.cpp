// Box text: word-wrapped text with inline links, and pictures and object
// grids drawn onto surfaces.
#include <optional>

#include "platform/application.h"
#include "script/text.h"
#include "view/screen.h"
#include "view/text_markers.h"
#include "world/aliases.h"
#include "world/object_table.h"

namespace velora {

// One pass over the text: the next space and the next "|" are looked for
// again only once they are behind, so the cost grows with the text's length.
std::vector<std::string> BoxTextTokens(std::string_view text) {
  constexpr size_t npos = std::string_view::npos;
  std::vector<std::string> tokens;
  // Each word keeps its trailing space, and text after the last space becomes one final token. A
  // '@' token runs up to the second bar, so "ver @porta|abrir| fim" gives "ver ", "@porta|abrir",
  // " ", "fim".
  size_t at = 0, space = text.find(' '), bar = text.find('|');
  auto catch_up = [&](size_t& next, char c) {
    if (next != npos && next < at) next = text.find(c, at);
  };
  for (;;) {
    catch_up(space, ' ');
    if (space == npos) break;
    catch_up(bar, '|');
    // The first bar may lie in a later word; the token then runs to the next bar after it, and
    // that closing bar is dropped.
    if (text[at] == '@' && bar != npos) {
      const size_t second = text.find('|', bar + 1);
      tokens.emplace_back(text.substr(at, second == npos ? npos : second - at));
      at = second == npos ? text.size() : second + 1;
      continue;
    }
    // Section markers at a word's start each become a token of their own, so they can break a
    // line.
    for (; text[at] == kSectionMarker; ++at) tokens.emplace_back(1, kSectionMarker);
    tokens.emplace_back(text.substr(at, space + 1 - at));
    at = space + 1;
  }
  if (at < text.size()) tokens.emplace_back(text.substr(at));
  return tokens;
}

std::string BoxTextLink(const std::string& label, const std::string& request) {
  return "@" + label + "|" + request + "|";
}

void Screen::DrawBoxText(const BoxText& box, const Surface& target) {
  Bitmap& canvas = *target.canvas;
  const std::optional<double>& monitor = box.monitor_scale;
  // Elsewhere "§" is drawn as it is.
  const bool breaks_lines = target.breaks_lines || monitor;
  // "$" draws the stored text.
  std::string text = Trim(box.text == "$" ? settings.text_store : box.text);
  // An empty monitor box draws nothing; elsewhere a placeholder is drawn.
  if (text.empty() && monitor) return;
  if (text.empty()) text = "Sem texto.";
  const TextStyle& style = settings.text_style;
  // Positions run in 64 bits and are held to coordinates where they are drawn.
  const int x = ClampCoordinate(box.x == -1 && !monitor ? settings.text_x : box.x);
  const int y = ClampCoordinate(box.y == -1 && !monitor ? settings.text_y : box.y);
  // A width of 0 reaches the canvas's right edge.
  const int width = ClampCoordinate(box.width == 0 && !monitor ? int64_t{canvas.Width()} - x
                                                               : int64_t{box.width});
  const int asked_size = box.size == 0 ? style.size : box.size;
  const int size = monitor ? ScaleCoordinate(asked_size, *monitor) : asked_size;
  // Without set spacing, a line is one and a half sizes: size 12 gives 18.
  const int64_t line_height = settings.text_box.line_spacing != 0 ? settings.text_box.line_spacing
                                                                  : int64_t{size} + size / 2;
  // The monitor writes in the text style's colour and style whatever the box asks.
  const Color colour = HexToColor(box.colour.empty() || monitor ? style.text : box.colour);
  const std::string background = box.background == "0" ? style.background : box.background;
  const StyleFlags flags =
      monitor ? style.flags : ParseStyleString(box.style.empty() ? "biu" : box.style);
  FontSpec font{style.face, size, colour, flags.bold, flags.italic, flags.underline};

  const int height = ClampCoordinate(box.height == 0 && !monitor ? int64_t{canvas.Height()} - y
                                                                 : int64_t{box.height});
  if (target.grows) GrowTextBoxCanvas(int64_t{y} + height);
  if (HexToColor(background) != HexToColor(style.background))
    canvas.FillRect({x, y, width, height}, HexToColor(background));
  const Color link_colour = HexToColor(style.link);
  const Color hover_colour = HexToColor(style.hover);
  const int underline_width =
      monitor ? ScaleCoordinate(settings.text_box.link_underline_size, *monitor) : 1;
  // The underline sits this far below the text's top: size 12 off the monitor, with offset 0,
  // gives 12 + 6 - 1 = 17.
  const int64_t underline_drop =
      int64_t{size} + size / 2 - (monitor ? 2 : 1) + settings.text_box.link_underline_offset;
  int64_t cur_x = 0, cur_y = 0;
  // Optional, so that grow_for_line can close the paint session before resizing and then open a
  // new one.
  std::optional<Bitmap::Painter> painter(std::in_place, canvas);
  // A canvas that grows does so by `step` when the line from `top` would
  // pass its bottom (and further, should that not hold it), with no paint
  // session open on it.
  auto grow_for_line = [&](int64_t top, int64_t step) {
    const int64_t bottom = top + line_height;
    if (!target.grows || bottom <= canvas.Height()) return;
    painter.reset();
    // A height of 100, a step of 28 and a bottom of 110 grow the canvas to 128.
    GrowTextBoxCanvas(std::max(int64_t{canvas.Height()} + step, bottom));
    painter.emplace(canvas);
  };
  for (const std::string& token : BoxTextTokens(text)) {
    const int token_width = Bitmap::TextExtent(token, font).width;
    // A token that does not fit starts a new line; a token wider than the box is still drawn there
    // whole.
    if (cur_x + token_width > width) {
      cur_x = 0;
      cur_y += line_height;
    }
    // Where lines are not broken, the marker falls through and is drawn as text.
    if (token[0] == kSectionMarker && token.size() == 1 && breaks_lines) {
      grow_for_line(y + cur_y + line_height, line_height);
      cur_y += line_height;
      cur_x = 0;
      continue;
    }
    // The monitor's box holds whole lines only.
    if (monitor && cur_y + line_height >= height) break;
    std::string drawn = token;
    FontSpec drawing = font;
    // The link colour changes no width.
    int drawn_width = token_width;
    const size_t bar = token.find('|');
    const bool link = token[0] == '@' && bar != std::string::npos;
    if (link) {
      drawn = token.substr(1, bar - 1);
      std::string request = token.substr(bar + 1);
      // A request with '&' goes through TakeRequestParameters with the script's request
      // parameters; on the monitor it is kept as written.
      if (request.find('&') != std::string::npos && !monitor)
        request = TakeRequestParameters(request, script.request_params);
      // The width and the clickable area cover the label only, not the '@' or the request.
      const Bitmap::Extent extent = Bitmap::TextExtent(drawn, font);
      drawn_width = extent.width;
      Area area;
      area.x = ClampCoordinate(x + cur_x);
      area.y = ClampCoordinate(y + cur_y);
      area.width = extent.width;
      area.height = extent.height;
      area.text = drawn;
      area.request = ResolveAlias(game, request);
      area.cursor = 1;
      // The link becomes a clickable area in the target's group, written at that group's counter.
      pointer.state.areas.Add(target.group, std::move(area));
      drawing.color = link_colour;
    }
    const int left = ClampCoordinate(x + cur_x), top = ClampCoordinate(y + cur_y);
    // The canvas grows by at least a line plus 10 pixels when this line would pass its bottom.
    grow_for_line(y + cur_y, line_height + 10);
    painter->DrawText(left, top, drawn, drawing);
    if (link) {
      const int underline = ClampCoordinate(top + underline_drop);
      painter->DrawLine(left, underline, ClampCoordinate(int64_t{left} + drawn_width), underline,
                        hover_colour, underline_width);
    }
    cur_x += drawn_width;
  }
  // The next box with y -1 starts on the line after this one's last.
  settings.text_y = ClampCoordinate(y + cur_y + line_height);
  presenter.Drawn(target);
}

void Screen::DrawPicture(const std::string& name, const Surface& target, Rect place) {
  LoadPicture(name, *controls.staging);
  const Bitmap& picture = controls.staging->Picture();
  if (place.width == 0) place.width = picture.Width();
  if (place.height == 0) place.height = picture.Height();
  // The picture is loaded and its size taken even when nothing is drawn.
  if (target.scene_rules && !SceneShown()) return;
  if (target.grows) {
    GrowTextBoxCanvas(place.Bottom() + 10);
    // On a growing surface, the text position moves down by the picture's height.
    settings.text_y = ClampCoordinate(int64_t{settings.text_y} + place.height);
  }
  target.canvas->StretchDrawKeyed(picture, place);
  presenter.Drawn(target);
}

void Screen::DrawObjectGrid(const ObjectGrid& grid, const Surface& target) {
  const Rect& box = grid.box;
  int64_t column = 0, row = 0;
  // Only objects whose place record equals the grid's place are laid out, in table order.
  for (int object = 0; object < ObjectCount(game.objects); ++object) {
    if (RecordLine(game.objects, object, kPlace) != grid.place) continue;
    // Rows are counted in pixels; with row_on_bottom_edge, a row starting exactly at the box
    // height is still drawn.
    if (grid.row_on_bottom_edge ? row > box.height : row >= box.height) break;
    LoadPicture(RecordLine(game.objects, object, kPicture), *controls.staging);
    Area area;
    area.x = ClampCoordinate(box.left + column);
    area.y = ClampCoordinate(box.top + row);
    area.width = area.height = grid.cell;
    area.request = RecordLine(game.objects, object, kObjectName);
    area.cursor = 1;
    target.canvas->StretchDrawKeyed(controls.staging->Picture(),
                                    {area.x, area.y, grid.cell, grid.cell});
    pointer.state.areas.Add(target.group, std::move(area));
    column += grid.cell;
    // With a cell of 32 and 3 columns, the fourth matching object lands at column 0, row 32.
    if (column >= int64_t{grid.cell} * grid.columns) {
      column = 0;
      row += grid.cell;
    }
  }
  presenter.Drawn(target);
}

void Screen::PresentScene() {
  presenter.Present(surfaces.Of(*controls.scene));
}

}  // namespace velora
