// The window takes the shape of its backdrop: magenta is a hole.
#include "view/screen.h"

namespace velora {

void Screen::ApplyWindowShape() {
  if (config.IsOn(kRectangularWindow)) return;
  window.SetClientSize(controls.backdrop->Width(), controls.backdrop->Height());
  window.SetShape(controls.backdrop->Picture().OpaqueRuns(kColorKey));
}

}  // namespace velora
