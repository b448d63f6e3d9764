// Text output, fonts and colours: the display mode switch, text on the
// pages, the text style, box text, clears and objects shown on surfaces.
#include "app/form1.h"
#include "platform/application.h"
#include "platform/files.h"
#include "script/command_table.h"
#include "script/form3.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/picture_files.h"
#include "world/object_table.h"
#include "view/text_markers.h"

namespace velora {
namespace {

// ---- display mode and page text

void SwitchMode(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string mode = f3.Value(1);
  f3.Note(mode);
  f.Input->SetText("");
  f.areas.ResetGroups();
  f.monitor_scale = 1.0;
  if (f3.command == "modo=" && mode == f.modelo) return;
  f.SetDisplayMode(mode);
  PumpMessages();
  if (f.Input->Visible()) f.Input->SetFocus();
}

template <bool kReplace>
void Message(TForm3& f3) {
  TForm1& f = f3.main;
  std::string text = f3.Value(1);
  f3.Note(text.substr(0, 5), "...");
  if (kReplace && text.empty()) f3.Note("<-Falta texto!!!");
  text = ReplaceMarkers(text, f.modelo);
  if (f.modelo == "0") {
    f.WriteTextPage(text);
  } else if (f.modelo == "1") {
    if (kReplace) f.Msg->SetText(text);
    else f.Msg->AppendText(text);
  } else if (f.modelo == "2") {
    f.html_document.push_back(text);
  }
}

void ClearMessage(TForm3& f3) {
  TForm1& f = f3.main;
  if (f.modelo == "0") f.MsgMd0->Clear();
  else if (f.modelo == "1") f.Msg->Clear();
  else if (f.modelo == "2") f.html_document.clear();
  else if (f.modelo == "3") f.text_store.clear();
}

void LineFeed(TForm3& f3) {
  TForm1& f = f3.main;
  if (f.modelo == "0") f.WriteTextPage("\r\n");
  else if (f.modelo == "1") f.Msg->AppendText("\r\n");
  else if (f.modelo == "2") f.html_document.push_back("<br>");
  else if (f.modelo == "3")
    f.text_y = ClampCoordinate(int64_t{f.text_y} + f.text_style.size + f.text_style.size / 2);
}

// ---- the text style

// Copies the style's font onto the text page, the message line and the scene.
void ApplyFonts(TForm1& f, bool colours_only = false) {
  FontSpec page = f.MsgMd0->Font();
  FontSpec line = f.Msg->Font();
  const Color text = HexToColor(f.text_style.text);
  if (!colours_only) {
    page.face = line.face = f.text_style.face;
    page.size = line.size = f.text_style.size;
  }
  page.color = line.color = text;
  f.MsgMd0->SetFont(page);
  f.Msg->SetFont(line);
  f.Tela->SetFont(line);
}

void SetFont(TForm3& f3) {
  TextStyle& s = f3.main.text_style;
  if (!f3.args[1].empty()) s.face = f3.Value(1);
  if (!f3.args[2].empty()) s.size = StrToInt(f3.Value(2));
  if (!f3.args[3].empty()) s.text = f3.Value(3);
  s.flags = {!f3.args[4].empty(), !f3.args[5].empty(), !f3.args[6].empty()};
  f3.Note(s.face, ",");
  f3.Note(s.size, ",");
  f3.Note(s.text, ",", s.flags.bold ? "bold," : "normal,", s.flags.italic ? "italic," : "normal,",
          s.flags.underline ? "undelined," : "normal");
}

void FontFace(TForm3& f3) {
  TForm1& f = f3.main;
  f.text_style.face = OrDefault(f3.Value(1), f.config.Line(15));
  f3.Note(f.text_style.face);
  ApplyFonts(f);
}

void FontSize(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string size = OrDefault(f3.Value(1), f.config.Line(16));
  f.text_style.size = StrToInt(size);
  f3.Note(size);
  ApplyFonts(f);
}

void FontStyle(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string style = OrDefault(f3.Value(1), "biu");
  f3.Note(style);
  f.text_style.flags = ParseStyleString(style);
  for (Control* c : std::initializer_list<Control*>{f.MsgMd0, f.Msg, f.Tela}) {
    FontSpec font = c->Font();
    font.bold = f.text_style.flags.bold;
    font.italic = f.text_style.flags.italic;
    font.underline = f.text_style.flags.underline;
    c->SetFont(font);
  }
}

void TextColour(TForm3& f3) {
  TForm1& f = f3.main;
  f.text_style.text = OrDefault(f3.Value(1), f.config.Line(19));
  f3.Note(f.text_style.text);
  ApplyFonts(f, /*colours_only=*/true);
}

void BackgroundColour(TForm3& f3) {
  TForm1& f = f3.main;
  f.text_style.background = OrDefault(f3.Value(1), f.config.Line(18));
  f3.Note(f.text_style.background);
  const Color background = HexToColor(f.text_style.background);
  f.MsgMd0->SetColor(background);
  f.Msg->SetColor(background);
}

void LinkColour(TForm3& f3) {
  f3.main.text_style.link = OrDefault(f3.Value(1), f3.main.config.Line(20));
  f3.Note(f3.main.text_style.link);
}

void HoverColour(TForm3& f3) {
  f3.main.text_style.hover = OrDefault(f3.Value(1), f3.main.config.Line(21));
  f3.Note(f3.main.text_style.hover);
}

void Effect(TForm3& f3) {
  const std::string name = f3.Value(1);
  f3.Note(name);
  for (const char* known : {"", "scrollup", "direct", "down", "botton", "direto"}) {
    if (name == known) {
      f3.main.text_effect = name;
      return;
    }
  }
  f3.Note(" <- efeito n\xE3o implementado");
}

void TypingDelay(TForm3& f3) { f3.main.typing_delay = ReadIntOr(OrDefault(f3.Value(1), "0"), 0); }

void AutoClear(TForm3& f3) {
  const std::string value = f3.Value(1);
  if (value == "on") f3.main.auto_clear = true;
  if (value == "off") f3.main.auto_clear = false;
}

void TextPosition(TForm3& f3) {
  TForm1& f = f3.main;
  if (f.modelo != "3") return f3.Note(" <--- n\xE3o est\xE1 no modo 3");
  const std::string x = f3.Value(1), y = f3.Value(2);
  if (!x.empty() && x != "$") f.text_x = ClampCoordinate(ReadIntOr(x, 0));
  if (!y.empty() && y != "$") f.text_y = ClampCoordinate(ReadIntOr(y, 0));
  f3.Note(f.text_x, ",", f.text_y);
}

void LineDown(TForm3& f3) {
  int& y = f3.main.text_y;
  if (f3.main.modelo == "3")
    y = ClampCoordinate(int64_t{y} + ReadIntOr(OrDefault(f3.Value(1), "10"), 0));
}

// ---- box text

void BoxTextCommand(TForm3& f3) {
  TForm1& f = f3.main;
  TForm1::BoxText box;
  box.text = f3.args[1] == "$" ? "$" : f3.Value(1);
  box.text = ReplaceMarkers(box.text, f.modelo, /*line_breaks=*/false);
  const std::string x = f3.Value(2), y = f3.Value(3);
  box.x = x.empty() || x == "$" ? f.text_x : ClampCoordinate(ReadIntOr(x, 0));
  box.y = y.empty() || y == "$" ? f.text_y : ClampCoordinate(ReadIntOr(y, 0));
  const std::string width = f3.Value(4), height = f3.Value(5);
  box.width =
      ClampCoordinate(width.empty() ? int64_t{f.Tela->Width()} - box.x : ReadIntOr(width, 0));
  box.height =
      ClampCoordinate(height.empty() ? int64_t{f.Tela->Height()} - box.y : ReadIntOr(height, 0));
  box.colour = OrDefault(f3.Value(6), f.text_style.text);
  box.background = OrDefault(f3.Value(8), f.text_style.background);
  box.size = ReadIntOr(OrDefault(f3.Value(9), std::to_string(f.text_style.size)), f.text_style.size);
  box.style = f3.Value(7);
  if (box.style.empty()) {
    // A target written in exactly one style keeps that style.
    const FontSpec& font = f.Tela->Font();
    box.style = "biu";
    if (font.bold && !font.italic && !font.underline) box.style[0] = 'B';
    if (font.italic && !font.bold && !font.underline) box.style[1] = 'I';
    if (font.underline && !font.bold && !font.italic) box.style[2] = 'U';
  }
  if (f3.tracing) {
    f3.Note(box.text.substr(0, 5), ",");
    f3.Note(box.x, ",", box.y, ",", box.width, ",", box.height, ",");
    f3.Note(box.colour, ",", box.style, ",", box.background, ",", box.size);
  }
  if (f.modelo != "1") return;  // the text box and monitor pages draw their own
  f.text_store = f.Msg->Text();
  f.DrawBoxText(box, *f.Tela);
}

void ClearTextStore(TForm3& f3) { f3.main.text_store.clear(); }

// ---- clears

Color ColourOr(TForm3& f3, int i) {
  return HexToColor(OrDefault(f3.Value(i), f3.main.text_style.background));
}

// Arguments 2 to 5 as a rectangle: empty x, y are 0; empty width and
// height cover the control.
struct Rect {
  int x, y, w, h;
};
Rect RectArgs(TForm3& f3, const Control& control) {
  auto number = [&](int i, int fallback) {
    return ReadIntOr(OrDefault(f3.Value(i), std::to_string(fallback)), 0);
  };
  return {number(2, 0), number(3, 0), number(4, control.Width()), number(5, control.Height())};
}

void ClearBackdrop(TForm3& f3) {
  TForm1& f = f3.main;
  const Color colour = ColourOr(f3, 1);
  const Rect r = RectArgs(f3, *f.Imp);
  f.Imp->Picture().FillRect(r.x, r.y, r.w, r.h, colour);
  f.Imp->Invalidate();
}

void ClearScene(TForm3& f3) {
  TForm1& f = f3.main;
  const Color colour = ColourOr(f3, 1);
  f.scene_backing.FillRect(0, 0, f.Tela->Width(), f.Tela->Height(), colour);
  f.Tela->Picture().Fill(colour);
  f.Tela->Invalidate();
}

void ClearSceneBuffer(TForm3& f3) {
  TForm1& f = f3.main;
  const Color colour = ColourOr(f3, 1);
  const Rect r = RectArgs(f3, *f.Tela);
  f.scene_backing.FillRect(r.x, r.y, r.w, r.h, colour);
}

void ClearPanel(TForm3& f3) { f3.main.panel_backing.Fill(ColourOr(f3, 1)); }

// ---- objects and pictures on surfaces

ImageControl* TargetByName(TForm1& f, const std::string& name) {
  if (name == "tel") return f.Tela;
  if (name == "fnc") return f.TelCmd;
  if (name == "pan") return f.Imp;
  return nullptr;
}

void ShowObject(TForm3& f3) {
  TForm1& f = f3.main;
  const int object = FindObject(f.objects, f3.Value(1));
  if (object < 0) return;
  const std::string what = f3.Value(2), target = f3.Value(3);
  const int x = f3.Coordinate(4), y = f3.Coordinate(5);
  const int w = f3.Coordinate(6), h = f3.Coordinate(7);
  const std::string title = ReplaceMarkers(RecordLine(f.objects, object, kTitle), f.modelo);
  const std::string description = ReplaceMarkers(RecordLine(f.objects, object, kDescription), f.modelo);
  if (f.modelo == "0") {
    if (what == "tit") f.WriteTextPage(title + "\r\n");
    if (what == "dsc") f.WriteTextPage(description + "\r\n");
    return;
  }
  if (f.modelo != "1") return;
  if (what == "dsc") f.Msg->AppendText(description + "\r\n");
  if (what == "tit") {
    if (target == "msg") f.Msg->AppendText(title + "\r\n");
    FontSpec font{f.text_style.face, f.text_style.size, HexToColor(f.text_style.text)};
    if (target == "tel") {
      font.size = ClampCoordinate(int64_t{font.size} + ReadIntOr(f3.Value(8), 0));
      if (!f3.Value(9).empty()) font.color = HexToColor(f3.Value(9));
      // Drawn through a piece of the scene no bigger than the scene, so
      // the title stays inside its rectangle.
      Bitmap& scene = f.scene_backing;
      const int cw = std::min(w, scene.Width() - x), ch = std::min(h, scene.Height() - y);
      if (cw > 0 && ch > 0 && x >= 0 && y >= 0) {
        Bitmap clip(cw, ch);
        clip.Draw(scene, -x, -y);
        clip.DrawText(0, 0, title, font);
        scene.Draw(clip, x, y);
      }
    }
    if (target == "fnc") f.panel_backing.DrawText(x, y, title, font);
  }
  if (what == "shp") {
    if (ImageControl* surface = TargetByName(f, target)) f.DrawPicture(RecordLine(f.objects, object, kPicture), x, *surface, h, w, y);
  }
}

void Display(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string source = f3.args[1] == "$" ? "$" : f3.Value(1);
  const std::string target = f3.Value(2);
  const int x = f3.Coordinate(3), y = f3.Coordinate(4);
  const int w = f3.Coordinate(5), h = f3.Coordinate(6);
  ImageControl* surface = TargetByName(f, target);
  if (IsPictureName(source)) {
    if (!GameFileExists(f.image_folder + source)) return f3.Note(source, " <--- arquivo inexistente!");
    if (!surface) return f3.Note(target, " <--- n\xE3o indicou o local tel/fnc/tel!");
    if (surface == f.Tela && f.modelo != "1") return;
    f.DrawPicture(source, x, *surface, h, w, y);
    return;
  }
  if (!surface) return f3.Note(target, " <--- n\xE3o indicou o local tel/fnc/tel!");
  if (surface == f.Tela && f.modelo != "1") return;
  TForm1::BoxText box;
  box.text = ReplaceMarkers(source == "$" ? f.Msg->Text() : source, f.modelo, false);
  box.x = x;
  box.y = y;
  box.width = f3.Value(5).empty() ? f.CanvasOf(*surface).Width() : w;
  box.height = h;
  box.size = ReadIntOr(f3.Value(7), 0);
  box.colour = f3.Value(8);
  box.style = f3.Value(9);
  box.background = "0";
  f.DrawBoxText(box, *surface);
}

void ObjectGrid(TForm3& f3) {
  TForm1& f = f3.main;
  std::string place = f3.Value(1);
  if (place == "loc") place = f.posic;
  const std::string target = OrDefault(f3.Value(2), "fnc");
  ImageControl* surface = TargetByName(f, target);
  if (!surface || f.modelo == "2" || f.modelo == "4") return;
  Bitmap& canvas = f.CanvasOf(*surface);
  const AreaGroup group = f.AreaGroupOf(*surface);
  const int x = f3.Coordinate(3), y = f3.Coordinate(4);
  const int width = f3.Coordinate(5, f.panel_backing.Width());
  const int height = f3.Coordinate(6, f.panel_backing.Height());
  const int columns = std::max(1, ReadIntOr(OrDefault(f3.Value(7), "5"), 5));
  const int cell = width / columns;
  int column = 0, row = 0;
  for (int object = 0; object < ObjectCount(f.objects); ++object) {
    if (RecordLine(f.objects, object, kPlace) != place) continue;
    if (row >= height) break;
    f.LoadPicture(RecordLine(f.objects, object, kPicture), *f.BufShp);
    canvas.StretchDrawKeyed(f.BufShp->Picture(), x + column, y + row, cell, cell);
    Area area;
    area.x = x + column;
    area.y = y + row;
    area.width = area.height = cell;
    area.request = RecordLine(f.objects, object, kObjectName);
    area.cursor = 1;
    f.areas.Add(group, std::move(area));
    column += cell;
    if (column >= cell * columns) {
      column = 0;
      row += cell;
    }
  }
  if (&canvas == &surface->Picture()) surface->Invalidate();
}

}  // namespace

void RegisterTextCommands(CommandTable& table) {
  table.Add({"modo=", "setmode=", "setmode", "mode="}, SwitchMode);
  table.Add({"msg+"}, Message<false>);
  table.Add({"msg="}, Message<true>);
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
  table.Add({"btxt", "btxt=", "boxtexto", "boxtexto=", "print", "print=", "printx"}, BoxTextCommand);
  table.Add({"cleartxt", "clear$"}, ClearTextStore);
  table.Add({"clearpan"}, ClearBackdrop);
  table.Add({"cleartela", "clearscreen"}, ClearScene);
  table.Add({"clearbuf", "clearbuff"}, ClearSceneBuffer);
  table.Add({"clearfunc", "clearfnc"}, ClearPanel);
  table.Add({"showobj="}, ShowObject);
  table.Add({"display", "display="}, Display);
  table.Add({"dispobj=", "displayobjetos=", "dispobjts=", "showobjs="}, ObjectGrid);
}

}  // namespace velora
