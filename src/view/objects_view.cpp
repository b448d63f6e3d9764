/*
 * Scans a flat list of lines as eight-line object records, reading the first five lines of each as
 * name, title, description, place and picture. A trailing group shorter than eight lines is never
 * read.
 */
#include "view/objects_view.h"

namespace velora {
namespace {

ObjectRecordView RecordAt(const std::vector<std::string>& records, size_t first) {
  return {records[first], records[first + 1], records[first + 2], records[first + 3],
          records[first + 4]};
}

}  // namespace

bool FindObject(const std::vector<std::string>& records, const std::string& name,
                ObjectRecordView& found) {
  for (size_t first = 0; first + 8 <= records.size(); first += 8) {
    if (records[first] == name) {
      found = RecordAt(records, first);
      return true;
    }
  }
  return false;
}

std::vector<ObjectRecordView> ObjectsAt(const std::vector<std::string>& records,
                                        const std::string& place) {
  std::vector<ObjectRecordView> at;
  for (size_t first = 0; first + 8 <= records.size(); first += 8)
    if (records[first + 3] == place) at.push_back(RecordAt(records, first));
  return at;
}

}  // namespace velora
