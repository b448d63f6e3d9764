// The switch between display modes.
#include "view/screen.h"

namespace velora {

void Screen::SetDisplayMode(DisplayMode mode) {
  controls.command_line->SetText("");
  pointer.state.areas.ResetGroups();
  settings.monitor_scale = 1.0;
  display_mode = mode;
  // The main window comes back from behind the monitor.
  if (mode != DisplayMode::kMonitor && monitor.Shown()) {
    monitor.Close();
    window.Show();
  }
  controls.command_panel_area->SetVisible(config.IsOn(kCommandPanelShown));
  page().Enter();
}

}  // namespace velora
