#pragma once
// The windows created at start beside the main one: the monitor window of
// display mode "4", the three floating windows and the arcade window. They
// stay hidden until a script opens them.
#include "platform/controls.h"

namespace velora {

class MonitorWindow {  // monitor
 public:
  MonitorWindow() { window.SetCaption("Monitor"); }
  TopWindow window;
};

class FloatingWindow {  // three of them, opened by scripts
 public:
  TopWindow window;
};

}  // namespace velora
