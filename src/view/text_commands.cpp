// Text output, fonts and colours: the display mode switch, text on the
// pages, the text style, box text, clears and objects shown on surfaces.
#include "view/text_commands.h"

#include "app/main_window.h"
#include "platform/application.h"
#include "platform/files.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/picture_files.h"
#include "view/text_markers.h"
#include "world/object_table.h"

namespace velora {
namespace {

// ---- display mode and page text

void SwitchMode(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string name = line.Value(1);
  line.Note(name);
  main.command_line->SetText("");
  main.areas.ResetGroups();
  main.monitor_scale = 1.0;
  const std::optional<DisplayMode> mode = ParseDisplayMode(name);
  if (!mode) return line.Note(" <--- modo desconhecido");
  if (line.command == "modo=" && mode == main.display_mode) return;
  main.SetDisplayMode(*mode);
  PumpMessages();
  if (main.command_line->Visible()) main.command_line->SetFocus();
}

template <bool kReplace>
void Message(Interpreter& line) {
  MainWindow& main = Main(line);
  std::string text = line.Value(1);
  line.Note(text.substr(0, 5), "...");
  if (kReplace && text.empty()) line.Note("<-Falta texto!!!");
  text = ReplaceMarkers(text, main.display_mode);
  if (kReplace)
    main.page().Set(text);
  else
    main.page().Add(text);
}

void ClearMessage(Interpreter& line) {
  Main(line).page().Clear();
}

void LineFeed(Interpreter& line) {
  Main(line).page().LineFeed();
}

// ---- the text style

// Copies the style's font onto the text page, the message line and the scene.
void ApplyFonts(MainWindow& main, bool colours_only = false) {
  FontSpec page = main.text_page->Font();
  FontSpec line_font = main.message_line->Font();
  const Color text = HexToColor(main.text_style.text);
  if (!colours_only) {
    page.face = line_font.face = main.text_style.face;
    page.size = line_font.size = main.text_style.size;
  }
  page.color = line_font.color = text;
  main.text_page->SetFont(page);
  main.message_line->SetFont(line_font);
  main.scene->SetFont(line_font);
}

void SetFont(Interpreter& line) {
  TextStyle& s = Main(line).text_style;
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
  MainWindow& main = Main(line);
  main.text_style.face = OrDefault(line.Value(1), main.config.Line(15));
  line.Note(main.text_style.face);
  ApplyFonts(main);
}

void FontSize(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string size = OrDefault(line.Value(1), main.config.Line(16));
  main.text_style.size = StrToInt(size);
  line.Note(size);
  ApplyFonts(main);
}

void FontStyle(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string style = OrDefault(line.Value(1), "biu");
  line.Note(style);
  main.text_style.flags = ParseStyleString(style);
  for (Control* c :
       std::initializer_list<Control*>{main.text_page, main.message_line, main.scene}) {
    FontSpec font = c->Font();
    font.bold = main.text_style.flags.bold;
    font.italic = main.text_style.flags.italic;
    font.underline = main.text_style.flags.underline;
    c->SetFont(font);
  }
}

void TextColour(Interpreter& line) {
  MainWindow& main = Main(line);
  main.text_style.text = OrDefault(line.Value(1), main.config.Line(19));
  line.Note(main.text_style.text);
  ApplyFonts(main, /*colours_only=*/true);
}

void BackgroundColour(Interpreter& line) {
  MainWindow& main = Main(line);
  main.text_style.background = OrDefault(line.Value(1), main.config.Line(18));
  line.Note(main.text_style.background);
  const Color background = HexToColor(main.text_style.background);
  main.text_page->SetColor(background);
  main.message_line->SetColor(background);
}

void LinkColour(Interpreter& line) {
  Main(line).text_style.link = OrDefault(line.Value(1), Main(line).config.Line(20));
  line.Note(Main(line).text_style.link);
}

void HoverColour(Interpreter& line) {
  Main(line).text_style.hover = OrDefault(line.Value(1), Main(line).config.Line(21));
  line.Note(Main(line).text_style.hover);
}

void Effect(Interpreter& line) {
  const std::string name = line.Value(1);
  line.Note(name);
  for (const char* known : {"", "scrollup", "direct", "down", "botton", "direto"}) {
    if (name == known) {
      Main(line).pages.text.effect = name;
      return;
    }
  }
  line.Note(" <- efeito n\xE3o implementado");
}

void TypingDelay(Interpreter& line) {
  Main(line).pages.text.typing_delay = ReadIntOr(OrDefault(line.Value(1), "0"), 0);
}

void AutoClear(Interpreter& line) {
  const std::string value = line.Value(1);
  if (value == "on") Main(line).auto_clear = true;
  if (value == "off") Main(line).auto_clear = false;
}

void TextPosition(Interpreter& line) {
  MainWindow& main = Main(line);
  if (main.display_mode != DisplayMode::kTextBox)
    return line.Note(" <--- n\xE3o est\xE1 no modo 3");
  const std::string x = line.Value(1), y = line.Value(2);
  if (!x.empty() && x != "$") main.text_x = ClampCoordinate(ReadIntOr(x, 0));
  if (!y.empty() && y != "$") main.text_y = ClampCoordinate(ReadIntOr(y, 0));
  line.Note(main.text_x, ",", main.text_y);
}

void LineDown(Interpreter& line) {
  int& y = Main(line).text_y;
  if (Main(line).display_mode == DisplayMode::kTextBox)
    y = ClampCoordinate(int64_t{y} + ReadIntOr(OrDefault(line.Value(1), "10"), 0));
}

// ---- box text

void BoxTextCommand(Interpreter& line) {
  MainWindow& main = Main(line);
  MainWindow::BoxText box;
  box.text = line.args[1] == "$" ? "$" : line.Value(1);
  box.text = ReplaceMarkers(box.text, main.display_mode, /*line_breaks=*/false);
  const std::string x = line.Value(2), y = line.Value(3);
  box.x = x.empty() || x == "$" ? main.text_x : ClampCoordinate(ReadIntOr(x, 0));
  box.y = y.empty() || y == "$" ? main.text_y : ClampCoordinate(ReadIntOr(y, 0));
  const std::string width = line.Value(4), height = line.Value(5);
  box.width =
      ClampCoordinate(width.empty() ? int64_t{main.scene->Width()} - box.x : ReadIntOr(width, 0));
  box.height = ClampCoordinate(height.empty() ? int64_t{main.scene->Height()} - box.y
                                              : ReadIntOr(height, 0));
  box.colour = OrDefault(line.Value(6), main.text_style.text);
  box.background = OrDefault(line.Value(8), main.text_style.background);
  box.size = ReadIntOr(OrDefault(line.Value(9), std::to_string(main.text_style.size)),
                       main.text_style.size);
  box.style = line.Value(7);
  if (box.style.empty()) {
    // A target written in exactly one style keeps that style.
    const FontSpec& font = main.scene->Font();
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
  if (main.display_mode != DisplayMode::kScene)
    return;  // the text box and monitor pages draw their own
  main.text_store = main.message_line->Text();
  main.DrawBoxText(box, *main.surfaces.Named("tel"));
}

void ClearTextStore(Interpreter& line) {
  Main(line).text_store.clear();
}

// ---- clears

Color ColourOr(Interpreter& line, int i) {
  return HexToColor(OrDefault(line.Value(i), Main(line).text_style.background));
}

// Arguments 2 to 5 as a rectangle: empty x, y are 0; empty width and
// height cover the control.
struct Rect {
  int x, y, w, h;
};
Rect RectArgs(Interpreter& line, const Control& control) {
  auto number = [&](int i, int fallback) {
    return ReadIntOr(OrDefault(line.Value(i), std::to_string(fallback)), 0);
  };
  return {number(2, 0), number(3, 0), number(4, control.Width()), number(5, control.Height())};
}

void ClearBackdrop(Interpreter& line) {
  MainWindow& main = Main(line);
  const Color colour = ColourOr(line, 1);
  const Rect r = RectArgs(line, *main.backdrop);
  main.backdrop->Picture().FillRect(r.x, r.y, r.w, r.h, colour);
  main.backdrop->Invalidate();
}

void ClearScene(Interpreter& line) {
  MainWindow& main = Main(line);
  const Color colour = ColourOr(line, 1);
  main.scene_backing.FillRect(0, 0, main.scene->Width(), main.scene->Height(), colour);
  main.scene->Picture().Fill(colour);
  main.scene->Invalidate();
}

void ClearSceneBuffer(Interpreter& line) {
  MainWindow& main = Main(line);
  const Color colour = ColourOr(line, 1);
  const Rect r = RectArgs(line, *main.scene);
  main.scene_backing.FillRect(r.x, r.y, r.w, r.h, colour);
}

void ClearPanel(Interpreter& line) {
  Main(line).panel_backing.Fill(ColourOr(line, 1));
}

// ---- objects and pictures on surfaces

void ShowObject(Interpreter& line) {
  MainWindow& main = Main(line);
  const int object = FindObject(main.game.objects, line.Value(1));
  if (object < 0) return;
  const std::string what = line.Value(2), target = line.Value(3);
  const int x = line.Coordinate(4), y = line.Coordinate(5);
  const int w = line.Coordinate(6), h = line.Coordinate(7);
  const std::string title =
      ReplaceMarkers(RecordLine(main.game.objects, object, kTitle), main.display_mode);
  const std::string description =
      ReplaceMarkers(RecordLine(main.game.objects, object, kDescription), main.display_mode);
  if (main.display_mode == DisplayMode::kTextPage) {
    if (what == "tit") main.pages.text.Add(title + "\r\n");
    if (what == "dsc") main.pages.text.Add(description + "\r\n");
    return;
  }
  if (main.display_mode != DisplayMode::kScene) return;
  if (what == "dsc") main.message_line->AppendText(description + "\r\n");
  if (what == "tit") {
    if (target == "msg") main.message_line->AppendText(title + "\r\n");
    FontSpec font{main.text_style.face, main.text_style.size, HexToColor(main.text_style.text)};
    if (target == "tel") {
      font.size = ClampCoordinate(int64_t{font.size} + ReadIntOr(line.Value(8), 0));
      if (!line.Value(9).empty()) font.color = HexToColor(line.Value(9));
      // Drawn through a piece of the scene no bigger than the scene, so
      // the title stays inside its rectangle.
      Bitmap& scene = main.scene_backing;
      const int cw = std::min(w, scene.Width() - x), ch = std::min(h, scene.Height() - y);
      if (cw > 0 && ch > 0 && x >= 0 && y >= 0) {
        Bitmap clip(cw, ch);
        clip.Draw(scene, -x, -y);
        clip.DrawText(0, 0, title, font);
        scene.Draw(clip, x, y);
      }
    }
    if (target == "fnc") main.panel_backing.DrawText(x, y, title, font);
  }
  if (what == "shp") {
    if (const Surface* surface = main.surfaces.Named(target))
      main.DrawPicture(RecordLine(main.game.objects, object, kPicture), x, *surface, h, w, y);
  }
}

void Display(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string source = line.args[1] == "$" ? "$" : line.Value(1);
  const std::string target = line.Value(2);
  const int x = line.Coordinate(3), y = line.Coordinate(4);
  const int w = line.Coordinate(5), h = line.Coordinate(6);
  const Surface* surface = main.surfaces.Named(target);
  if (IsPictureName(source)) {
    if (!GameFileExists(main.game.image_folder + source))
      return line.Note(source, " <--- arquivo inexistente!");
    if (!surface) return line.Note(target, " <--- n\xE3o indicou o local tel/fnc/tel!");
    if (surface->scene_rules && main.display_mode != DisplayMode::kScene) return;
    main.DrawPicture(source, x, *surface, h, w, y);
    return;
  }
  if (!surface) return line.Note(target, " <--- n\xE3o indicou o local tel/fnc/tel!");
  if (surface->scene_rules && main.display_mode != DisplayMode::kScene) return;
  MainWindow::BoxText box;
  box.text =
      ReplaceMarkers(source == "$" ? main.message_line->Text() : source, main.display_mode, false);
  box.x = x;
  box.y = y;
  box.width = line.Value(5).empty() ? surface->canvas->Width() : w;
  box.height = h;
  box.size = ReadIntOr(line.Value(7), 0);
  box.colour = line.Value(8);
  box.style = line.Value(9);
  box.background = "0";
  main.DrawBoxText(box, *surface);
}

void ObjectGrid(Interpreter& line) {
  MainWindow& main = Main(line);
  std::string place = line.Value(1);
  if (place == "loc") place = main.game.current_location;
  const std::string target = OrDefault(line.Value(2), "fnc");
  const Surface* surface = main.surfaces.Named(target);
  if (!surface || main.display_mode == DisplayMode::kHtml ||
      main.display_mode == DisplayMode::kMonitor)
    return;
  Bitmap& canvas = *surface->canvas;
  const AreaGroup group = surface->group;
  const int x = line.Coordinate(3), y = line.Coordinate(4);
  const int width = line.Coordinate(5, main.panel_backing.Width());
  const int height = line.Coordinate(6, main.panel_backing.Height());
  const int columns = std::max(1, ReadIntOr(OrDefault(line.Value(7), "5"), 5));
  const int cell = width / columns;
  int column = 0, row = 0;
  for (int object = 0; object < ObjectCount(main.game.objects); ++object) {
    if (RecordLine(main.game.objects, object, kPlace) != place) continue;
    if (row >= height) break;
    main.LoadPicture(RecordLine(main.game.objects, object, kPicture), *main.staging);
    canvas.StretchDrawKeyed(main.staging->Picture(), x + column, y + row, cell, cell);
    Area area;
    area.x = x + column;
    area.y = y + row;
    area.width = area.height = cell;
    area.request = RecordLine(main.game.objects, object, kObjectName);
    area.cursor = 1;
    main.areas.Add(group, std::move(area));
    column += cell;
    if (column >= cell * columns) {
      column = 0;
      row += cell;
    }
  }
  if (!surface->HasBacking()) surface->image->Invalidate();
}

// The message line's scroll bars.
void MessageBars(Interpreter& line) {
  std::string kind = line.Value(1);
  if (kind.empty()) kind = "no";
  if (kind == "no")
    Main(line).message_line->SetScrollBars(false, false);
  else if (kind == "hrz")
    Main(line).message_line->SetScrollBars(true, false);
  else if (kind == "vrt")
    Main(line).message_line->SetScrollBars(false, true);
  else if (kind == "both")
    Main(line).message_line->SetScrollBars(true, true);
}

// Every page cleared at once.
void ClearAll(Interpreter& line) {
  MainWindow& main = Main(line);
  const Color background = HexToColor(main.text_style.background);
  main.text_page->Clear();
  main.command_line->SetText("");
  main.message_line->Clear();
  main.scene->Picture().Fill(background);
  main.scene->Invalidate();
  main.scene_backing.Fill(background);
  main.command_panel->Picture().Fill(background);
  main.command_panel->Invalidate();
  // The text box page's canvas joins this list when that page exists.
  PumpMessages();
}

}  // namespace

void RegisterTextCommands(CommandTable& table) {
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
  table.Add({"dispobj=", "displayobjetos=", "dispobjts=", "showobjs="}, ObjectGrid);
  table.Add({"msgbar="}, MessageBars);
  table.Add({"cleartotal"}, ClearAll);
}

}  // namespace velora
