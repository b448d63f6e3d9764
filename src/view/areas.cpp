#include "view/areas.h"

namespace velora {
namespace {

// Every group once: where it lies in the table, the name scripts clear it
// by, and what a display mode switch and a "clear all" do to it.
struct GroupInfo {
  AreaGroup group;
  const char* name;  // empty: cleared by its window, never by name
  int first, end;
  bool emptied_on_reset;  // a reset empties it (its counter always restarts)
  bool script_group;      // a reset restarts its counter; "clear all" empties it
};
constexpr GroupInfo kGroupTable[] = {
    {AreaGroup::Scene, "tel", 0, 20, true, true},
    {AreaGroup::Panel, "fnc", 20, 40, true, true},
    {AreaGroup::Backdrop, "pan", 40, 60, false, true},  // its areas outlive a reset
    {AreaGroup::TextBox, "md3", 60, 100, true, true},
    {AreaGroup::Viewer, "vsr", 100, 120, true, true},
    {AreaGroup::Window1, "", 120, 140, false, false},
    {AreaGroup::Window2, "", 140, 160, false, false},
    {AreaGroup::Window3, "", 160, 180, false, false},
};
static_assert(std::size(kGroupTable) == AreaTable::kGroups &&
              kGroupTable[7].end == AreaTable::kSize);

const GroupInfo& Info(AreaGroup group) {
  return kGroupTable[static_cast<int>(group)];
}

}  // namespace

AreaTable::AreaTable() {
  for (const GroupInfo& g : kGroupTable) counters_[static_cast<int>(g.group)] = g.first;
}

int AreaTable::First(AreaGroup group) {
  return Info(group).first;
}
int AreaTable::End(AreaGroup group) {
  return Info(group).end;
}

bool AreaTable::GroupByName(const std::string& name, AreaGroup& group) {
  for (const GroupInfo& g : kGroupTable) {
    if (*g.name && name == g.name) {
      group = g.group;
      return true;
    }
  }
  return false;
}

int AreaTable::Add(AreaGroup group, Area area) {
  int& counter = counters_[static_cast<int>(group)];
  const int index = counter;
  area.active = true;
  areas_[index] = std::move(area);
  counter = counter + 1 == End(group) ? First(group) : counter + 1;
  return index;
}

void AreaTable::ClearGroup(AreaGroup group) {
  for (int i = First(group); i < End(group); ++i) areas_[i].active = false;
  counters_[static_cast<int>(group)] = First(group);
}

void AreaTable::ClearScriptGroups() {
  for (const GroupInfo& g : kGroupTable)
    if (g.script_group) ClearGroup(g.group);
}

void AreaTable::ResetGroups() {
  for (const GroupInfo& g : kGroupTable) {
    if (g.emptied_on_reset)
      ClearGroup(g.group);
    else if (g.script_group)
      counters_[static_cast<int>(g.group)] = g.first;
  }
}

}  // namespace velora
