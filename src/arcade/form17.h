#pragma once
// The arcade window; hidden until a mini-game runs.
#include "platform/controls.h"

namespace velora {

class TForm17 {
 public:
  TopWindow window;
};

}  // namespace velora
