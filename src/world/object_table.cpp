/*
 * Keeps the object table as one flat list of strings, eight lines per object, where object k's
 * lines sit at k*8 through k*8+7 in the order of the sorted name list. Counting, lookup and
 * checked line access all rely on that stride. ReloadObjects rebuilds records from per-object
 * ".obj" files, then writes the whole table out as ".obx".
 */
#include "world/object_table.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/text_codec.h"
#include "script/game_file_reader.h"

namespace velora {

int ObjectCount(const std::vector<std::string>& records) {
  // Rounds up, so a trailing partial record still counts: 9 lines give (9+7)/8 = 2.
  return static_cast<int>((records.size() + kRecordLines - 1) / kRecordLines);
}

int FindObject(const std::vector<std::string>& records, const std::string& name) {
  // Steps by the stride, so only each record's name line is compared.
  for (size_t first = 0; first < records.size(); first += kRecordLines)
    if (records[first] == name) return static_cast<int>(first / kRecordLines);
  return -1;
}

std::string& RecordLine(std::vector<std::string>& records, int object, int line) {
  const size_t index = static_cast<size_t>(object) * kRecordLines + line;
  if (object < 0 || index >= records.size())
    throw PlatformError("List index out of bounds (" + std::to_string(index) + ")");
  return records[index];
}

const std::string& RecordLine(const std::vector<std::string>& records, int object, int line) {
  return RecordLine(const_cast<std::vector<std::string>&>(records), object, line);
}

int PropertyLine(const std::string& key) {
  if (key == "nom") return kTitle;
  if (key == "dsc") return kDescription;
  if (key == "loc") return kPlace;
  if (key == "shp") return kPicture;
  if (key == "tag") return kTag;
  return -1;
}

void SortObjectNames(std::vector<std::string>& names) {
  // The sort is stable, so names that fold alike keep their given order. Bytes go into
  // FoldCase1252 as unsigned values.
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return FoldCase1252(static_cast<unsigned char>(x)) <
             FoldCase1252(static_cast<unsigned char>(y));
    });
  });
}

void ReloadObjects(GameState& game, GameFileReader& files, const std::string& which) {
  auto record_of = [&files](const std::string& name) {
    std::vector<std::string> lines = files.ReadLines(name + ".obj");
    if (lines.size() < kRecordLines)
      throw PlatformError("List index out of bounds (" + std::to_string(lines.size()) + ")");
    // Lines past eight are dropped so each record keeps the stride.
    lines.resize(kRecordLines);
    return lines;
  };
  if (which.empty() || which == "todos") {
    game.objects.clear();
    for (const std::string& name : game.object_names) {
      const auto record = record_of(name);
      game.objects.insert(game.objects.end(), record.begin(), record.end());
    }
  } else {
    const auto record = record_of(which);
    // Every slot named `which` is overwritten. A name not in the list still needs its file but
    // changes nothing.
    for (size_t k = 0; k < game.object_names.size(); ++k) {
      if (game.object_names[k] != which) continue;
      for (int line = 0; line < kRecordLines; ++line)
        RecordLine(game.objects, static_cast<int>(k), line) = record[line];
    }
  }
  WriteValueFile(game.GameFile(".obx"), game.objects);
}

}  // namespace velora
