// Display modes by their one-character names, and the switch between them.
#include "view/display_mode.h"

#include "app/main_window.h"

namespace velora {

std::optional<DisplayMode> ParseDisplayMode(std::string_view text) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '4') return std::nullopt;
  return static_cast<DisplayMode>(text[0] - '0');
}

std::string DisplayModeText(DisplayMode mode) {
  return std::string(1, static_cast<char>('0' + static_cast<int>(mode)));
}

void MainWindow::SetDisplayMode(DisplayMode mode) {
  command_line->SetText("");
  areas.ResetGroups();
  monitor_scale = 1.0;
  display_mode = mode;
  command_panel_area->SetVisible(config.IsOn(53));
  page().Enter();
}

}  // namespace velora
