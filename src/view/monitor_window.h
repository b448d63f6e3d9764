#pragma once
// The monitor window of display mode "4": a borderless window over the
// whole screen that shows the game's picture enlarged to fit, with bars
// over the strips the picture leaves, its own captions, answer box and
// scroll viewer. Its areas are the scene's, in the window's pixels.
#include <functional>
#include <memory>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/geometry.h"
#include "view/window_kit.h"

namespace velora {

class Screen;
class ScrollViewer;

// Where the picture and the bars go on a screen, and how much the game's
// coordinates are enlarged to get there.
struct MonitorFit {
  double scale = 1.0;
  Rect picture;   // in the window
  Rect bars[2];   // beside the picture, or above and below it
  Rect text_box;  // where box text goes, in the picture
};
// The game's `logical` size enlarged as far as `screen` lets it, centred.
MonitorFit FitMonitor(Size screen, Size logical);

class MonitorWindow {
 public:
  // Shares the main window's areas and pointer state; requests and
  // pictures go through `owner`.
  MonitorWindow(Screen& screen, KitOwner& owner);
  ~MonitorWindow();
  MonitorWindow(const MonitorWindow&) = delete;
  MonitorWindow& operator=(const MonitorWindow&) = delete;

  // Shown over the whole screen, the game `logical` size fitted into it,
  // emptied in `background`.
  void Open(Size logical, Color background, Color bar_colour);
  void Close();
  bool Shown() const { return kit.window.Visible(); }
  void SetBarColour(Color colour);
  // The black panel that holds the picture, in screen coordinates.
  Rect PanelOnScreen() const;
  // A script's start: the answer box and the scroll viewer hidden, the
  // captions emptied.
  void Reset();
  // What the backing bitmap holds, shown.
  void Present();
  const Surface& surface() const { return *surface_; }

  WindowKit kit;
  Panel* panel = nullptr;  // black, holds the picture
  ImageControl* image = nullptr;
  Label* caption = nullptr;
  Label* caption_shadow = nullptr;
  Memo* answer_box = nullptr;
  Panel* bars[2] = {nullptr, nullptr};
  std::unique_ptr<ScrollViewer> viewer;
  Bitmap backing;  // where mode "4" draws
  MonitorFit fit;
  Rect text_box;  // where box text goes; box text may move it
  Size logical{640, 420};
  // Set by "inptcmd=": Enter in the answer box runs a typed command.
  bool command_box = false;
  // The screen the window fills; the desktop's unless a test sets another.
  std::function<Rect()> screen_area;

 private:
  void BuildControls();
  void ImageMove(const MouseEvent& e);
  void ImageDown(const MouseEvent& e);
  void ImageUp(const MouseEvent& e);
  void WindowKeyDown(const KeyEvent& key);
  // A press off the areas, on a caption or Enter: the scene click request.
  void RunSceneClick();
  bool AnswerBoxPress(KeyEvent& key);
  void AnswerBoxRelease(const KeyEvent& key);

  Screen& screen_;
  const Surface* surface_ = nullptr;
};

}  // namespace velora
