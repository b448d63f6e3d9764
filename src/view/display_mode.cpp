// The switch between display modes.
#include "app/main_window.h"

namespace velora {

void MainWindow::SetDisplayMode(DisplayMode mode) {
  command_line->SetText("");
  areas.ResetGroups();
  monitor_scale = 1.0;
  display_mode = mode;
  command_panel_area->SetVisible(config.IsOn(53));
  page().Enter();
}

}  // namespace velora
