/*
 * Builds the map page's controls and handles showing, hiding and dragging them. Build creates a
 * scroll box holding the map picture, with the marker as the picture's child, and a scratch image
 * on a hidden page; surface_ exposes the picture's bitmap for drawing. Show and Toggle hide the
 * command line, show the "Mapa" page and then apply the stored view. Toggle also records the
 * height and command line visibility so that closing puts them back. The mouse handlers share the
 * screen's pointer state: dragging the map scrolls it, dragging the marker moves it, and releasing
 * the marker leaves the map and runs the return script.
 */
#include "view/map_view.h"

#include "platform/services.h"
#include "view/pointer.h"
#include "view/screen.h"

namespace velora {

void MapView::Build(Panel& page, Panel& hidden_page) {
  // The unique_ptrs own the controls, and the public raw pointers give access to the same objects
  // for as long as this view lives.
  box_ = std::make_unique<ScrollBox>(&page);
  box = box_.get();
  picture_ = std::make_unique<ImageControl>(box);
  picture = picture_.get();
  box->SetContent(picture);
  // The surface points at the picture's own bitmap, so drawing through surface() changes the map
  // that is shown.
  surface_.image = picture;
  surface_.canvas = &picture->Picture();
  // The marker rides on the map: placed in the box's visible area, it
  // scrolls along with the map as a child of a scrolled box does.
  marker_ = std::make_unique<ImageControl>(picture);
  marker = marker_.get();
  marker->SetAutoSize(true);
  marker->SetTransparent(true);
  // Nothing to see or to click until a game gives it a picture.
  marker->SetVisible(false);
  // The scratch image sits on the hidden page, so pictures loaded into it are never shown
  // directly.
  scratch_ = std::make_unique<ImageControl>(&hidden_page);
  scratch = scratch_.get();

  picture->on_mouse_down = [this](const MouseEvent& e) { PressMap(e); };
  picture->on_mouse_move = [this](const MouseEvent& e) { MoveMap(e); };
  // Any release on the map ends a drag and clears the button name.
  picture->on_mouse_up = [this](const MouseEvent&) {
    screen_.pointer.state.dragging = false;
    screen_.pointer.state.button_name.clear();
  };
  marker->on_mouse_down = [this](const MouseEvent& e) { PressMarker(e); };
  marker->on_mouse_move = [this](const MouseEvent& e) { MoveMarker(e); };
  marker->on_mouse_up = [this](const MouseEvent&) { ReleaseMarker(); };
}

void MapView::SaveAs(const std::string& name) const {
  picture->Picture().SaveBmp(screen_.game.image_folder + name);
}

bool MapView::Shown() const {
  return screen_.controls.display_area->PageName() == "Mapa";
}

void MapView::ApplyView() {
  Notebook& area = *screen_.controls.display_area;
  // The display area first takes the configured map height, and the box is then sized to fill it.
  area.SetSize(area.Width(), screen_.config.Int(kMapHeight));
  box->SetBounds(0, 0, area.Width(), area.Height());
  box->ScrollTo(view_x, view_y);
  marker->SetPosition(marker_x, marker_y);
  screen_.services.pump().Pump();
}

void MapView::Show() {
  screen_.controls.command_line->SetVisible(false);
  screen_.controls.display_area->ShowPage("Mapa");
  // Pending events are handled between showing the page and applying the view.
  screen_.services.pump().Pump();
  ApplyView();
}

void MapView::ShowModePage() {
  screen_.controls.display_area->ShowPage(DisplayModeText(screen_.display_mode));
}

void MapView::Leave() {
  ShowModePage();
  screen_.page().ReturnFromMap();
}

void MapView::Toggle() {
  // Closing restores the height and command line visibility saved when the page was opened; Leave
  // restores neither.
  if (Shown()) {
    ShowModePage();
    Notebook& area = *screen_.controls.display_area;
    area.SetSize(area.Width(), height_before_);
    screen_.controls.command_line->SetVisible(input_was_visible_);
    return;
  }
  // These are saved only when the page is opened, so closing twice in a row cannot overwrite them.
  input_was_visible_ = screen_.controls.command_line->Visible();
  height_before_ = screen_.controls.display_area->Height();
  screen_.controls.command_line->SetVisible(false);
  screen_.controls.display_area->ShowPage("Mapa");
  ApplyView();
}

// Dragging the map scrolls it so that the grabbed point follows the pointer.
void MapView::PressMap(const MouseEvent& e) {
  PointerState& state = screen_.pointer.state;
  state.last_press_x = e.x;
  state.last_press_y = e.y;
  state.button_name = ButtonName(e.button);
  state.dragging = true;
  state.drag_x = e.x;
  state.drag_y = e.y;
}

void MapView::MoveMap(const MouseEvent& e) {
  const PointerState& state = screen_.pointer.state;
  if (!state.dragging) return;
  // The scroll moves by the distance the pointer travelled since the press; e.g. ScrollX 100 with
  // a press at 40 and the pointer now at 30 gives 100 + 40 − 30 = 110. The sum is computed in 64
  // bits and clamped.
  box->ScrollTo(ClampCoordinate(int64_t{box->ScrollX()} + state.drag_x - e.x),
                ClampCoordinate(int64_t{box->ScrollY()} + state.drag_y - e.y));
}

void MapView::PressMarker(const MouseEvent& e) {
  PointerState& state = screen_.pointer.state;
  state.dragging = true;
  state.drag_x = e.x;
  state.drag_y = e.y;
}

void MapView::MoveMarker(const MouseEvent& e) {
  const PointerState& state = screen_.pointer.state;
  if (!state.dragging) return;
  // The marker moves by the pointer's offset from its press point; e.g. Left 50 with a press at 10
  // and the pointer at 12 gives 52.
  marker->SetPosition(ClampCoordinate(int64_t{marker->Left()} + e.x - state.drag_x),
                      ClampCoordinate(int64_t{marker->Top()} + e.y - state.drag_y));
}

// A release on the marker, also after a drag, leaves the map for the
// return script.
void MapView::ReleaseMarker() {
  screen_.pointer.state.dragging = false;
  ShowModePage();
  // Ending the drag comes before the mode page is shown and the return script is run with -1.
  screen_.player.RunRequest(screen_.game.return_script, -1);
}

}  // namespace velora
