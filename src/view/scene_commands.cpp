// The scene screen's commands.
#include "app/form1.h"
#include "platform/application.h"
#include "platform/files.h"
#include "script/command_table.h"
#include "script/form3.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/picture_files.h"
#include "view/text_markers.h"

namespace velora {
namespace {

// A game coordinate enlarged as the monitor mode shows it.
int Scaled(int value, double scale) {
  const double scaled = value * scale;
  return scaled >= kMaxCoordinate    ? kMaxCoordinate
         : scaled <= -kMaxCoordinate ? -kMaxCoordinate
                                     : static_cast<int>(scaled);
}

// "tela=": the scene picture, and the request a press on the scene runs.
void ScenePicture(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string picture = f3.Value(1);
  f3.Note(picture);
  if (!GameFileExists(f.image_folder + picture)) return f3.Note(" <--- arquivo n\xE3o existe");
  const std::string request = f.ResolveAlias(f3.Value(2));
  if (!request.empty() && !f.ScriptExists(request, ".scp"))
    return f3.Note(",", request, " <--- script n\xE3o existe");
  f.scene_click_request = request;
  if (f.modelo == "1") {
    f.LoadPicture(picture, *f.BufShp);
    f.scene_backing.StretchDraw(f.BufShp->Picture(), 0, 0, f.Tela->Width(), f.Tela->Height());
    f.PresentScene();
  }
}

void HeadsUp(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string first = f3.Value(1);
  if (first.empty()) return f3.Note(" <--- falta par\xE2metro");
  if (first == "off") {
    f.hud_on = false;
    return;
  }
  if (first == "on") {
    f3.Note("on");
    f.Hud->Picture().transparent_color = kColorKey;
    f.hud_on = true;
    f.scene_backing.DrawKeyed(f.Hud->Picture(), f.hud_x, f.hud_y);
    return;
  }
  if (first == "lnk" || first == "fig") {
    const std::string picture = f3.Value(2);
    if (!GameFileExists(f.image_folder + picture) || f.Hud->Picture().IsEmpty()) return;
    f.LoadPicture(picture, *f.BufShp);
    const Bitmap& staged = f.BufShp->Picture();
    const int x = f3.Coordinate(3), y = f3.Coordinate(4);
    const int w = f3.Coordinate(5, staged.Width()), h = f3.Coordinate(6, staged.Height());
    f.Hud->Picture().StretchDraw(staged, x, y, w, h);
    PumpMessages();
    if (first == "lnk") {
      Area area;
      area.kind = "lnk";
      area.x = x;
      area.y = y;
      area.width = w;
      area.height = h;
      area.request = f3.Value(7);
      area.cursor = ReadIntOr(OrDefault(f3.Value(8), "1"), 1);
      // Without a viewer the links wait in the viewer's group.
      f.areas.Add(f.viewer_active ? AreaGroup::Scene : AreaGroup::Viewer, std::move(area));
    }
    return;
  }
  if (GameFileExists(f.image_folder + first)) f.LoadPicture(first, *f.Hud);
  if (f.modelo != "1") return;
  if (f.Hud->Picture().IsEmpty()) return f3.Note(" <--- n\xE3o tem arquivo hud instalado");
  // The picture's name stands where x would: it reads as 0.
  f.hud_x = ClampCoordinate(ReadIntOr(first, 0));
  f.hud_y = f3.Coordinate(2);
  f3.Note(f.hud_x, ",", f.hud_y);
}

void Backdrop(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string picture = f3.Value(1);
  f3.Note(picture);
  if (picture.empty()) return f3.Note(" <--- n\xE3o informou o nome do arquivo");
  if (!GameFileExists(f.image_folder + picture)) return f3.Note(" <--- arquivo n\xE3o existe");
  f.LoadPicture(picture, *f.BufShp);
  const int w = f.BufShp->Picture().Width(), h = f.BufShp->Picture().Height();
  f.window.SetClientSize(w, h);
  f.Abok0->SetSize(w, h);
  f.Imp->SetSize(w, h);
  f.Imp->ClearPicture();
  f.LoadPicture(picture, *f.Imp);
  f.ApplyWindowShape();
}

void TopStrip(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string on = OrDefault(f3.Value(1), "on");
  f3.Note(on);
  if (on == "on") {
    f.MsgMd0->SetBounds(f.MsgMd0->Left(), 20, f.MsgMd0->Width(), f.MsgMd0->Height() - 20);
    f.BarraTop->SetSize(f.MsgMd0->Width(), f.BarraTop->Height());
    f.BarraTop->SetColor(f.Input->ColorValue());
  } else if (on == "off") {
    f.MsgMd0->SetBounds(f.MsgMd0->Left(), 5, f.MsgMd0->Width(), f.MsgMd0->Height() + 20);
  }
}

void Border(TForm3& f3) {
  TForm1& f = f3.main;
  const int width = ReadIntOr(f3.Value(1), 0);
  const Color colour = HexToColor(OrDefault(f3.Value(2), "000000"));
  ImageControl* image = f.Abok0->PageName() == "Abertura" ? f.TelAber
                         : f.Abok0->PageIndex() == 0     ? f.Imp
                                                         : nullptr;
  if (!image || image->Picture().IsEmpty()) return;
  Bitmap& picture = image->Picture();
  picture.FrameRect(0, 0, picture.Width(), picture.Height(), colour, width);
  image->Invalidate();
}

void Caption(TForm3& f3) {
  TForm1& f = f3.main;
  std::string text = OrDefault(f3.Value(1), "Sem texto.");
  text = ReplaceMarkers(text, f.modelo);
  if (text == "$") text = f.text_store;
  const int x = f3.Coordinate(2), y = f3.Coordinate(3);
  const int w = f3.Coordinate(4), h = f3.Coordinate(5);
  const std::string face = f3.Value(6), size = OrDefault(f3.Value(7), "1");
  const std::string colour = f3.Value(8), shadow = f3.Value(9);
  f3.Note(text, ",", f3.Value(2), ",", f3.Value(3), ",");
  f3.Note(face, ",", size, ",", colour, ",", shadow);
  if (f.modelo != "1") return;
  Label::Align align = f.alignment == "right"    ? Label::Align::Right
                       : f.alignment == "center" ? Label::Align::Center
                                                 : Label::Align::Left;
  FontSpec font = f.Legda->Font();
  font.face = face;
  font.size = ReadIntOr(size, 1);
  if (!colour.empty()) font.color = HexToColor(colour);
  font.bold = f.text_style.flags.bold;
  font.italic = f.text_style.flags.italic;
  font.underline = f.text_style.flags.underline;
  FontSpec shadow_font = font;
  shadow_font.color = shadow.empty() ? f.Sombra->Font().color : HexToColor(shadow);
  f.Legda->SetBounds(x, y, w, h);
  f.Legda->SetFont(font);
  f.Legda->SetAlignment(align);
  f.Legda->SetText(text);
  // The shadow lies under the caption, 2 pixels down and left when its colour differs.
  const bool offset = shadow_font.color != font.color;
  f.Sombra->SetBounds(offset ? x - 2 : x, offset ? y + 2 : y, w, h);
  f.Sombra->SetFont(shadow_font);
  f.Sombra->SetAlignment(align);
  f.Sombra->SetText(text);
  f.Legda->BringToFront();
}

void Shape(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string source = f3.Value(1);
  if (source.empty()) return f3.Note(" <--- informe nome do shape/texto");
  const double scale = f.monitor_scale;
  const int x = Scaled(ReadIntOr(f3.Value(2), 0), scale);
  const int y = Scaled(ReadIntOr(f3.Value(3), 0), scale);
  int w = ReadIntOr(f3.Value(4), 0), h = ReadIntOr(f3.Value(5), 0);
  const std::string request = f3.Value(6);
  if (f.modelo != "1") return;  // the monitor page draws its own shapes
  Bitmap& canvas = f.scene_backing;
  if (IsPictureName(source)) {
    if (!GameFileExists(f.image_folder + source)) return f3.Note(" <--- arquivo inexistente!");
    f.LoadPicture(source, *f.BufShp);
    const Bitmap& staged = f.BufShp->Picture();
    w = Scaled(w ? w : staged.Width(), scale);
    h = Scaled(h ? h : staged.Height(), scale);
    canvas.StretchDrawKeyed(staged, x, y, w, h);
  } else {
    const FontSpec font = f.Tela->Font();
    const Bitmap::Extent extent = Bitmap::TextExtent(source, font);
    w = extent.width;
    h = extent.height;
    canvas.DrawText(x, y, source, font);
    if (!request.empty()) {
      const int yu = ClampCoordinate(int64_t{Scaled(f.link_underline_offset, scale)} + y + h - 6);
      canvas.DrawLine(x, yu, ClampCoordinate(int64_t{x} + w), yu, font.color,
                      Scaled(f.link_underline_size, scale));
    }
  }
  if (request.empty()) return;
  Area area;
  area.text = source;
  area.request = f.ResolveAlias(request);
  area.pressed = f3.Value(7);
  area.x = x;
  area.y = y;
  area.width = w;
  area.height = h;
  area.cursor = 1;
  f.areas.Add(AreaGroup::Scene, std::move(area));
}

void Refresh(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string what = f3.Value(1);
  if (what == "fnc") {
    f.TelCmd->SetPicture(f.panel_backing);
    PumpMessages();
  } else if (what == "btfim") {
    f.LoadExitButton("U-");
  } else if (what != "btedc") {
    if (f.modelo == "1") f.PresentScene();
    PumpMessages();
  }
}

void SaveScene(TForm3& f3) {
  TForm1& f = f3.main;
  if (f.modelo == "1") f.scene_backing.Draw(f.Tela->Picture(), 0, 0);
}

void Visible(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string first = f3.Value(1);
  if (first == "false") return f.window.Hide();
  if (first == "true") return f.window.Show();
  if (first == "stop") return f.window.SetEnabled(false);
  if (first == "cont") return f.window.SetEnabled(true);
  const std::initializer_list<std::initializer_list<Control*>> parts = {
      {f.Abok1}, {f.Abok2}, {f.Input}, {f.btFim, f.lbFim}};
  int i = 1;
  for (const auto& part : parts) {
    const std::string value = f3.Value(i++);
    for (Control* c : part) {
      if (value == "on") c->SetVisible(true);
      if (value == "off") c->SetVisible(false);
    }
  }
}

void Focus(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string target = f3.Value(1);
  f3.Note(target);
  f.window.SetFocus();
  f.window.BringToFront();
  if (target == "inp") f.Input->SetFocus();
  if (target == "fnc") f.Abok2->BringToFront();
  if (target == "vsr") f.Abok1->BringToFront();
  if (target == "msg" && f.modelo == "0") f.MsgMd0->SetFocus();
}

}  // namespace

void RegisterSceneCommands(CommandTable& table) {
  table.Add({"tela", "tela=", "telpos", "telpos=", "telloc", "telloc="}, ScenePicture);
  table.Add({"hud="}, HeadsUp);
  table.Add({"painel", "painel=", "loadpainel", "loadpainel=", "loadpan", "loadpan="}, Backdrop);
  table.Add({"barratop"}, TopStrip);
  table.Add({"borda=", "border="}, Border);
  table.Add({"legenda=", "subtitle="}, Caption);
  table.Add({"shape", "shape="}, Shape);
  table.Add({"refresh"}, Refresh);
  table.Add({"savebuf", "putbuf"}, SaveScene);
  table.Add({"visible", "visible=", "areas="}, Visible);
  table.Add({"setfoco="}, Focus);
}

}  // namespace velora
