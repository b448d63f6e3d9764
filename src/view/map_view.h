#pragma once
// The map page: the map picture in a scroll box with the player's marker
// over it, the view and marker positions scripts set, and the pointer on
// both.
#include <memory>
#include <string>

#include "platform/controls.h"
#include "view/surfaces.h"

namespace velora {

class Screen;

class MapView {
 public:
  explicit MapView(Screen& screen) : screen_(screen) {}
  // The controls on the display area's page "Mapa".
  void Build(Panel& page, Panel& hidden_page);

  // Hides the command line and shows the map page with the stored view.
  void Show();
  // Shows the display mode's page again, laid out from the configuration.
  void Leave();
  // A release on a "picFmap" area: opens the map page, or closes it again
  // and puts back the height and command line it found.
  void Toggle();
  bool Shown() const;
  // The map picture as a surface pictures are drawn onto.
  const Surface& surface() const { return surface_; }
  // Writes the map picture whole to `name` in the image folder.
  void SaveAs(const std::string& name) const;

  std::string save_file = "mapa.bmp";  // in the image folder
  int marker_x = 0, marker_y = 0;      // in the box's visible area
  int view_x = 0, view_y = 0;          // the box's scroll position
  // Where "picmap=" puts its excerpt, and the map point it took last.
  std::string excerpt_target;
  int excerpt_x = 0, excerpt_y = 0, excerpt_width = 0, excerpt_height = 0;
  int origin_x = 0, origin_y = 0;

  ScrollBox* box = nullptr;
  ImageControl* picture = nullptr;  // the map, any size
  ImageControl* marker = nullptr;   // see-through in magenta
  ImageControl* scratch = nullptr;  // pictures on their way onto the map

 private:
  void ApplyView();
  void ShowModePage();
  void PressMap(const MouseEvent& e);
  void MoveMap(const MouseEvent& e);
  void PressMarker(const MouseEvent& e);
  void MoveMarker(const MouseEvent& e);
  void ReleaseMarker();

  Screen& screen_;
  std::unique_ptr<ScrollBox> box_;
  std::unique_ptr<ImageControl> picture_, marker_, scratch_;
  Surface surface_;
  bool input_was_visible_ = false;
  int height_before_ = 0;
};

}  // namespace velora
