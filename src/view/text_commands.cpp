// Text output, fonts and colours: the display mode switch, text on the
// pages, the text style, box text, clears and objects shown on surfaces.
#include "view/text_commands.h"

#include "platform/files.h"
#include "platform/services.h"
#include "script/command_table.h"
#include "script/game_file_reader.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/screen.h"
#include "world/object_table.h"

namespace velora {
namespace {

// ---- display mode and page text

void SwitchMode(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string name = line.Value(1);
  line.Note(name);
  // Whatever the name, the command line is emptied, the pointer area groups are reset and the
  // monitor scale returns to 1.0 before the mode is checked, so an unknown mode still clears them.
  screen.controls.command_line->SetText("");
  screen.pointer.state.areas.ResetGroups();
  screen.settings.monitor_scale = 1.0;
  const std::optional<DisplayMode> mode = ParseDisplayMode(name);
  if (!mode) return line.Note(" <--- modo desconhecido");
  // Only "modo=" skips a switch to the current mode; "setmode=", "setmode" and "mode=" call
  // SetDisplayMode again.
  if (line.command == "modo=" && mode == screen.display_mode) return;
  if (mode == DisplayMode::kMonitor)
    screen.pages.monitor.request = {line.Value(2), line.Value(3), line.Value(4)};
  screen.SetDisplayMode(*mode);
  screen.services.pump().Pump();
  if (screen.controls.command_line->Visible()) screen.controls.command_line->SetFocus();
}

template <bool kReplace>
void Message(Interpreter& line) {
  // Both msg+ and msg= get the whole text as one argument. Only its first five characters are
  // traced. An empty msg= is noted but still runs, so the page's Set gets an empty string after
  // marker replacement.
  Screen& screen = ScreenOf(line);
  std::string text = line.Value(1);
  line.Note(text.substr(0, 5), "...");
  if (kReplace && text.empty()) line.Note("<-Falta texto!!!");
  text = screen.MarkersReplaced(text);
  if (kReplace)
    screen.page().Set(text);
  else
    screen.page().Add(text);
}

void ClearMessage(Interpreter& line) {
  ScreenOf(line).page().Clear();
}

void LineFeed(Interpreter& line) {
  ScreenOf(line).page().LineFeed();
}

// ---- the text style

// Copies the style's font onto the text page, the message line and the scene.
void ApplyFonts(Screen& screen, bool colours_only = false) {
  // Each font is read from its control and only chosen fields change, so bold, italic and
  // underline survive. The scene gets the message line's font rather than its own. With
  // colours_only set, face and size are left alone.
  FontSpec page = screen.controls.text_page->Font();
  FontSpec line_font = screen.controls.message_line->Font();
  const Color text = HexToColor(screen.settings.text_style.text);
  if (!colours_only) {
    page.face = line_font.face = screen.settings.text_style.face;
    page.size = line_font.size = screen.settings.text_style.size;
  }
  page.color = line_font.color = text;
  screen.controls.text_page->SetFont(page);
  screen.controls.message_line->SetFont(line_font);
  screen.controls.scene->SetFont(line_font);
}

void SetFont(Interpreter& line) {
  // Empty face, size and colour arguments keep the current values, but the three flags are always
  // rewritten: a non-empty argument 4, 5 or 6 turns bold, italic or underline on, and an empty one
  // turns it off. Only the stored style changes here; controls pick it up later, as the text box's
  // Restyle does.
  TextStyle& s = ScreenOf(line).settings.text_style;
  if (!line.args[1].empty()) s.face = line.Value(1);
  if (!line.args[2].empty()) s.size = StrToInt(line.Value(2));
  if (!line.args[3].empty()) s.text = line.Value(3);
  s.flags = {!line.args[4].empty(), !line.args[5].empty(), !line.args[6].empty()};
  line.Note(s.face, ",");
  line.Note(s.size, ",");
  line.Note(s.text, ",", s.flags.bold ? "bold," : "normal,", s.flags.italic ? "italic," : "normal,",
            s.flags.underline ? "undelined," : "normal");
}

void FontFace(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  // An empty argument falls back to the configured face, and the change is applied at once through
  // ApplyFonts.
  screen.settings.text_style.face = OrDefault(line.Value(1), screen.config.Line(kFontFace));
  line.Note(screen.settings.text_style.face);
  ApplyFonts(screen);
}

void FontSize(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  // An empty argument falls back to the configured size, and it is applied through ApplyFonts.
  const std::string size = OrDefault(line.Value(1), screen.config.Line(kFontSize));
  screen.settings.text_style.size = StrToInt(size);
  line.Note(size);
  ApplyFonts(screen);
}

void FontStyle(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  // With no argument the string "biu" is parsed. On each of the three controls only the three
  // flags change; face, size and colour stay.
  const std::string style = OrDefault(line.Value(1), "biu");
  line.Note(style);
  screen.settings.text_style.flags = ParseStyleString(style);
  for (Control* c : std::initializer_list<Control*>{
           screen.controls.text_page, screen.controls.message_line, screen.controls.scene}) {
    FontSpec font = c->Font();
    font.bold = screen.settings.text_style.flags.bold;
    font.italic = screen.settings.text_style.flags.italic;
    font.underline = screen.settings.text_style.flags.underline;
    c->SetFont(font);
  }
}

void TextColour(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  // The text box image and the monitor image are recoloured here as well, since ApplyFonts does
  // not touch them.
  screen.settings.text_style.text = OrDefault(line.Value(1), screen.config.Line(kTextColour));
  line.Note(screen.settings.text_style.text);
  ApplyFonts(screen, /*colours_only=*/true);
  FontSpec text_box_font = screen.controls.text_box_image->Font();
  text_box_font.color = HexToColor(screen.settings.text_style.text);
  screen.controls.text_box_image->SetFont(text_box_font);
  FontSpec monitor_font = screen.monitor.image->Font();
  monitor_font.color = text_box_font.color;
  screen.monitor.image->SetFont(monitor_font);
}

void BackgroundColour(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  // No font changes. The colour goes to the text page and the message line, and to the brushes of
  // the text box canvas, the monitor backing and the monitor image. Nothing is repainted;
  // cleartela's fill of the text box canvas uses that brush later.
  screen.settings.text_style.background =
      OrDefault(line.Value(1), screen.config.Line(kBackgroundColour));
  line.Note(screen.settings.text_style.background);
  const Color background = HexToColor(screen.settings.text_style.background);
  screen.controls.text_page->SetColor(background);
  screen.controls.message_line->SetColor(background);
  screen.backings.text_box.brush = background;
  screen.monitor.backing.brush = background;
  screen.monitor.image->Picture().brush = background;
}

void LinkColour(Interpreter& line) {
  // Only stored in the style; nothing is redrawn.
  ScreenOf(line).settings.text_style.link =
      OrDefault(line.Value(1), ScreenOf(line).config.Line(kLinkColour));
  line.Note(ScreenOf(line).settings.text_style.link);
}

void HoverColour(Interpreter& line) {
  // Only stored in the style; an empty argument takes the configured hover colour.
  ScreenOf(line).settings.text_style.hover =
      OrDefault(line.Value(1), ScreenOf(line).config.Line(kHoverColour));
  line.Note(ScreenOf(line).settings.text_style.hover);
}

void Effect(Interpreter& line) {
  const std::string name = line.Value(1);
  line.Note(name);
  // Only the listed names are stored, the empty name included; any other name keeps the current
  // effect and is only traced.
  for (const char* known : {"", "scrollup", "direct", "down", "botton", "direto"}) {
    if (name == known) {
      ScreenOf(line).pages.text.effect = name;
      return;
    }
  }
  line.Note(" <- efeito n\xE3o implementado");
}

void TypingDelay(Interpreter& line) {
  // A missing or non-numeric delay becomes 0.
  ScreenOf(line).pages.text.typing_delay = ReadIntOr(OrDefault(line.Value(1), "0"), 0);
}

void AutoClear(Interpreter& line) {
  const std::string value = line.Value(1);
  // Only "on" and "off" change the setting; anything else, empty included, keeps it.
  if (value == "on") ScreenOf(line).settings.auto_clear = true;
  if (value == "off") ScreenOf(line).settings.auto_clear = false;
}

void TextPosition(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  // Only pages with a text position accept it, such as the text box page. An empty or "$"
  // coordinate is kept, and a non-number reads as 0, so "$" for x and 40 for y moves only y.
  if (!screen.page().HasTextPosition()) return line.Note(" <--- n\xE3o est\xE1 no modo 3");
  const std::string x = line.Value(1), y = line.Value(2);
  if (!x.empty() && x != "$") screen.settings.text_x = ClampCoordinate(ReadIntOr(x, 0));
  if (!y.empty() && y != "$") screen.settings.text_y = ClampCoordinate(ReadIntOr(y, 0));
  line.Note(screen.settings.text_x, ",", screen.settings.text_y);
}

void LineDown(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  int& y = screen.settings.text_y;
  if (!screen.page().HasTextPosition()) return;
  // The default step is 10 pixels, and after the move the text box canvas is asked to grow to the
  // new y.
  y = ClampCoordinate(int64_t{y} + ReadIntOr(OrDefault(line.Value(1), "10"), 0));
  screen.GrowTextBoxCanvas(y);
}

// ---- box text

void BoxTextCommand(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  Page& page = screen.page();
  // The scene's, the text box's or the monitor's; other pages only trace the line.
  const Surface* target = page.BoxTextSurface();
  // Pages without a surface take the style fallback from the scene control's font.
  const Control& drawn_on = target ? *target->image : *screen.controls.scene;
  Screen::BoxText box;
  // A raw "$" stays "$" instead of being read as a value; markers are then replaced with line
  // breaks off.
  box.text = line.args[1] == "$" ? "$" : line.Value(1);
  box.text = screen.MarkersReplaced(box.text, /*line_breaks=*/false);
  const std::string x = line.Value(2), y = line.Value(3);
  // An empty or "$" x or y falls back to the text position; the page's PlaceBoxText turns them and
  // the raw width and height arguments into the rectangle.
  const Rect place = page.PlaceBoxText(
      x.empty() || x == "$" ? screen.settings.text_x : ClampCoordinate(ReadIntOr(x, 0)),
      y.empty() || y == "$" ? screen.settings.text_y : ClampCoordinate(ReadIntOr(y, 0)),
      line.Value(4), line.Value(5));
  box.x = place.left;
  box.y = place.top;
  box.width = place.width;
  box.height = place.height;
  box.colour = OrDefault(line.Value(6), screen.settings.text_style.text);
  box.background = OrDefault(line.Value(8), screen.settings.text_style.background);
  // A size that is missing or not a number becomes the style's size; with a style size of 14 and
  // an argument "x" the box gets 14.
  box.size = ReadIntOr(OrDefault(line.Value(9), std::to_string(screen.settings.text_style.size)),
                       screen.settings.text_style.size);
  box.style = line.Value(7);
  if (box.style.empty()) {
    // A target written in exactly one style keeps that style.
    const FontSpec& font = drawn_on.Font();
    // Each letter is raised only when its flag is the only one set: a bold-only font gives "Biu",
    // while bold with italic stays "biu".
    box.style = "biu";
    if (font.bold && !font.italic && !font.underline) box.style[0] = 'B';
    if (font.italic && !font.bold && !font.underline) box.style[1] = 'I';
    if (font.underline && !font.bold && !font.italic) box.style[2] = 'U';
  }
  if (line.tracing) {
    line.Note(box.text.substr(0, 5), ",");
    line.Note(box.x, ",", box.y, ",", box.width, ",", box.height, ",");
    line.Note(box.colour, ",", box.style, ",", box.background, ",", box.size);
  }
  // The page decides where the box is drawn.
  page.DrawBoxText(std::move(box));
}

void ClearTextStore(Interpreter& line) {
  ScreenOf(line).settings.text_store.clear();
}

// ---- clears

Color ColourOr(Interpreter& line, int i) {
  // Argument i as a hex colour, or the style background when it is empty.
  return HexToColor(OrDefault(line.Value(i), ScreenOf(line).settings.text_style.background));
}

// Arguments 2 to 5 as a rectangle: empty x, y are 0; empty width and
// height cover the control.
Rect RectArgs(Interpreter& line, const Control& control) {
  // Only an empty argument takes the fallback; a non-number reads as 0, so a width of "abc" gives
  // 0, not the control's width.
  auto number = [&](int i, int fallback) {
    return ReadIntOr(OrDefault(line.Value(i), std::to_string(fallback)), 0);
  };
  return {number(2, 0), number(3, 0), number(4, control.Width()), number(5, control.Height())};
}

void ClearBackdrop(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const Color colour = ColourOr(line, 1);
  // Fills only the rectangle on the backdrop picture, then presents the whole backdrop surface.
  screen.controls.backdrop->Picture().FillRect(RectArgs(line, *screen.controls.backdrop), colour);
  screen.presenter.Present(screen.surfaces.Of(*screen.controls.backdrop));
}

void ClearScene(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const Color colour = ColourOr(line, 1);
  // A page that handles the clear returns true and nothing else happens. Otherwise arguments 2 to
  // 5 are ignored, and the whole scene backing and scene picture take the colour.
  if (screen.page().ClearScreen(colour)) return;
  screen.backings.scene.FillRect(
      {0, 0, screen.controls.scene->Width(), screen.controls.scene->Height()}, colour);
  screen.controls.scene->Picture().Fill(colour);
  screen.presenter.Repaint(screen.surfaces.Of(*screen.controls.scene));
  // The text box canvas keeps its own brush, the background colour.
  screen.backings.text_box.Fill(screen.backings.text_box.brush);
  screen.presenter.Present(screen.surfaces.Of(*screen.controls.text_box_image));
}

void ClearSceneBuffer(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const Color colour = ColourOr(line, 1);
  // Unlike cleartela, only the given rectangle of the scene backing is filled, and nothing is
  // presented or repainted.
  if (screen.page().ClearBuffer(colour)) return;
  screen.backings.scene.FillRect(RectArgs(line, *screen.controls.scene), colour);
}

void ClearPanel(Interpreter& line) {
  // The whole panel backing is filled; no rectangle arguments are read.
  ScreenOf(line).backings.panel.Fill(ColourOr(line, 1));
}

// ---- objects and pictures on surfaces

void ShowObject(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::vector<std::string>& objects = line.game.objects;
  // An unknown object name ends the command without a trace.
  const int object = FindObject(objects, line.Value(1));
  if (object < 0) return;
  ShownObject shown;
  shown.part = line.Value(2);
  shown.target = line.Value(3);
  shown.x = line.Coordinate(4);
  shown.y = line.Coordinate(5);
  shown.width = line.Coordinate(6);
  shown.height = line.Coordinate(7);
  // Title and description get markers replaced before the page sees them.
  shown.title = screen.MarkersReplaced(RecordLine(objects, object, kTitle));
  shown.description = screen.MarkersReplaced(RecordLine(objects, object, kDescription));
  // Read only when shown: a short record raises the list index error then.
  if (shown.part == "shp") shown.picture = RecordLine(objects, object, kPicture);
  shown.size_change = ReadIntOr(line.Value(8), 0);
  shown.colour = line.Value(9);
  // Slots 1 to 9 hold the raw argument values; slot 0 is not set here.
  for (int i = 1; i < 10; ++i) shown.arguments[i] = line.Value(i);
  screen.page().ShowObject(shown);
}

void Display(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  Displayed shown;
  shown.source = line.args[1] == "$" ? "$" : line.Value(1);
  shown.target = line.Value(2);
  shown.place = {line.Coordinate(3), line.Coordinate(4), line.Coordinate(5), line.Coordinate(6)};
  shown.width = line.Value(5);
  shown.height = line.Value(6);
  shown.align_or_size = line.Value(7);
  shown.colour = line.Value(8);
  shown.style = line.Value(9);
  const std::string& source = shown.source;
  const std::string& target = shown.target;
  // The map takes pictures only, each saved with the map at once.
  const bool onto_map = target == "map";
  // The map surface comes from the map itself; other targets are looked up by name, and an unknown
  // name gives null.
  const Surface* surface = onto_map ? &screen.map.surface() : screen.surfaces.Named(target);
  // A picture needs its file in the image folder and a known target. The page may take it first
  // (the text box page takes "tel"); otherwise a scene-ruled surface is skipped while the scene is
  // not shown.
  if (IsPictureName(source)) {
    if (!GameFileExists(line.game.image_folder + source))
      return line.Note(source, " <--- arquivo inexistente!");
    if (!surface) return line.Note(target, " <--- n\xE3o indicou o local tel/fnc/tel!");
    if (screen.page().DisplayPicture(shown)) return;
    if (surface->scene_rules && !screen.SceneShown()) return;
    screen.DrawPicture(source, *surface, shown.place);
    if (onto_map) screen.map.SaveAs(screen.map.save_file);
    return;
  }
  if (!surface) return line.Note(target, " <--- n\xE3o indicou o local tel/fnc/tel!");
  if (screen.page().DisplayText(shown)) return;
  // The map takes no text, so a text source aimed at "map" ends here.
  if (onto_map) return;
  if (surface->scene_rules && !screen.SceneShown()) return;
  Screen::BoxText box;
  // "$" draws the page's stored text. Without a width the box spans the target canvas's full
  // width, not the remainder from the text position as on the text box page.
  box.text = screen.MarkersReplaced(source == "$" ? screen.page().StoredText() : source,
                                    /*line_breaks=*/false);
  box.x = shown.place.left;
  box.y = shown.place.top;
  box.width = shown.width.empty() ? surface->canvas->Width() : shown.place.width;
  box.height = shown.place.height;
  box.size = ReadIntOr(shown.align_or_size, 0);
  box.colour = shown.colour;
  box.style = shown.style;
  box.background = "0";
  screen.DrawBoxText(box, *surface);
}

void ObjectGridCommand(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  std::string place = line.Value(1);
  // "loc" means the current location; the target defaults to "fnc" and the size to the panel
  // backing's size.
  if (place == "loc") place = line.game.current_location;
  const std::string target = OrDefault(line.Value(2), "fnc");
  const Surface* surface = screen.surfaces.Named(target);
  const int x = line.Coordinate(3), y = line.Coordinate(4);
  const int width = line.Coordinate(5, screen.backings.panel.Width());
  const int height = line.Coordinate(6, screen.backings.panel.Height());
  // At least one column, so "0" or a negative count gives 1 and the cell width never divides by
  // zero: width 500 with 5 columns gives 100.
  const int columns = std::max(1, ReadIntOr(OrDefault(line.Value(7), "5"), 5));
  // The page is asked before the null check, so it can handle a target the registry does not know.
  if (screen.page().ShowObjectGrid(target, place, x, y, width, height, columns) || !surface) return;
  screen.DrawObjectGrid({place, {x, y, width, height}, width / columns, columns}, *surface);
}

// Loads the pictures of the objects at a place, so a server can send missing ones.
void PreloadPictures(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  const std::string which = line.Value(1);
  // Only pages that show pictures, and only "loc" or "jog"; "jog" itself is used as the place
  // name.
  if (!screen.page().ShowsPictures() || (which != "loc" && which != "jog")) return;
  const std::string place = which == "loc" ? line.game.current_location : which;
  int loaded = 0;
  // At most 12 matching objects are loaded, each into a scratch bitmap that is then dropped.
  for (int object = 0; object < ObjectCount(line.game.objects) && loaded < 12; ++object) {
    if (RecordLine(line.game.objects, object, kPlace) != place) continue;
    Bitmap scratch;
    screen.LoadArcadePicture(RecordLine(line.game.objects, object, kPicture), scratch);
    ++loaded;
  }
}

// The message line's scroll bars.
void MessageBars(Interpreter& line) {
  std::string kind = line.Value(1);
  // Empty means "no"; an unknown kind leaves the bars as they are.
  if (kind.empty()) kind = "no";
  if (kind == "no")
    ScreenOf(line).controls.message_line->SetScrollBars(false, false);
  else if (kind == "hrz")
    ScreenOf(line).controls.message_line->SetScrollBars(true, false);
  else if (kind == "vrt")
    ScreenOf(line).controls.message_line->SetScrollBars(false, true);
  else if (kind == "both")
    ScreenOf(line).controls.message_line->SetScrollBars(true, true);
}

// Every page cleared at once.
void ClearAll(Interpreter& line) {
  Screen& screen = ScreenOf(line);
  // Unlike cleartela, the text box canvas gets the style background, not its brush, and the text
  // store and text position are left as they are.
  const Color background = HexToColor(screen.settings.text_style.background);
  screen.controls.text_page->Clear();
  screen.controls.command_line->SetText("");
  screen.controls.message_line->Clear();
  screen.controls.scene->Picture().Fill(background);
  screen.presenter.Repaint(screen.surfaces.Of(*screen.controls.scene));
  screen.backings.scene.Fill(background);
  screen.controls.command_panel->Picture().Fill(background);
  screen.presenter.Repaint(screen.surfaces.Of(*screen.controls.command_panel));
  screen.backings.text_box.Fill(background);
  screen.presenter.Present(screen.surfaces.Of(*screen.controls.text_box_image));
  screen.services.pump().Pump();
}

}  // namespace

void RegisterTextCommands(CommandTable& table) {
  // Aliases share one handler, but SwitchMode compares the command name with "modo=", so that
  // alias alone skips a switch to the current mode.
  table.Add({"modo=", "setmode=", "setmode", "mode="}, SwitchMode);
  table.Add({"msg+"}, Message<false>, ArgumentMode::WholeText);
  table.Add({"msg="}, Message<true>, ArgumentMode::WholeText);
  table.Add({"clearmsg"}, ClearMessage);
  table.Add({"fonte", "fonte=", "font", "font="}, SetFont);
  table.Add({"fntface="}, FontFace);
  table.Add({"fntsize="}, FontSize);
  table.Add({"fntsty="}, FontStyle);
  table.Add({"corfnd="}, BackgroundColour);
  table.Add({"cortxt="}, TextColour);
  table.Add({"corlnk="}, LinkColour);
  table.Add({"corvzk="}, HoverColour);
  table.Add({"efeito=", "effect="}, Effect);
  table.Add({"veltec="}, TypingDelay);
  table.Add({"autocls", "autocls="}, AutoClear);
  table.Add({"linefeed"}, LineFeed);
  table.Add({"postxt", "postxt="}, TextPosition);
  table.Add({"lnfeed="}, LineDown);
  table.Add({"btxt", "btxt=", "boxtexto", "boxtexto=", "print", "print=", "printx"},
            BoxTextCommand);
  table.Add({"cleartxt", "clear$"}, ClearTextStore);
  table.Add({"clearpan"}, ClearBackdrop);
  table.Add({"cleartela", "clearscreen"}, ClearScene);
  table.Add({"clearbuf", "clearbuff"}, ClearSceneBuffer);
  table.Add({"clearfunc", "clearfnc"}, ClearPanel);
  table.Add({"showobj="}, ShowObject);
  table.Add({"display", "display="}, Display);
  table.Add({"dispobj=", "displayobjetos=", "dispobjts=", "showobjs="}, ObjectGridCommand);
  table.Add({"listaobjetos"}, PreloadPictures);
  table.Add({"msgbar="}, MessageBars);
  table.Add({"cleartotal"}, ClearAll);
}

}  // namespace velora
