#pragma once
// The picture surfaces drawing and the pointer reach, each registered once.
#include <deque>
#include <string>

#include "platform/controls.h"
#include "view/areas.h"

namespace velora {

struct Surface {
  std::string name;  // as scripts name it ("tel", "fnc", "pan"); empty: not named
  ImageControl* image = nullptr;
  // Where drawing lands: a backing bitmap the image is presented from, or
  // the image's own picture.
  Bitmap* canvas = nullptr;
  AreaGroup group = AreaGroup::Scene;  // its links' areas
  int idle_cursor = 0;                 // over no area
  // The scene's own rules: a press runs the scene click request, a release
  // may jump to a label of the script, and drawing waits for the scene's
  // display mode.
  bool scene_rules = false;
  bool names_buttons = false;   // a press names its button, for "stop"
  bool breaks_lines = false;    // box text breaks lines at "§"
  bool grows = false;           // the canvas grows downwards to hold what is drawn
  bool drags_window = false;    // a press and move off the areas drag the window
  bool holds_cursor = false;    // shows the pointing hand everywhere while pressed
  bool shows_panorama = false;  // the panoramic viewer draws on it and takes its pointer
  bool HasBacking() const { return canvas != &image->Picture(); }
};

class SurfaceTable {
 public:
  // Registered surfaces keep their address for the table's life.
  const Surface& Add(Surface surface) { return surfaces_.emplace_back(std::move(surface)); }
  // Nothing for an image or a name that is no surface.
  const Surface* Find(const ImageControl& image) const {
    for (const Surface& s : surfaces_)
      if (s.image == &image) return &s;
    return nullptr;
  }
  // A registered surface's image.
  const Surface& Of(const ImageControl& image) const { return *Find(image); }
  const Surface* Named(const std::string& name) const {
    for (const Surface& s : surfaces_)
      if (!s.name.empty() && s.name == name) return &s;
    return nullptr;
  }
  auto begin() const { return surfaces_.begin(); }
  auto end() const { return surfaces_.end(); }

 private:
  std::deque<Surface> surfaces_;
};

}  // namespace velora
