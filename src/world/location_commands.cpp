// The current location, its exits and folder switches.
#include "world/location_commands.h"

#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "world/exits.h"

namespace velora {
namespace {

// The place is stored even when its script is missing; the missing script only adds a note.
void SetLocation(Interpreter& line) {
  const std::string place = line.Value(1);
  line.Note(place);
  if (!line.host.ScriptExists(place, ".scp")) line.Note(" <- n\xE3o existe este script");
  line.game.current_location = place;
}

// kSlot follows kExitNames order: SetExit<0> fills the "norte" slot and SetExit<7> fills the
// "sair" slot.
template <int kSlot>
void SetExit(Interpreter& line) {
  line.game.exits[kSlot] = line.Value(1);
  line.Note(line.game.exits[kSlot]);
}

void ClearExits(Interpreter& line) {
  line.game.exits.fill("");
}

void GetExit(Interpreter& line) {
  // An empty or unreadable register argument falls back to register 0.
  const int32_t r = ReadIntOr(OrDefault(line.Value(1), "0"), 0);
  line.Note(r);
  if (!line.game.registers.InRange(r)) return line.Note(" <--- registrador fora de faixa");
  const std::string direction = line.Value(2);
  line.Note(",", direction);
  const int slot = ExitSlot(direction);
  // An unknown direction and a known one with an empty slot give the same note, and the register
  // is left as it was.
  if (slot < 0 || line.game.exits[slot].empty())
    return line.Note(" <--- dire\xE7\xE3o desconhecida");
  line.game.registers.SetValue(r, line.game.exits[slot]);
}

// Only slots 0 to 3 get such a command. The whole line is traced first, and ExecuteRest(1) runs
// only when the slot holds a request.
template <int kSlot>
void IfExit(Interpreter& line) {
  line.ResolveValues(1);
  line.Note(line.args[1]);
  for (int i = 2; i <= 9; ++i) line.Note(",", line.args[i]);
  if (!line.game.exits[kSlot].empty()) line.ExecuteRest(1);
}

void IfDirection(Interpreter& line) {
  line.ResolveValues(1);
  const std::string direction = line.args[1];
  const int slot = ExitSlot(direction);
  if (slot < 0 || line.game.exits[slot].empty()) {
    line.NoteAlone(direction, " <--- n\xE3o existe movimento nesta dire\xE7\xE3o");
    return;
  }
  // Picture or text, then the exit's request; the rest as given.
  line.args[1] = line.args[2];
  line.args[2] = line.game.exits[slot];
  line.Note("Exec: ", "lnkfnc=", " ");
  line.Dispatch("lnkfnc=");
}

void IfLocation(Interpreter& line) {
  const std::string place = line.Value(1), label = line.Value(2);
  line.Note(place);
  // The script check comes first, so a place with no script is noted even when it is not the
  // current one.
  if (!line.host.ScriptExists(place, ".scp"))
    return line.Note(" <--- script do local n\xE3o existe");
  if (place != line.game.current_location) return;
  // The jump happens only for the current place and only when the running script has the label.
  if (line.script.lines.FindLabel(label) < 0)
    return line.Note(" <--- n\xE3o existe este label no script");
  line.Jump(label);
}

// Compares the location as written, "$" and all.
void IfElsewhere(Interpreter& line) {
  if (line.args[1] != line.game.current_location) line.Jump(line.args[2]);
}

void SetFolder(Interpreter& line) {
  const std::string which = line.IndexText(1), subfolder = line.IndexText(2);
  // Only "patgrf" (the image folder) and "patadv" (the game folder) are known; any other name
  // changes nothing.
  std::string* folder = which == "patgrf"   ? &line.game.image_folder
                        : which == "patadv" ? &line.game.game_folder
                                            : nullptr;
  if (!folder) return;
  *folder = line.game.program_folder;
  if (!subfolder.empty()) *folder += subfolder + "/";
}

}  // namespace

void RegisterLocationCommands(CommandTable& table) {
  table.Add({"setdir", "setdir="}, SetFolder);
  table.Add({"cleardir"}, ClearExits);
  table.Add({"setpos", "setpos=", "setloc", "setloc=", "posic", "posic="}, SetLocation);
  // Argument 1 of every location-setting name is tagged as a script.
  table.Name({"setpos", "setpos=", "setloc", "setloc=", "posic", "posic="}, 1,
             ArgumentKind::kScript);
  table.Add({"norte=", "north="}, SetExit<0>);
  table.Add({"sul=", "south="}, SetExit<1>);
  table.Add({"leste=", "east="}, SetExit<2>);
  table.Add({"oeste=", "west"}, SetExit<3>);
  table.Add({"subir=", "comedown="}, SetExit<4>);
  table.Add({"descer=", "godown="}, SetExit<5>);
  table.Add({"entrar=", "getin="}, SetExit<6>);
  table.Add({"sair=", "getout="}, SetExit<7>);
  table.Name({"norte=", "north=", "sul=", "south=", "leste=", "east=", "oeste=", "west",
              "subir=", "comedown=", "descer=", "godown=", "entrar=", "getin=", "sair=", "getout="},
             1, ArgumentKind::kExit);
  table.Add({"ifdir="}, IfDirection);
  table.Name({"ifdir="}, 2, ArgumentKind::kPicture);
  table.Name({"ifdir="}, 8, ArgumentKind::kPicture);
  table.Name({"ifdir="}, 9, ArgumentKind::kSound);
  table.Add({"getdir"}, GetExit);
  table.Add({"ifnor"}, IfExit<0>);
  table.Add({"ifsul"}, IfExit<1>);
  table.Add({"ifles"}, IfExit<2>);
  table.Add({"ifoes"}, IfExit<3>);
  table.Add({"ifloc=", "ifpos="}, IfLocation);
  table.Add({"ifloc#", "ifpos#"}, IfElsewhere);
  table.Name({"ifloc=", "ifpos=", "ifloc#", "ifpos#"}, 2, ArgumentKind::kLabel);
}

}  // namespace velora
