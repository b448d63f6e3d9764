#pragma once
// The windows created at start beside the main one: the monitor window of
// display mode "4", the three floating windows and the arcade window. They
// stay hidden until a script opens them.
#include "platform/controls.h"

namespace velora {

class TForm10 {  // monitor
 public:
  TForm10() { window.SetCaption("Monitor"); }
  TopWindow window;
};

class TFloatingWindow {  // TForm14, TForm15, TForm16
 public:
  TopWindow window;
};

}  // namespace velora
