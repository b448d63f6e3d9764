#pragma once
// Reading object records for the commands that show objects: eight lines an
// object, in table order.
#include <string>
#include <vector>

namespace velora {

struct ObjectRecordView {
  std::string name, title, description, place, picture;
};

// The first object named exactly `name`, if any.
bool FindObject(const std::vector<std::string>& records, const std::string& name,
                ObjectRecordView& found);
// Every object at `place`, in table order.
std::vector<ObjectRecordView> ObjectsAt(const std::vector<std::string>& records,
                                        const std::string& place);

}  // namespace velora
