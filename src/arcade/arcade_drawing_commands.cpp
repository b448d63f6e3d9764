// The arcade's drawing: shapes and box text with their click areas,
// pictures over the screen or the buffer, flips, clearing, colours, fonts,
// colour numbers and photos.
#include <cstdio>

#include "arcade/arcade_commands.h"
#include "script/arguments.h"
#include "script/command_table.h"
#include "script/game_file_reader.h"
#include "script/text.h"
#include "view/effects.h"
#include "view/photo_command.h"
#include "view/text_markers.h"
#include "view/text_style.h"

namespace velora {
namespace {

// Every style read or written below goes to the main screen's settings, so colour, size and face
// changes made by arcade commands are the main window's own.
TextStyle& StyleOf(ArcadeWindow& arcade) {
  return arcade.GetScreen().settings.text_style;
}

// ---- shapes

void DrawShapePicture(ArcadeWindow& arcade, const std::string& name, Rect& place) {
  // The picture goes through the shared staging bitmap. A size left at -1 becomes the picture's
  // zoomed size. This is written back into `place` so the caller's click area matches what was
  // drawn.
  arcade.LoadPicture(name, arcade.staging);
  if (place.width < 0) place.width = arcade.Zoomed(arcade.staging.Width());
  if (place.height < 0) place.height = arcade.Zoomed(arcade.staging.Height());
  arcade.screen_buffer.StretchDrawKeyed(arcade.staging, place);
}

// Fills any size left at -1 with the text's measured extent, so the click area covers the text.
// The underline sits 6 pixels above the extent's bottom: for a top of 10 and a height of 16, it is
// drawn at y = 20.
void DrawShapeText(ArcadeWindow& arcade, const std::string& text, Rect& place, bool underlined) {
  const FontSpec font = arcade.BufferFont();
  const Bitmap::Extent extent = Bitmap::TextExtent(text, font);
  arcade.screen_buffer.DrawText(place.left, place.top, text, font);
  if (underlined) {
    const int y = place.top + extent.height - 6;
    arcade.screen_buffer.DrawLine(place.left, y, place.left + extent.width, y, font.color);
  }
  if (place.width < 0) place.width = extent.width;
  if (place.height < 0) place.height = extent.height;
}

// Arguments are: 1 picture or text (default "vazio.bmp"), 2-3 position, 4-5 size, 6 request, 7
// pressed picture. All coordinates are given unzoomed. A request both underlines text and turns
// the shape into a hand-cursor click area.
void Shape(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const std::string name = OrDefault(line.Value(1), "vazio.bmp");
  const std::string request = line.Value(6);
  // A size not given is the picture's or the text's.
  const auto side = [&](int i) {
    // An empty size gives -1, which tells the draw helpers to take the drawn size.
    return line.Value(i).empty() ? -1 : arcade.Zoomed(ReadIntOr(line.Value(i), 0));
  };
  Rect place{arcade.Zoomed(NumberArg(line, 2, 0, 0)), arcade.Zoomed(NumberArg(line, 3, 0, 0)),
             side(4), side(5)};
  if (IsPictureName(name)) {
    // A missing picture draws nothing and adds no area.
    if (!arcade.PictureExists(name)) return line.Note(" <--- n\xE3o existe esta figura");
    DrawShapePicture(arcade, name, place);
  } else {
    DrawShapeText(arcade, name, place, !request.empty());
  }
  // Without a request the shape is only drawn; it cannot be clicked.
  if (request.empty()) return;
  arcade.AddArea({.place = place,
                  .hand_cursor = true,
                  .name = name,
                  .request = request,
                  .pressed_picture = line.Value(7)});
}

// ---- box text

struct BoxPen {
  // The box in screen pixels, the pen's position, and the row height.
  Rect box;
  int x, y, row;
  // Moves to the next row's start and reports whether that whole row still fits. With top 0,
  // height 40 and row 15, the first call gives y = 15 (30 ≤ 40, true) and the second gives y = 30
  // (45 > 40, false).
  bool NextRow() {
    x = box.left;
    y += row;
    return y + row <= box.Bottom();
  }
};

// "@label|request|": the label drawn as a link and made a click area.
void DrawLinkWord(ArcadeWindow& arcade, const std::string& word, FontSpec font, BoxPen& pen) {
  // The label runs from after '@' to the first '|', and the request from there to the next '|'.
  // For example, "@Go|next|" gives label "Go" and request "next". Width includes a trailing space,
  // so the click area also covers the gap before the next word. A link wraps only when the pen is
  // not already at the box's left edge. If the box is full, the link is skipped and the caller
  // goes on.
  const size_t bar = word.find('|');
  const std::string label = word.substr(1, bar - 1);
  std::string request = word.substr(bar + 1);
  request = request.substr(0, request.find('|'));
  const TextStyle& style = StyleOf(arcade);
  font.color = HexToColor(style.link);
  const int width = Bitmap::TextExtent(label + " ", font).width;
  if (pen.x + width > pen.box.Right() && pen.x > pen.box.left && !pen.NextRow()) return;
  arcade.screen_buffer.DrawText(pen.x, pen.y, label, font);
  // The underline sits 2 pixels above the row's bottom, drawn in the hover colour while the label
  // uses the link colour.
  const int underline = pen.y + pen.row - 2;
  arcade.screen_buffer.DrawLine(pen.x, underline, pen.x + Bitmap::TextExtent(label, font).width,
                                underline, HexToColor(style.hover));
  arcade.AddArea({.place = {pen.x, pen.y, width, pen.row},
                  .hand_cursor = true,
                  .name = label,
                  .request = request});
  pen.x += width;
}

// Arguments are: 1 text, 2-5 box (unzoomed; width and height default to what remains to the
// screen's right and bottom), 6 colour, 7 style letters, 9 size. Each row is 1.5 times the zoomed
// size; a size of 12 gives 18-pixel rows.
void PrintBoxText(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const TextStyle& style = StyleOf(arcade);
  const int x = NumberArg(line, 2, 0, 0), y = NumberArg(line, 3, 0, 0);
  const int width = NumberArg(line, 4, arcade.size.width - x, arcade.size.width - x);
  const int height = NumberArg(line, 5, arcade.size.height - y, arcade.size.height - y);
  const int size = arcade.Zoomed(NumberArg(line, 9, style.size, style.size));
  const FontSpec font =
      MakeFont(arcade.BufferFont().face, size, HexToColor(OrDefault(line.Value(6), style.text)),
               ParseStyleString(OrDefault(line.Value(7), "biu")));
  BoxPen pen{{arcade.Zoomed(x), arcade.Zoomed(y), arcade.Zoomed(width), arcade.Zoomed(height)},
             0,
             0,
             size + size / 2};
  pen.x = pen.box.left;
  pen.y = pen.box.top;
  for (std::string word : BoxTextTokens(line.Value(1))) {
    // A section marker starts a new row, and drawing stops when none is left.
    if (word[0] == kSectionMarker) {
      if (!pen.NextRow()) break;
      continue;
    }
    // Runs after tokenising, so '~' and '^' carry spaces and commas inside one word.
    word = ReplaceAll(ReplaceAll(word, "~", " "), "^", ",");
    if (word[0] == '@' && word.find('|') != std::string::npos) {
      DrawLinkWord(arcade, word, font, pen);
      continue;
    }
    const int advance = Bitmap::TextExtent(word, font).width;
    // A word wider than the box at a row's start is still drawn there rather than wrapped forever.
    if (pen.x + advance > pen.box.Right() && pen.x > pen.box.left && !pen.NextRow()) break;
    arcade.screen_buffer.DrawText(pen.x, pen.y, word, font);
    pen.x += advance;
  }
  // The size argument applies only to this box; the arcade's font returns to the style's size.
  arcade.font.size = arcade.Zoomed(style.size);
}

// ---- pictures, flips, clearing

template <bool kOnBuffer>
void WholePicture(Interpreter& line) {
  // Stretches the picture over the whole target, either the screen buffer or the screen image.
  // Only the screen image is invalidated so it repaints.
  ArcadeWindow& arcade = RunningArcade(line);
  const std::string name = line.Value(1);
  if (!arcade.PictureExists(name)) return line.Note(" <--- n\xE3o existe esta figura");
  arcade.LoadPicture(name, arcade.staging);
  Bitmap& target = kOnBuffer ? arcade.screen_buffer : arcade.screen_image.Picture();
  target.StretchDraw(arcade.staging, {0, 0, target.Width(), target.Height()});
  if (!kOnBuffer) arcade.screen_image.Invalidate();
}

// Only the screen buffer is flipped. A direction that matches none of the spellings does nothing.
void Flip(Interpreter& line) {
  const std::string direction = OrDefault(line.Value(1), "horizontal");
  ArcadeWindow& arcade = RunningArcade(line);
  if (direction == "horizontal" || direction == "H" || direction == "hrz")
    FlipSurface(arcade.screen_buffer, FlipDirection::kHorizontal);
  else if (direction == "vertical" || direction == "V" || direction == "vrt")
    FlipSurface(arcade.screen_buffer, FlipDirection::kVertical);
}

// "box" takes its colour from argument 2 and its rectangle from 3-6, zoomed; missing sizes make an
// empty rectangle. Otherwise argument 1 is the fill colour. With no colour given, the style's
// background is used.
template <bool kOnBuffer>
void Clear(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  Bitmap& target = kOnBuffer ? arcade.screen_buffer : arcade.screen_image.Picture();
  const std::string background = StyleOf(arcade).background;
  if (line.Value(1) == "box") {
    target.FillRect(
        {arcade.Zoomed(NumberArg(line, 3, 0, 0)), arcade.Zoomed(NumberArg(line, 4, 0, 0)),
         arcade.Zoomed(NumberArg(line, 5, 0, 0)), arcade.Zoomed(NumberArg(line, 6, 0, 0))},
        HexToColor(OrDefault(line.Value(2), background)));
  } else {
    target.Fill(HexToColor(OrDefault(line.Value(1), background)));
  }
  if (!kOnBuffer) arcade.screen_image.Invalidate();
}

void ClearText(Interpreter& line) {
  RunningArcade(line).memo.clear();
}

// "tel" names the screen image and "buf" the buffer. Any other source is passed to SavePhoto as
// null.
void Photo(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  SavePhoto(line, [&arcade](const std::string& source) -> const Bitmap* {
    if (source == "tel") return &arcade.screen_image.Picture();
    if (source == "buf") return &arcade.screen_buffer;
    return nullptr;
  });
}

// ---- colours and fonts

// Sets a colour string of the main window's style; one that is no
// colour ends the run.
void SetColour(Interpreter& line, std::string TextStyle::*colour, const char* missing) {
  ArcadeWindow& arcade = RunningArcade(line);
  const std::string value = OrDefault(line.Value(1), missing);
  // Parsed only so that a value that is no colour stops the run before it is stored.
  HexToColor(value);
  StyleOf(arcade).*colour = value;
  line.Note(value);
  // Stored first, then taken up by the arcade, so the window follows the new colour.
  arcade.TakeMainColours();
}

void BackgroundColour(Interpreter& line) {
  // With no argument, the background falls back to black and the other colours below to white.
  SetColour(line, &TextStyle::background, "000000");
}
void TextColour(Interpreter& line) {
  SetColour(line, &TextStyle::text, "FFFFFF");
}
void LinkColour(Interpreter& line) {
  SetColour(line, &TextStyle::link, "FFFFFF");
}
void VisitedColour(Interpreter& line) {
  SetColour(line, &TextStyle::hover, "FFFFFF");
}

// The style keeps the unzoomed size; the arcade's font gets it zoomed.
void FontSize(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  StyleOf(arcade).size = NumberArg(line, 1, 10, 10);
  arcade.font.size = arcade.Zoomed(StyleOf(arcade).size);
}

void FontFace(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  StyleOf(arcade).face = OrDefault(line.Value(1), "Courier New");
  arcade.font.face = StyleOf(arcade).face;
}

// Keeps the style's flags and the arcade font's bold, italic and underline in step.
void ApplyFlags(ArcadeWindow& arcade, const StyleFlags& flags) {
  StyleOf(arcade).flags = flags;
  arcade.font.bold = flags.bold;
  arcade.font.italic = flags.italic;
  arcade.font.underline = flags.underline;
}

void FontStyle(Interpreter& line) {
  ApplyFlags(RunningArcade(line), ParseStyleString(OrDefault(line.Value(1), "biu")));
}

// Empty arguments 1-3 keep the current face, size and text colour. Any non-empty raw argument 4, 5
// or 6 turns on bold, italic or underline in turn; empty ones turn them off.
void Font(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  TextStyle& style = StyleOf(arcade);
  if (!line.Value(1).empty()) style.face = line.Value(1);
  if (!line.Value(2).empty()) style.size = ReadIntOr(line.Value(2), style.size);
  if (!line.Value(3).empty()) style.text = line.Value(3);
  arcade.TakeMainColours();
  arcade.font.size = arcade.Zoomed(style.size);
  ApplyFlags(arcade, {!line.args[4].empty(), !line.args[5].empty(), !line.args[6].empty()});
}

// The colour a "getrgb"/"putrgb" names; nothing for another word.
std::string* NamedColour(TextStyle& style, const std::string& which) {
  if (which == "txt" || which == "ink") return &style.text;
  if (which == "fnd" || which == "paper") return &style.background;
  if (which == "lnk") return &style.link;
  if (which == "vzk") return &style.hover;
  return nullptr;
}

constexpr int32_t kGrey = 8421504;  // 808080

// Argument 1 is a register index and is checked before anything is written. The named colour's hex
// digits are read through StrToInt with a '$' prefix. An unknown name stores grey.
void GetColourNumber(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const int32_t r = line.Index(1);
  if (r < 0 || !line.game.registers.InRange(r)) return line.Note(" <--- registrador fora de faixa");
  const std::string* colour = NamedColour(StyleOf(arcade), line.Value(2));
  line.game.registers.SetNumber(r, colour ? StrToInt("$" + *colour) : kGrey);
}

// An unknown colour name changes nothing. A register that holds no number is written as grey.
// "%06X" pads to six digits, so 255 becomes "0000FF".
void PutColourNumber(Interpreter& line) {
  ArcadeWindow& arcade = RunningArcade(line);
  const int32_t r = line.Index(1);
  if (r < 0 || !line.game.registers.InRange(r)) return line.Note(" <--- registrador fora de faixa");
  std::string* colour = NamedColour(StyleOf(arcade), line.Value(2));
  if (!colour) return;
  char digits[16];
  const int32_t number = ReadIntOr(line.game.registers.Value(r), kGrey);
  std::snprintf(digits, sizeof digits, "%06X", static_cast<unsigned>(number));
  *colour = digits;
  arcade.TakeMainColours();
}

}  // namespace

// Several spellings share one handler. Only "shape" marks its argument 1 as a picture.
void RegisterArcadeDrawingCommands(CommandTable& table) {
  table.Add({"shape=", "shape"}, Shape);
  table.Name({"shape=", "shape"}, 1, ArgumentKind::kPicture);
  table.Add({"btxt=", "boxtexto=", "printx", "print"}, PrintBoxText);
  table.Add({"tela"}, WholePicture<false>);
  table.Add({"buffer"}, WholePicture<true>);
  table.Add({"flip"}, Flip);
  table.Add({"cleartela", "clearscreen"}, Clear<false>);
  table.Add({"clearbuf"}, Clear<true>);
  table.Add({"cleartxt", "clear$"}, ClearText);
  table.Add({"getfoto", "tirafoto"}, Photo);
  table.Add({"corfnd="}, BackgroundColour);
  table.Add({"cortxt="}, TextColour);
  table.Add({"corlnk="}, LinkColour);
  table.Add({"corvzk="}, VisitedColour);
  table.Add({"fntsize="}, FontSize);
  table.Add({"fntface="}, FontFace);
  table.Add({"fntsty="}, FontStyle);
  table.Add({"fonte=", "font="}, Font);
  table.Add({"getrgb", "getrgb="}, GetColourNumber);
  table.Add({"putrgb", "putrgb="}, PutColourNumber);
}

}  // namespace velora
