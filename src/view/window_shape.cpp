// The window takes the shape of its backdrop: magenta is a hole.
#include "app/form1.h"

namespace velora {

void TForm1::ApplyWindowShape() {
  if (config.IsOn(93)) return;
  window.SetClientSize(Imp->Width(), Imp->Height());
  window.SetShape(Imp->Picture().OpaqueRuns(kColorKey));
}

}  // namespace velora
