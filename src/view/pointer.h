#pragma once
// The pointer over picture surfaces: hovering, pressing and releasing their
// areas and dragging the window by them. Any window can own one for the
// surfaces it shows; the areas and the pointer state are the game's.
#include <vector>

#include "view/surfaces.h"

namespace velora {

class CommandTable;
class MainWindow;

// The pointer commands: click areas, links and the last press.
void RegisterPointerCommands(CommandTable& table);

// The highest-numbered active area of a group holding the point, edges
// included; -1 for none.
int HitTest(const AreaTable& areas, AreaGroup group, int x, int y);

class PointerHandler {
 public:
  // `window` is the one a drag moves.
  PointerHandler(MainWindow& main, TopWindow& window) : main_(main), window_(window) {}
  // Hands the surface image's pointer events to this handler.
  void Attach(const Surface& surface);
  // The events of an attached surface's image; others are ignored.
  void Move(ImageControl& image, const MouseEvent& e);
  void Down(ImageControl& image, const MouseEvent& e);
  void Up(ImageControl& image, const MouseEvent& e);

 private:
  const Surface* SurfaceOf(const ImageControl& image) const;
  void DrawAreaPicture(const Surface& surface, const Area& area, const std::string& picture);
  MainWindow& main_;
  TopWindow& window_;
  std::vector<const Surface*> surfaces_;
};

}  // namespace velora
