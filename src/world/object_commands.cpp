// The object commands: properties, places, tests, counts and lists.
#include "world/object_commands.h"

#include "platform/files.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"
#include "world/object_table.h"

namespace velora {
namespace {

const char kNoObject[] = " <--- objeto n\xE3o existe";
const char kOutOfRange[] = " <--- registrador fora de faixa";

// The object table is one flat list of lines in the game state; FindObject and RecordLine locate
// objects and their property lines in it.
std::vector<std::string>& Records(Interpreter& line) {
  return line.game.objects;
}

// "loc", "@loc" and "@pos" stand for the current location.
std::string Place(const GameState& game, const std::string& place) {
  // Example: with the player in "sala", "@loc" becomes "sala"; "jog" and every other name stay as
  // given.
  return place == "loc" || place == "@loc" || place == "@pos" ? game.current_location : place;
}

// "getobj=": R, object, key; the shortcuts fix the key.
void GetProperty(Interpreter& line, const std::string& key) {
  const int32_t r = line.Index(1);
  line.Note(r);
  if (!line.game.registers.InRange(r)) return line.Note(kOutOfRange);
  const std::string name = line.Value(2);
  const int object = FindObject(Records(line), name);
  if (object < 0) return line.Note(name, kNoObject);
  const int property = PropertyLine(key);
  // A key with no property line leaves the register as it was, and the trace shows its old value.
  if (property >= 0) line.game.registers.SetValue(r, RecordLine(Records(line), object, property));
  line.Note(name, ",", line.game.registers.Value(r));
}

void GetAnyProperty(Interpreter& line) {
  GetProperty(line, line.Value(3));
}
template <const char* kKey>
void GetFixedProperty(Interpreter& line) {
  GetProperty(line, kKey);
}

void SetProperty(Interpreter& line, const std::string& name, const std::string& key,
                 std::string value) {
  // An empty key stops before the object is looked up.
  if (key.empty()) return line.Note(name, " <--- n\xE3o informou a propriedade");
  const int object = FindObject(Records(line), name);
  if (object < 0) return line.Note(name, " <--- este objeto n\xE3o existe!");
  // Every value goes through Place, whatever the key, so setting any property to "loc" stores the
  // current location's name.
  value = Place(line.game, value);
  const int property = PropertyLine(key);
  if (property >= 0) RecordLine(Records(line), object, property) = value;
}

void SetAnyProperty(Interpreter& line) {
  SetProperty(line, line.Value(1), line.Value(2), line.Value(3));
}
template <const char* kKey>
void SetFixedProperty(Interpreter& line) {
  SetProperty(line, line.Value(1), kKey, line.Value(2));
}

void MoveObject(Interpreter& line, const std::string& name, const std::string& place) {
  const int object = FindObject(Records(line), name);
  if (object < 0) return line.Note(kNoObject);
  // No Place mapping happens here: callers pass the final place.
  RecordLine(Records(line), object, kPlace) = place;
}

void PutObject(Interpreter& line) {
  const std::string name = line.Value(1), place = Place(line.game, line.Value(2));
  line.Note(name);
  const int object = FindObject(Records(line), name);
  if (object < 0) return line.Note(kNoObject);
  RecordLine(Records(line), object, kPlace) = place;
  line.Note(",", place);
}

void TakeObject(Interpreter& line) {
  const std::string name = line.Value(1);
  line.Note(name);
  // "jog" is the place of carried objects, the place that Carries and Have test for.
  MoveObject(line, name, "jog");
}

void DropObject(Interpreter& line) {
  const std::string name = line.Value(1);
  line.Note(name);
  // Dropping puts the object wherever the player is now.
  MoveObject(line, name, line.game.current_location);
}

void MoveAll(Interpreter& line) {
  const std::string from = Place(line.game, line.Value(1)), to = Place(line.game, line.Value(2));
  // These checks come after Place, so "loc" given while the current location is empty counts as
  // missing.
  if (from.empty()) return line.Note(" <--- n\xE3o informou \"de\" onde");
  if (to.empty()) return line.Note(" <--- n\xE3o informou \"para\" onde");
  line.Note(from, ",", to, " ");
  // The note's wording depends on whether either end is "jog" or "loc"; the objects are moved the
  // same way in every case.
  if (from != "jog" && from != "loc" && to != "jog" && to != "loc") {
    line.Note(" <- objetos em ", from, " que ser\xE3o colocados em ", to, ".");
  } else if (from == "loc") {
    if (to == "jog")
      line.Note(" <- objetos pegos pelo jogador do local atual.");
    else
      line.Note(" <- objetos pegos pelo jogador do objeto ", to, ".");
  } else if (from == "jog") {
    if (to == "loc")
      line.Note(" <- objetos soltos no local atual.");
    else
      line.Note(" <- objetos colocados pelo jogador no objeto ", to, ".");
  }
  line.EmitTrace();
  line.NoteAlone("  ");
  std::vector<std::string>& records = Records(line);
  // Every object at the source moves, in table order; when none is there, nothing moves and no
  // names are noted.
  for (int object = 0; object < ObjectCount(records); ++object) {
    if (RecordLine(records, object, kPlace) != from) continue;
    RecordLine(records, object, kPlace) = to;
    line.Note(RecordLine(records, object, kObjectName), " ");
  }
}

template <bool kEqual>
void IfObject(Interpreter& line) {
  const std::string name = line.Value(1), place = Place(line.game, line.Value(2));
  line.Note(name);
  const int object = FindObject(Records(line), name);
  if (object < 0) return line.Note(kNoObject);
  // The stored place is compared with the mapped one, so "loc" matches objects lying at the
  // current location.
  const bool there = RecordLine(Records(line), object, kPlace) == place;
  line.Note(place, ",");
  // ifobj= jumps when the object is there, and ifobj# jumps when it is not.
  line.JumpIf(there == kEqual, line.args[3]);
}

bool PlaceOf(Interpreter& line, const std::string& name, std::string& place) {
  const int object = FindObject(Records(line), name);
  if (object < 0) return false;
  place = RecordLine(Records(line), object, kPlace);
  return true;
}

void Carries(Interpreter& line) {
  std::string place;
  // An unknown object, or one that is not carried, does not jump, and nothing is noted.
  if (PlaceOf(line, line.Value(1), place) && place == "jog") line.Jump(line.args[2]);
}

void IsHere(Interpreter& line) {
  std::string place;
  if (PlaceOf(line, line.Value(1), place) && place == line.game.current_location)
    line.Jump(line.args[2]);
}

void Have(Interpreter& line) {
  // An empty name falls back to the current object set by "objeto=".
  const std::string name = OrDefault(line.Value(1), line.game.current_object);
  line.Note(name, ",");
  std::string place;
  if (!PlaceOf(line, name, place)) return line.Note(kNoObject);
  line.JumpIf(place == "jog", line.args[2]);
}

void Count(Interpreter& line) {
  const std::string place = Place(line.game, line.Value(1));
  const int32_t r = line.Index(2);
  int count = 0;
  for (int object = 0; object < ObjectCount(Records(line)); ++object)
    count += RecordLine(Records(line), object, kPlace) == place;
  line.game.registers.SetValue(r, std::to_string(count));
  line.Note(place, ",");
  line.Note(r);
}

// Items in reverse table order: "C, B e A."
std::string Sentence(const std::vector<std::string>& items) {
  std::string sentence;
  // k counts down from the end, so the last item comes first; one item gives "A." and no items
  // give an empty string.
  for (size_t k = items.size(); k-- > 0;) {
    sentence += items[k];
    if (k == 0)
      sentence += ".";
    else if (k == 1)
      sentence += " e ";
    else
      sentence += ", ";
  }
  return sentence;
}

template <bool kLinks>
void ListObjects(Interpreter& line) {
  const int32_t r = line.Index(1);
  line.Note(r);
  if (!line.game.registers.InRange(r)) return line.Note(kOutOfRange);
  const std::string place = Place(line.game, line.Value(2));
  line.Note(",", place);
  std::vector<std::string> items;
  for (int object = 0; object < ObjectCount(line.game.objects); ++object) {
    if (RecordLine(line.game.objects, object, kPlace) != place) continue;
    const std::string& description = RecordLine(line.game.objects, object, kDescription);
    if (!kLinks) {
      items.push_back(description);
      continue;
    }
    const auto link =
        TextOf(line).LinkMarkup(description, RecordLine(line.game.objects, object, kObjectName));
    if (!link) break;  // the page shows no links: an empty list
    items.push_back(*link);
  }
  line.game.registers.SetValue(r, Sentence(items));
}

void CurrentObject(Interpreter& line) {
  const std::string name = line.Value(1);
  line.Note(name);
  // An unknown name is noted, and the current object stays as it was.
  if (FindObject(Records(line), name) < 0) return line.Note(kNoObject);
  line.game.current_object = name;
}

void GetCurrentObject(Interpreter& line) {
  // As in getdir, an empty or unreadable register argument means register 0.
  const int32_t r = ReadIntOr(OrDefault(line.Value(1), "0"), 0);
  line.Note(r);
  if (!line.game.registers.InRange(r)) return line.Note(kOutOfRange);
  line.game.registers.SetValue(r, line.game.current_object);
  line.Note(",", line.game.current_object);
}

void SaveObjects(Interpreter& line) {
  // The whole table, with every change made by the commands, is written to the game's ".obx" file.
  WriteValueFile(line.game.GameFile(".obx"), line.game.objects);
}

// These are named arrays, not string literals, because a pointer template argument must point to
// an object with static storage, which a literal is not.
constexpr char kNomKey[] = "nom", kDscKey[] = "dsc", kLocKey[] = "loc", kShpKey[] = "shp",
               kTagKey[] = "tag";

}  // namespace

void RegisterObjectCommands(CommandTable& table) {
  // "getobj=" with "=" reads a property, while "getobj" without it takes an object.
  table.Add({"getobj="}, GetAnyProperty);
  table.Add({"getnomobj="}, GetFixedProperty<kNomKey>);
  table.Add({"getdscobj="}, GetFixedProperty<kDscKey>);
  table.Add({"getlocobj="}, GetFixedProperty<kLocKey>);
  table.Add({"getshpobj="}, GetFixedProperty<kShpKey>);
  table.Add({"gettagobj="}, GetFixedProperty<kTagKey>);
  table.Add({"setobj="}, SetAnyProperty);
  table.Add({"setnomobj="}, SetFixedProperty<kNomKey>);
  table.Add({"setdscobj="}, SetFixedProperty<kDscKey>);
  table.Add({"setlocobj="}, SetFixedProperty<kLocKey>);
  table.Add({"setshpobj="}, SetFixedProperty<kShpKey>);
  table.Add({"settagobj="}, SetFixedProperty<kTagKey>);
  table.Add({"tiratudo", "poetudo", "putall"}, MoveAll);
  table.Add({"pegobj", "pegobj=", "pegaobj", "pegaobj=", "getobj"}, TakeObject);
  table.Add({"soltaobj", "soltaobj=", "dropobj"}, DropObject);
  table.Add({"ifobj="}, IfObject<true>);
  table.Add({"ifobj#"}, IfObject<false>);
  table.Name({"ifobj=", "ifobj#"}, 3, ArgumentKind::kLabel);
  table.Add({"conta", "count"}, Count);
  table.Add({"lstobj", "lstobj=", "listobj", "listobj="}, ListObjects<false>);
  table.Add({"lstobjlnk", "lstobjlnk=", "listobjlink", "listobjlink="}, ListObjects<true>);
  table.Add({"tem?"}, Carries);
  table.Name({"tem?"}, 2, ArgumentKind::kLabel);
  table.Add({"aquitem?", "objhere?"}, IsHere);
  table.Name({"aquitem?", "objhere?"}, 2, ArgumentKind::kLabel);
  table.Add({"objeto=", "object="}, CurrentObject);
  table.Add({"getultobj=", "lastobj="}, GetCurrentObject);
  table.Add({"poeobj="}, PutObject);
  table.Add({"temos?", "have?"}, Have);
  table.Name({"temos?", "have?"}, 2, ArgumentKind::kLabel);
  table.Add({"saveobjs"}, SaveObjects);
}

}  // namespace velora
