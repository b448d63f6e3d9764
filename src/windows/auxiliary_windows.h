#pragma once
// The monitor window of display mode "4", created at start beside the main
// one and hidden until a script shows it.
#include "platform/controls.h"

namespace velora {

class MonitorWindow {  // monitor
 public:
  MonitorWindow() { window.SetCaption("Monitor"); }
  TopWindow window;
};

}  // namespace velora
