#pragma once
// The object table: eight record lines an object, in the order of the
// sorted name list. Lookups scan from the start; the first match wins.
#include <string>
#include <vector>

#include "script/game_state.h"

namespace velora {

class GameFileReader;

enum ObjectLine {
  kObjectName = 0,
  kTitle = 1,
  kDescription = 2,
  kPlace = 3,
  kPicture = 4,
  kTag = 5
};
constexpr int kRecordLines = 8;

// Objects whose first record line exists.
int ObjectCount(const std::vector<std::string>& records);
// The first object whose name line is exactly `name`, or -1.
int FindObject(const std::vector<std::string>& records, const std::string& name);
// A record line; one the table does not hold raises the list index error.
const std::string& RecordLine(const std::vector<std::string>& records, int object, int line);
std::string& RecordLine(std::vector<std::string>& records, int object, int line);
// "nom", "dsc", "loc", "shp", "tag" -> their record line, anything else -1.
int PropertyLine(const std::string& key);
// The name list's order: without regard to letter case.
void SortObjectNames(std::vector<std::string>& names);

// Rebuilds object records from ".obj" files: one object, or all ("todos"
// or empty); then writes the ".obx". A missing or short file throws.
void ReloadObjects(GameState& game, GameFileReader& files, const std::string& which);

}  // namespace velora
