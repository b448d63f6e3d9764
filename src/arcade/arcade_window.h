#pragma once
// The arcade window; hidden until a mini-game runs.
#include "platform/controls.h"

namespace velora {

class ArcadeWindow {
 public:
  TopWindow window;
};

}  // namespace velora
