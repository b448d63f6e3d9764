#include "view/areas.h"

namespace velora {
namespace {

constexpr int kBounds[9] = {0, 20, 40, 60, 100, 120, 140, 160, 180};
constexpr struct {
  const char* name;
  AreaGroup group;
} kNames[] = {{"tel", AreaGroup::Scene},
              {"fnc", AreaGroup::Panel},
              {"pan", AreaGroup::Backdrop},
              {"md3", AreaGroup::TextBox},
              {"vsr", AreaGroup::Viewer}};

}  // namespace

int AreaTable::First(AreaGroup group) { return kBounds[static_cast<int>(group)]; }
int AreaTable::End(AreaGroup group) { return kBounds[static_cast<int>(group) + 1]; }

bool AreaTable::GroupByName(const std::string& name, AreaGroup& group) {
  for (const auto& entry : kNames) {
    if (name == entry.name) {
      group = entry.group;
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

void AreaTable::ResetGroups() {
  for (AreaGroup g : {AreaGroup::Scene, AreaGroup::Panel, AreaGroup::TextBox, AreaGroup::Viewer})
    ClearGroup(g);
  counters_[static_cast<int>(AreaGroup::Backdrop)] = First(AreaGroup::Backdrop);
}

}  // namespace velora
