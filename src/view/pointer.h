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
// "param=", which the arcade shares.
void RegisterJumpParameterCommand(CommandTable& table);

// The highest-numbered active area of a group holding the point, edges
// included; -1 for none.
int HitTest(const AreaTable& areas, AreaGroup group, int x, int y);

// A part that takes the pointer over on some surfaces while it is on (the
// panoramic viewer), after the press steps every surface shares and before
// the release's.
class PointerTakeover {
 public:
  virtual ~PointerTakeover() = default;
  virtual bool TakesOver(const Surface& surface) const = 0;
  virtual void Move(const Surface& surface, const MouseEvent& e) = 0;
  virtual void Down(const Surface& surface, const MouseEvent& e) = 0;
  // True when the release ends there.
  virtual bool Up(const Surface& surface, const MouseEvent& e) = 0;
};

class PointerHandler {
  PointerState own_state_;  // before `state`, which may refer to it

 public:
  // A drag moves the kit's window; requests go to the kit's owner. The
  // state is the handler's own unless another handler's is shared.
  explicit PointerHandler(WindowKit& kit, PointerState* shared = nullptr)
      : state(shared ? *shared : own_state_), kit_(kit) {}
  // Hands the surface image's pointer events to this handler.
  void Attach(const Surface& surface);
  // The events of an attached surface's image; others are ignored.
  void Move(ImageControl& image, const MouseEvent& e);
  void Down(ImageControl& image, const MouseEvent& e);
  void Up(ImageControl& image, const MouseEvent& e);
  // A released area's request: a label of the current script (scene only),
  // a web address, or a request for the runner.
  void RunAreaRequest(const std::string& request, bool labels_allowed);
  void SetTakeover(PointerTakeover* takeover) { takeover_ = takeover; }
  // The pointer at (x, y) of `image` hovers the highest active area of
  // `group` there, whose cursor the image shows; `idle_cursor` over none.
  void Hover(ImageControl& image, AreaGroup group, int x, int y, int idle_cursor = 0);
  // An area's picture drawn over its rectangle on the surface that shows it.
  void DrawAreaPicture(const Surface& surface, const Area& area, const std::string& picture);

  PointerState& state;

 private:
  const Surface* SurfaceOf(const ImageControl& image) const;
  bool TakenOver(const Surface& surface) const {
    return takeover_ && takeover_->TakesOver(surface);
  }
  WindowKit& kit_;
  std::vector<const Surface*> surfaces_;
  PointerTakeover* takeover_ = nullptr;
};

}  // namespace velora
