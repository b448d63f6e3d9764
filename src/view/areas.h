#pragma once
// The area table: every clickable rectangle of every surface, in fixed
// groups that are refilled round-robin.
#include <array>
#include <iterator>
#include <string>

namespace velora {

struct Area {
  bool active = false;
  int x = 0, y = 0, height = 0, width = 0;
  int cursor = 0;
  std::string kind;     // viewer objects and overlay links
  std::string text;     // picture shown normally, or the link's label
  std::string request;  // what a release runs
  std::string pressed;  // picture drawn while pressed
  std::string sound;    // played on a press
};

enum class AreaGroup { Scene, Panel, Backdrop, TextBox, Viewer, Window1, Window2, Window3 };

class AreaTable {
 public:
  static constexpr int kSize = 180;
  static constexpr int kGroups = 8;
  AreaTable();
  static int First(AreaGroup group);
  static int End(AreaGroup group);  // one past the last index
  // The group a script names: "tel", "fnc", "pan", "md3", "vsr".
  static bool GroupByName(const std::string& name, AreaGroup& group);

  // Writes the record at the group's counter, marks it active and moves
  // the counter on, back to the group's start after its last record.
  int Add(AreaGroup group, Area area);
  // "tel", "fnc", "md3", "vsr" emptied; those and "pan" start again at
  // their first index; "pan" keeps its areas; the windows are untouched.
  void ResetGroups();
  // One group emptied and its counter reset.
  void ClearGroup(AreaGroup group);
  // Every group scripts clear by name, as a clear with no name does.
  void ClearScriptGroups();

  const Area& operator[](int index) const { return areas_[index]; }
  Area& operator[](int index) { return areas_[index]; }
  int Counter(AreaGroup group) const { return counters_[static_cast<int>(group)]; }

 private:
  std::array<Area, kSize> areas_;
  std::array<int, kGroups> counters_;
};

}  // namespace velora
