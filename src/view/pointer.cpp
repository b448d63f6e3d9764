// Presses and releases on the scene.
#include "app/form1.h"

namespace velora {
namespace {

const char* ButtonName(MouseButton button) {
  switch (button) {
    case MouseButton::Left: return "btlf";
    case MouseButton::Middle: return "btmd";
    case MouseButton::Right: return "btrg";
    default: return "";
  }
}

}  // namespace

void TForm1::TelaMouseDown(const MouseEvent& e) {
  button_name = ButtonName(e.button);
  last_press_x = e.x;
  last_press_y = e.y;
  if (!scene_click_request.empty() && run_request) run_request(scene_click_request, -1);
}

void TForm1::TelaMouseUp(const MouseEvent&) { button_name.clear(); }

}  // namespace velora
