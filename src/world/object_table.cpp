#include "world/object_table.h"

#include <algorithm>

#include "platform/error.h"
#include "platform/text_codec.h"

namespace velora {

int ObjectCount(const std::vector<std::string>& records) {
  return static_cast<int>((records.size() + kRecordLines - 1) / kRecordLines);
}

int FindObject(const std::vector<std::string>& records, const std::string& name) {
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
  std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
      return FoldCase1252(static_cast<unsigned char>(x)) <
             FoldCase1252(static_cast<unsigned char>(y));
    });
  });
}

}  // namespace velora
