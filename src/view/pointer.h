#pragma once
// The pointer over picture surfaces: hovering, pressing and releasing their
// areas and dragging the window by them. Each window kit has one for the
// surfaces it shows.
#include <string>
#include <vector>

#include "view/areas.h"
#include "view/surfaces.h"

namespace velora {

class CommandTable;
class WindowKit;

// What the pointer and the keyboard left for scripts to read and for the
// next event to go on from.
struct PointerState {
  AreaTable areas;
  int hovered_area = -1;
  int click_offset_x = 0, click_offset_y = 0;  // of the last release, in its area
  bool dragging = false;
  int drag_x = 0, drag_y = 0;
  int last_press_x = 0, last_press_y = 0;  // of the last pointer press
  std::string scene_click_request;         // a press anywhere on the scene runs it
  std::string held_key;                    // name of a key held down, for "stop"
  std::string button_name;                 // "btlf", "btmd" or "btrg" after a press, for "stop"

  // The button pressed or else the key held, then both forgotten.
  std::string TakePressedName();
};

// "btlf", "btmd" or "btrg", as scripts name the buttons.
const char* ButtonName(MouseButton button);

// The pointer commands: click areas, links and the last press.
void RegisterPointerCommands(CommandTable& table);

// The highest-numbered active area of a group holding the point, edges
// included; -1 for none.
int HitTest(const AreaTable& areas, AreaGroup group, int x, int y);

class PointerHandler {
 public:
  // A drag moves the kit's window; requests go to the kit's owner.
  explicit PointerHandler(WindowKit& kit) : kit_(kit) {}
  // Hands the surface image's pointer events to this handler.
  void Attach(const Surface& surface);
  // The events of an attached surface's image; others are ignored.
  void Move(ImageControl& image, const MouseEvent& e);
  void Down(ImageControl& image, const MouseEvent& e);
  void Up(ImageControl& image, const MouseEvent& e);
  // A released area's request: a label of the current script (scene only),
  // a web address, or a request for the runner.
  void RunAreaRequest(const std::string& request, bool labels_allowed);

  PointerState state;

 private:
  const Surface* SurfaceOf(const ImageControl& image) const;
  void DrawAreaPicture(const Surface& surface, const Area& area, const std::string& picture);
  WindowKit& kit_;
  std::vector<const Surface*> surfaces_;
};

}  // namespace velora
