// The current location, its exits, folder switches and the link commands
// that put clickable pictures and texts on the surfaces.
#include "app/form1.h"
#include "platform/files.h"
#include "script/command_table.h"
#include "script/form3.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/picture_files.h"
#include "view/text_markers.h"
#include "world/exits.h"

namespace velora {
namespace {

void SetLocation(TForm3& f3) {
  const std::string place = f3.Value(1);
  f3.Note(place);
  if (!f3.main.ScriptExists(place, ".scp")) f3.Note(" <- n\xE3o existe este script");
  f3.main.posic = place;
}

template <int kSlot>
void SetExit(TForm3& f3) {
  f3.main.exits[kSlot] = f3.Value(1);
  f3.Note(f3.main.exits[kSlot]);
}

void ClearExits(TForm3& f3) { f3.main.exits.fill(""); }

void GetExit(TForm3& f3) {
  TForm1& f = f3.main;
  const int32_t r = ReadIntOr(OrDefault(f3.Value(1), "0"), 0);
  f3.Note(r);
  if (!f.registers.InRange(r)) return f3.Note(" <--- registrador fora de faixa");
  const std::string direction = f3.Value(2);
  f3.Note(",", direction);
  const int slot = ExitSlot(direction);
  if (slot < 0 || f.exits[slot].empty()) return f3.Note(" <--- dire\xE7\xE3o desconhecida");
  f.registers.SetValue(r, f.exits[slot]);
}

template <int kSlot>
void IfExit(TForm3& f3) {
  f3.ResolveValues(1);
  f3.Note(f3.args[1]);
  for (int i = 2; i <= 9; ++i) f3.Note(",", f3.args[i]);
  if (!f3.main.exits[kSlot].empty()) f3.ExecuteRest(1);
}

void IfDirection(TForm3& f3) {
  f3.ResolveValues(1);
  const std::string direction = f3.args[1];
  const int slot = ExitSlot(direction);
  if (slot < 0 || f3.main.exits[slot].empty()) {
    if (f3.tracing) f3.trace_line = direction + " <--- n\xE3o existe movimento nesta dire\xE7\xE3o";
    return;
  }
  // Picture or text, then the exit's request; the rest as given.
  f3.args[1] = f3.args[2];
  f3.args[2] = f3.main.exits[slot];
  f3.Note("Exec: ", "lnkfnc=", " ");
  f3.Dispatch("lnkfnc=");
}

void IfLocation(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string place = f3.Value(1), label = f3.Value(2);
  f3.Note(place);
  if (!f.ScriptExists(place, ".scp")) return f3.Note(" <--- script do local n\xE3o existe");
  if (place != f.posic) return;
  if (f.script_lines.FindLabel(label) < 0) return f3.Note(" <--- n\xE3o existe este label no script");
  f3.Jump(label);
}

// Compares the location as written, "$" and all.
void IfElsewhere(TForm3& f3) {
  if (f3.args[1] != f3.main.posic) f3.Jump(f3.args[2]);
}

void SetFolder(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string which = f3.IndexText(1), subfolder = f3.IndexText(2);
  std::string* folder = which == "patgrf" ? &f.image_folder : which == "patadv" ? &f.game_folder : nullptr;
  if (!folder) return;
  *folder = f.program_folder;
  if (!subfolder.empty()) *folder += subfolder + "/";
}

// ---- link commands

void AddLink(TForm3& f3, ImageControl& target) {
  TForm1& f = f3.main;
  f3.ResolveValues(1);
  const std::string& source = f3.args[1];
  Area area;
  area.text = source;
  area.request = f.ResolveAlias(f3.args[2]);
  area.x = ReadIntOr(OrDefault(f3.args[3], "0"), 0);
  area.y = ReadIntOr(OrDefault(f3.args[4], "0"), 0);
  area.width = ReadIntOr(OrDefault(f3.args[5], "0"), 0);
  area.height = ReadIntOr(OrDefault(f3.args[6], "0"), 0);
  area.cursor = ReadIntOr(OrDefault(f3.args[7], area.request.empty() ? "0" : "1"), 0);
  area.pressed = f3.args[8];
  area.sound = f3.args[9];
  Bitmap* canvas = &f.CanvasOf(target);
  if (IsPictureName(source)) {
    f.LoadPicture(source, *f.BufShp);
    const Bitmap& picture = f.BufShp->Picture();
    if (area.width == 0) area.width = picture.Width();
    if (area.height == 0) area.height = picture.Height();
    canvas->StretchDrawKeyed(picture, area.x, area.y, area.width, area.height);
  } else if (!source.empty()) {
    const std::string text = ReplaceMarkers(source, f.modelo);
    const StyleFlags flags = ParseStyleString(f.config.Line(67));
    const FontSpec font{f.config.Line(15), ReadIntOr(f.config.Line(16), 8),
                        f.config.Colour(19), flags.bold, flags.italic, flags.underline};
    const Bitmap::Extent extent = Bitmap::TextExtent(text, font);
    area.width = extent.width;
    area.height = extent.height;
    canvas->DrawText(area.x, area.y, text, font);
  }
  if (canvas == &target.Picture()) target.Invalidate();
  f.areas.Add(f.AreaGroupOf(target), std::move(area));
}

void SceneLink(TForm3& f3) {
  TForm1& f = f3.main;
  if (f.modelo == "0") return f3.Note(" <--- n\xE3o funciona no modelo \"0\"");
  // The HTML, text box and monitor pages place their links themselves.
  if (f.modelo != "1") return;
  f3.Note(",", f3.Value(3), ",", f3.Value(4));
  AddLink(f3, *f.Tela);
}

void PanelLink(TForm3& f3) {
  if (f3.main.Abok2->Visible()) AddLink(f3, *f3.main.TelCmd);
}

void BackdropLink(TForm3& f3) { AddLink(f3, *f3.main.Imp); }

template <bool kOn>
void SwitchLinks(TForm3& f3) {
  const std::string group = f3.Value(1);
  f3.Note(group);
  int first, end;
  if (group.empty()) first = 0, end = 100;
  else if (group == "tel" || group == "md4") first = 0, end = 20;
  else if (group == "fnc") first = 20, end = 40;
  else if (group == "pan") first = 40, end = 60;
  else if (group == "md3") first = 60, end = 100;
  else if (group == "vsr") first = 100, end = 120;
  else if (group == "jn1") first = 120, end = 140;
  else if (group == "jn2") first = 140, end = 160;
  else if (group == "jn3") first = 160, end = 180;
  else return;
  for (int i = first; i < end; ++i) f3.main.areas[i].active = kOn;
}

// ---- the scene pen

void ScenePenBrush(TForm3& f3) { f3.main.scene_pen_brush = HexToColor(f3.Value(1)); }

void ScenePenColour(TForm3& f3) {
  FontSpec font = f3.main.Tela->Font();
  font.color = HexToColor(f3.Value(1));
  f3.main.Tela->SetFont(font);
}

void ScenePenFace(TForm3& f3) {
  FontSpec font = f3.main.Tela->Font();
  font.face = f3.Value(1);
  f3.main.Tela->SetFont(font);
}

void ScenePenSize(TForm3& f3) {
  FontSpec font = f3.main.Tela->Font();
  font.size = StrToInt(f3.Value(1));
  f3.main.Tela->SetFont(font);
}

}  // namespace

void RegisterLocationCommands(CommandTable& table) {
  table.Add({"setdir", "setdir="}, SetFolder);
  table.Add({"cleardir"}, ClearExits);
  table.Add({"setpos", "setpos=", "setloc", "setloc=", "posic", "posic="}, SetLocation);
  table.Add({"linksoff"}, SwitchLinks<false>);
  table.Add({"linkson"}, SwitchLinks<true>);
  table.Add({"norte=", "north="}, SetExit<0>);
  table.Add({"sul=", "south="}, SetExit<1>);
  table.Add({"leste=", "east="}, SetExit<2>);
  table.Add({"oeste=", "west"}, SetExit<3>);
  table.Add({"subir=", "comedown="}, SetExit<4>);
  table.Add({"descer=", "godown="}, SetExit<5>);
  table.Add({"entrar=", "getin="}, SetExit<6>);
  table.Add({"sair=", "getout="}, SetExit<7>);
  table.Add({"linktel=", "lnktel=", "lnkscr="}, SceneLink);
  table.Add({"ifdir="}, IfDirection);
  table.Add({"linkfunc=", "lnkfnc="}, PanelLink);
  table.Add({"linkpainel=", "lnkpan=", "linkpan="}, BackdropLink);
  table.Add({"telacorfnd="}, ScenePenBrush);
  table.Add({"telacortxt="}, ScenePenColour);
  table.Add({"telafntnome="}, ScenePenFace);
  table.Add({"telafntalt="}, ScenePenSize);
  table.Add({"getdir"}, GetExit);
  table.Add({"ifnor"}, IfExit<0>);
  table.Add({"ifsul"}, IfExit<1>);
  table.Add({"ifles"}, IfExit<2>);
  table.Add({"ifoes"}, IfExit<3>);
  table.Add({"ifloc=", "ifpos="}, IfLocation);
  table.Add({"ifloc#", "ifpos#"}, IfElsewhere);
}

}  // namespace velora
