// The object commands: properties, places, tests, counts and lists.
#include "app/form1.h"
#include "platform/files.h"
#include "script/command_table.h"
#include "script/form3.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/picture_files.h"
#include "platform/error.h"
#include "world/object_table.h"

namespace velora {
namespace {

const char kNoObject[] = " <--- objeto n\xE3o existe";
const char kOutOfRange[] = " <--- registrador fora de faixa";

std::vector<std::string>& Records(TForm3& f3) { return f3.main.objects; }

// "loc", "@loc" and "@pos" stand for the current location.
std::string Place(const TForm1& f, const std::string& place) {
  return place == "loc" || place == "@loc" || place == "@pos" ? f.posic : place;
}

// "getobj=": R, object, key; the shortcuts fix the key.
void GetProperty(TForm3& f3, const std::string& key) {
  const int32_t r = f3.Index(1);
  f3.Note(r);
  if (!f3.main.registers.InRange(r)) return f3.Note(kOutOfRange);
  const std::string name = f3.Value(2);
  const int object = FindObject(Records(f3), name);
  if (object < 0) return f3.Note(name, kNoObject);
  const int line = PropertyLine(key);
  if (line >= 0) f3.main.registers.SetValue(r, RecordLine(Records(f3), object, line));
  f3.Note(name, ",", f3.main.registers.Value(r));
}

void GetAnyProperty(TForm3& f3) { GetProperty(f3, f3.Value(3)); }
template <const char* kKey>
void GetFixedProperty(TForm3& f3) { GetProperty(f3, kKey); }

void SetProperty(TForm3& f3, const std::string& name, const std::string& key, std::string value) {
  if (key.empty()) return f3.Note(name, " <--- n\xE3o informou a propriedade");
  const int object = FindObject(Records(f3), name);
  if (object < 0) return f3.Note(name, " <--- este objeto n\xE3o existe!");
  value = Place(f3.main, value);
  const int line = PropertyLine(key);
  if (line >= 0) RecordLine(Records(f3), object, line) = value;
}

void SetAnyProperty(TForm3& f3) { SetProperty(f3, f3.Value(1), f3.Value(2), f3.Value(3)); }
template <const char* kKey>
void SetFixedProperty(TForm3& f3) { SetProperty(f3, f3.Value(1), kKey, f3.Value(2)); }

void MoveObject(TForm3& f3, const std::string& name, const std::string& place) {
  const int object = FindObject(Records(f3), name);
  if (object < 0) return f3.Note(kNoObject);
  RecordLine(Records(f3), object, kPlace) = place;
}

void PutObject(TForm3& f3) {
  const std::string name = f3.Value(1), place = Place(f3.main, f3.Value(2));
  f3.Note(name);
  const int object = FindObject(Records(f3), name);
  if (object < 0) return f3.Note(kNoObject);
  RecordLine(Records(f3), object, kPlace) = place;
  f3.Note(",", place);
}

void TakeObject(TForm3& f3) {
  const std::string name = f3.Value(1);
  f3.Note(name);
  MoveObject(f3, name, "jog");
}

void DropObject(TForm3& f3) {
  const std::string name = f3.Value(1);
  f3.Note(name);
  MoveObject(f3, name, f3.main.posic);
}

void MoveAll(TForm3& f3) {
  const std::string from = Place(f3.main, f3.Value(1)), to = Place(f3.main, f3.Value(2));
  if (from.empty()) return f3.Note(" <--- n\xE3o informou \"de\" onde");
  if (to.empty()) return f3.Note(" <--- n\xE3o informou \"para\" onde");
  f3.Note(from, ",", to, " ");
  if (from != "jog" && from != "loc" && to != "jog" && to != "loc") {
    f3.Note(" <- objetos em ", from, " que ser\xE3o colocados em ", to, ".");
  } else if (from == "loc") {
    if (to == "jog") f3.Note(" <- objetos pegos pelo jogador do local atual.");
    else f3.Note(" <- objetos pegos pelo jogador do objeto ", to, ".");
  } else if (from == "jog") {
    if (to == "loc") f3.Note(" <- objetos soltos no local atual.");
    else f3.Note(" <- objetos colocados pelo jogador no objeto ", to, ".");
  }
  f3.EmitTrace();
  if (f3.tracing) f3.trace_line = "  ";
  std::vector<std::string>& records = Records(f3);
  for (int object = 0; object < ObjectCount(records); ++object) {
    if (RecordLine(records, object, kPlace) != from) continue;
    RecordLine(records, object, kPlace) = to;
    f3.Note(RecordLine(records, object, kObjectName), " ");
  }
}

template <bool kEqual>
void IfObject(TForm3& f3) {
  const std::string name = f3.Value(1), place = Place(f3.main, f3.Value(2));
  f3.Note(name);
  const int object = FindObject(Records(f3), name);
  if (object < 0) return f3.Note(kNoObject);
  const bool there = RecordLine(Records(f3), object, kPlace) == place;
  f3.Note(place, ",");
  f3.JumpIf(there == kEqual, f3.args[3]);
}

bool PlaceOf(TForm3& f3, const std::string& name, std::string& place) {
  const int object = FindObject(Records(f3), name);
  if (object < 0) return false;
  place = RecordLine(Records(f3), object, kPlace);
  return true;
}

void Carries(TForm3& f3) {
  std::string place;
  if (PlaceOf(f3, f3.Value(1), place) && place == "jog") f3.Jump(f3.args[2]);
}

void IsHere(TForm3& f3) {
  std::string place;
  if (PlaceOf(f3, f3.Value(1), place) && place == f3.main.posic) f3.Jump(f3.args[2]);
}

void Have(TForm3& f3) {
  const std::string name = OrDefault(f3.Value(1), f3.main.objeto);
  f3.Note(name, ",");
  std::string place;
  if (!PlaceOf(f3, name, place)) return f3.Note(kNoObject);
  f3.JumpIf(place == "jog", f3.args[2]);
}

void Count(TForm3& f3) {
  const std::string place = Place(f3.main, f3.Value(1));
  const int32_t r = f3.Index(2);
  int count = 0;
  for (int object = 0; object < ObjectCount(Records(f3)); ++object)
    count += RecordLine(Records(f3), object, kPlace) == place;
  f3.main.registers.SetValue(r, std::to_string(count));
  f3.Note(place, ",");
  f3.Note(r);
}

// Items in reverse table order: "C, B e A."
std::string Sentence(const std::vector<std::string>& items) {
  std::string sentence;
  for (size_t k = items.size(); k-- > 0;) {
    sentence += items[k];
    if (k == 0) sentence += ".";
    else if (k == 1) sentence += " e ";
    else sentence += ", ";
  }
  return sentence;
}

template <bool kLinks>
void ListObjects(TForm3& f3) {
  TForm1& f = f3.main;
  const int32_t r = f3.Index(1);
  f3.Note(r);
  if (!f.registers.InRange(r)) return f3.Note(kOutOfRange);
  const std::string place = Place(f, f3.Value(2));
  f3.Note(",", place);
  std::vector<std::string> items;
  const bool collect = !kLinks || f.modelo == "1" || f.modelo == "2" || f.modelo == "4";
  for (int object = 0; collect && object < ObjectCount(f.objects); ++object) {
    if (RecordLine(f.objects, object, kPlace) != place) continue;
    const std::string& description = RecordLine(f.objects, object, kDescription);
    const std::string& name = RecordLine(f.objects, object, kObjectName);
    if (!kLinks) items.push_back(description);
    else if (f.modelo == "2") items.push_back("<a href=Scp=" + name + ">" + description + "</a>");
    else items.push_back("@" + description + "|" + name + "|");
  }
  f.registers.SetValue(r, Sentence(items));
}

// Loads the pictures of the objects at a place, so a server can send missing ones.
void PreloadPictures(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string which = f3.Value(1);
  if (f.modelo == "0" || (which != "loc" && which != "jog")) return;
  const std::string place = Place(f, which);
  int loaded = 0;
  for (int object = 0; object < ObjectCount(f.objects) && loaded < 12; ++object) {
    if (RecordLine(f.objects, object, kPlace) != place) continue;
    Bitmap scratch;
    f.LoadArcadePicture(RecordLine(f.objects, object, kPicture), scratch);
    ++loaded;
  }
}

void CurrentObject(TForm3& f3) {
  const std::string name = f3.Value(1);
  f3.Note(name);
  if (FindObject(Records(f3), name) < 0) return f3.Note(kNoObject);
  f3.main.objeto = name;
}

void GetCurrentObject(TForm3& f3) {
  const int32_t r = ReadIntOr(OrDefault(f3.Value(1), "0"), 0);
  f3.Note(r);
  if (!f3.main.registers.InRange(r)) return f3.Note(kOutOfRange);
  f3.main.registers.SetValue(r, f3.main.objeto);
  f3.Note(",", f3.main.objeto);
}

void SaveObjects(TForm3& f3) { WriteLineFile(f3.main.GameFile(".obx"), f3.main.objects); }

constexpr char kNomKey[] = "nom", kDscKey[] = "dsc", kLocKey[] = "loc", kShpKey[] = "shp", kTagKey[] = "tag";

}  // namespace

void TForm1::ReloadObjects(const std::string& which) {
  auto record_of = [this](const std::string& name) {
    if (config.IsOn(103) && fetch_server_file) fetch_server_file(name + ".obj");
    std::vector<std::string> lines = ReadLineFile(game_folder + name + ".obj");
    if (lines.size() < kRecordLines)
      throw PlatformError("List index out of bounds (" + std::to_string(lines.size()) + ")");
    lines.resize(kRecordLines);
    return lines;
  };
  if (which.empty() || which == "todos") {
    objects.clear();
    for (const std::string& name : object_names) {
      const auto record = record_of(name);
      objects.insert(objects.end(), record.begin(), record.end());
    }
  } else {
    const auto record = record_of(which);
    for (size_t k = 0; k < object_names.size(); ++k) {
      if (object_names[k] != which) continue;
      for (int line = 0; line < kRecordLines; ++line) RecordLine(objects, static_cast<int>(k), line) = record[line];
    }
  }
  WriteLineFile(GameFile(".obx"), objects);
}

void RegisterObjectCommands(CommandTable& table) {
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
  table.Add({"conta", "count"}, Count);
  table.Add({"lstobj", "lstobj=", "listobj", "listobj="}, ListObjects<false>);
  table.Add({"lstobjlnk", "lstobjlnk=", "listobjlink", "listobjlink="}, ListObjects<true>);
  table.Add({"listaobjetos"}, PreloadPictures);
  table.Add({"tem?"}, Carries);
  table.Add({"aquitem?", "objhere?"}, IsHere);
  table.Add({"objeto=", "object="}, CurrentObject);
  table.Add({"getultobj=", "lastobj="}, GetCurrentObject);
  table.Add({"poeobj="}, PutObject);
  table.Add({"temos?", "have?"}, Have);
  table.Add({"saveobjs"}, SaveObjects);
}

}  // namespace velora
