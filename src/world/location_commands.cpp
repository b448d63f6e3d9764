// The current location, its exits, folder switches and the link commands
// that put clickable pictures and texts on the surfaces.
#include "world/location_commands.h"

#include "app/main_window.h"
#include "platform/files.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/picture_files.h"
#include "view/text_markers.h"
#include "world/exits.h"

namespace velora {
namespace {

void SetLocation(Interpreter& line) {
  const std::string place = line.Value(1);
  line.Note(place);
  if (!Main(line).ScriptExists(place, ".scp")) line.Note(" <- n\xE3o existe este script");
  Main(line).game.current_location = place;
}

template <int kSlot>
void SetExit(Interpreter& line) {
  Main(line).game.exits[kSlot] = line.Value(1);
  line.Note(Main(line).game.exits[kSlot]);
}

void ClearExits(Interpreter& line) {
  Main(line).game.exits.fill("");
}

void GetExit(Interpreter& line) {
  MainWindow& main = Main(line);
  const int32_t r = ReadIntOr(OrDefault(line.Value(1), "0"), 0);
  line.Note(r);
  if (!main.game.registers.InRange(r)) return line.Note(" <--- registrador fora de faixa");
  const std::string direction = line.Value(2);
  line.Note(",", direction);
  const int slot = ExitSlot(direction);
  if (slot < 0 || main.game.exits[slot].empty())
    return line.Note(" <--- dire\xE7\xE3o desconhecida");
  main.game.registers.SetValue(r, main.game.exits[slot]);
}

template <int kSlot>
void IfExit(Interpreter& line) {
  line.ResolveValues(1);
  line.Note(line.args[1]);
  for (int i = 2; i <= 9; ++i) line.Note(",", line.args[i]);
  if (!Main(line).game.exits[kSlot].empty()) line.ExecuteRest(1);
}

void IfDirection(Interpreter& line) {
  line.ResolveValues(1);
  const std::string direction = line.args[1];
  const int slot = ExitSlot(direction);
  if (slot < 0 || Main(line).game.exits[slot].empty()) {
    if (line.tracing)
      line.trace_line = direction + " <--- n\xE3o existe movimento nesta dire\xE7\xE3o";
    return;
  }
  // Picture or text, then the exit's request; the rest as given.
  line.args[1] = line.args[2];
  line.args[2] = Main(line).game.exits[slot];
  line.Note("Exec: ", "lnkfnc=", " ");
  line.Dispatch("lnkfnc=");
}

void IfLocation(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string place = line.Value(1), label = line.Value(2);
  line.Note(place);
  if (!main.ScriptExists(place, ".scp")) return line.Note(" <--- script do local n\xE3o existe");
  if (place != main.game.current_location) return;
  if (main.script.lines.FindLabel(label) < 0)
    return line.Note(" <--- n\xE3o existe este label no script");
  line.Jump(label);
}

// Compares the location as written, "$" and all.
void IfElsewhere(Interpreter& line) {
  if (line.args[1] != Main(line).game.current_location) line.Jump(line.args[2]);
}

void SetFolder(Interpreter& line) {
  MainWindow& main = Main(line);
  const std::string which = line.IndexText(1), subfolder = line.IndexText(2);
  std::string* folder = which == "patgrf"   ? &main.game.image_folder
                        : which == "patadv" ? &main.game.game_folder
                                            : nullptr;
  if (!folder) return;
  *folder = main.game.program_folder;
  if (!subfolder.empty()) *folder += subfolder + "/";
}

// ---- link commands

void AddLink(Interpreter& line, const Surface& target) {
  MainWindow& main = Main(line);
  line.ResolveValues(1);
  const std::string& source = line.args[1];
  Area area;
  area.text = source;
  area.request = main.ResolveAlias(line.args[2]);
  area.x = ReadIntOr(OrDefault(line.args[3], "0"), 0);
  area.y = ReadIntOr(OrDefault(line.args[4], "0"), 0);
  area.width = ReadIntOr(OrDefault(line.args[5], "0"), 0);
  area.height = ReadIntOr(OrDefault(line.args[6], "0"), 0);
  area.cursor = ReadIntOr(OrDefault(line.args[7], area.request.empty() ? "0" : "1"), 0);
  area.pressed = line.args[8];
  area.sound = line.args[9];
  Bitmap* canvas = target.canvas;
  if (IsPictureName(source)) {
    main.LoadPicture(source, *main.staging);
    const Bitmap& picture = main.staging->Picture();
    if (area.width == 0) area.width = picture.Width();
    if (area.height == 0) area.height = picture.Height();
    canvas->StretchDrawKeyed(picture, area.x, area.y, area.width, area.height);
  } else if (!source.empty()) {
    const std::string text = ReplaceMarkers(source, main.display_mode);
    const StyleFlags flags = ParseStyleString(main.config.Line(67));
    const FontSpec font{main.config.Line(15),   ReadIntOr(main.config.Line(16), 8),
                        main.config.Colour(19), flags.bold,
                        flags.italic,           flags.underline};
    const Bitmap::Extent extent = Bitmap::TextExtent(text, font);
    area.width = extent.width;
    area.height = extent.height;
    canvas->DrawText(area.x, area.y, text, font);
  }
  if (!target.HasBacking()) target.image->Invalidate();
  main.areas.Add(target.group, std::move(area));
}

void SceneLink(Interpreter& line) {
  MainWindow& main = Main(line);
  if (main.display_mode == DisplayMode::kTextPage)
    return line.Note(" <--- n\xE3o funciona no modelo \"0\"");
  // The HTML, text box and monitor pages place their links themselves.
  if (main.display_mode != DisplayMode::kScene) return;
  line.Note(",", line.Value(3), ",", line.Value(4));
  AddLink(line, *main.surfaces.Named("tel"));
}

void PanelLink(Interpreter& line) {
  if (Main(line).command_panel_area->Visible()) AddLink(line, *Main(line).surfaces.Named("fnc"));
}

void BackdropLink(Interpreter& line) {
  AddLink(line, *Main(line).surfaces.Named("pan"));
}

// The group a links switch names: one that scripts clear by name, "md4" for
// the scene's, "jn1" to "jn3" for the floating windows'.
bool LinkGroupByName(const std::string& name, AreaGroup& group) {
  static const std::pair<const char*, AreaGroup> kOtherNames[] = {{"md4", AreaGroup::Scene},
                                                                  {"jn1", AreaGroup::Window1},
                                                                  {"jn2", AreaGroup::Window2},
                                                                  {"jn3", AreaGroup::Window3}};
  for (const auto& [other, other_group] : kOtherNames) {
    if (name == other) {
      group = other_group;
      return true;
    }
  }
  return AreaTable::GroupByName(name, group);
}

template <bool kOn>
void SwitchLinks(Interpreter& line) {
  const std::string name = line.Value(1);
  line.Note(name);
  // No name: every group from the scene's to the text box's.
  int first = AreaTable::First(AreaGroup::Scene), end = AreaTable::End(AreaGroup::TextBox);
  AreaGroup group;
  if (!name.empty()) {
    if (!LinkGroupByName(name, group)) return;
    first = AreaTable::First(group);
    end = AreaTable::End(group);
  }
  for (int i = first; i < end; ++i) Main(line).areas[i].active = kOn;
}

// ---- the scene pen

void ScenePenBrush(Interpreter& line) {
  Main(line).scene_pen_brush = HexToColor(line.Value(1));
}

void ScenePenColour(Interpreter& line) {
  FontSpec font = Main(line).scene->Font();
  font.color = HexToColor(line.Value(1));
  Main(line).scene->SetFont(font);
}

void ScenePenFace(Interpreter& line) {
  FontSpec font = Main(line).scene->Font();
  font.face = line.Value(1);
  Main(line).scene->SetFont(font);
}

void ScenePenSize(Interpreter& line) {
  FontSpec font = Main(line).scene->Font();
  font.size = StrToInt(line.Value(1));
  Main(line).scene->SetFont(font);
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
