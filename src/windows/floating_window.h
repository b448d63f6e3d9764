#pragma once
// The three small floating windows beside the main one: each shows a face
// picture with links of its own, is dragged by the player, can take its
// picture's outline, follow the main window and run a script on a timer.
#include <array>
#include <optional>
#include <string>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/idle_driver.h"
#include "script/script_cache.h"
#include "script/script_lines.h"
#include "view/areas.h"

namespace velora {

class Screen;
class Interpreter;

class FloatingWindow {
 public:
  static constexpr int kTimerIntervalMs = 1000;

  // Window `number` (1 to 3), hidden; its scripts are read through `scripts`.
  FloatingWindow(Screen& screen, ScriptCache& scripts, int number);
  ~FloatingWindow();
  FloatingWindow(const FloatingWindow&) = delete;
  FloatingWindow& operator=(const FloatingWindow&) = delete;

  int Number() const { return number_; }
  AreaGroup Group() const { return group_; }

  // What drawing on the window draws with: the backing's font and brush.
  struct Pen {
    FontSpec font;
    bool clear_brush = false;  // text is drawn without a background
  };

  // ---- the commands' operations
  // A face picture (blank when the file is missing) at (x, y) below the
  // display area; a width or height below 0 takes the picture's, scaled.
  // The window stays hidden.
  struct Face {
    std::string picture;
    int x = 0, y = 0;
    std::optional<int> width, height;  // nothing: the picture's, scaled
    bool outline = false, attach = false;
  };
  void SetFace(const Face& face);
  // Moves the window to (x, y) below the display area, or below the
  // monitor's panel in display mode "4".
  void Place(int x, int y);
  void SetStyle(const Pen& pen, Color brush_colour) {
    pen_ = pen;
    backing_.brush = brush_colour;
  }
  // Fills the rectangle between the corners; a right or bottom of 0 is the
  // backing's edge. The brush is left as it was.
  void Clear(int x, int y, int right, int bottom, Color colour);
  // A text link drawn at (x, y) with the window's pen; a width or height of 0
  // is the text's.
  Rect DrawTextLink(const std::string& text, int x, int y, int width, int height);
  // A picture link: loaded from the image folder, drawn between the corners
  // (x, y) and (width, height), while its area is width x height at (x, y);
  // a width or height of 0 is the picture's, scaled. Nothing when the file
  // is missing.
  std::optional<Rect> DrawPictureLink(const std::string& picture, int x, int y, int width,
                                      int height);
  // An area of the window's group for a link drawn at `place`.
  void AddLink(const std::string& text, const std::string& request, Rect place, int cursor);
  // Every area of the window's group inactive, and its counter reset.
  void ClearLinks();
  // Shows the backing on the face.
  void Refresh();
  void StartTimer(const std::string& script, std::optional<int> interval_ms);
  void StopTimer();
  bool TimerOn() const;

  // The end of a run: a visible window shows its backing and takes its
  // outline when marked for it.
  void PresentAtEndOfRun();
  // The main window was dragged by (dx, dy).
  void FollowMainWindow(int dx, int dy);

  TopWindow window;
  bool attached = false;
  bool shape_marked = false;
  // Read by tests and the presentation; drawn on by the commands.
  const Bitmap& Backing() const { return backing_; }
  const ImageControl& FaceImage() const { return face_; }
  ImageControl& FaceImage() { return face_; }
  const Pen& CurrentPen() const { return pen_; }
  const std::string& TimerScript() const { return timer_script_; }

 private:
  void CutOutline();
  // The pointer on the face.
  void Press(const MouseEvent& e);
  void Move(const MouseEvent& e);
  // A window script or a timer script: its lines read into `list` and run
  // through the main interpreter; nothing when there is no such plain script.
  void RunScript(const std::string& name, ScriptLines& list);

  Screen& screen_;
  ScriptCache& scripts_;
  const int number_;
  const AreaGroup group_;
  Panel panel_{&window};
  ImageControl face_{&panel_};
  Bitmap backing_;
  Pen pen_;
  std::string timer_script_;
  IdleDriver::TimerId timer_;
  ScriptLines timer_lines_, link_lines_;
  struct Drag {
    int x = 0, y = 0;
    bool on = false;
  } drag_;
};

class FloatingWindows {
 public:
  explicit FloatingWindows(Screen& screen);
  // Window 1, 2 or 3; nothing for any other number.
  FloatingWindow* Numbered(int number);
  void PresentAtEndOfRun();
  void FollowMainWindow(int dx, int dy);
  auto begin() { return windows_.begin(); }
  auto end() { return windows_.end(); }

 private:
  ScriptCache scripts_;
  std::array<FloatingWindow, 3> windows_;
};

// A game with floating windows: the main window, not the arcade.
class FloatingHost {
 public:
  virtual ~FloatingHost() = default;
  virtual FloatingWindows& GetFloatingWindows() = 0;
};

// The floating windows of the game a line runs in; throws PlatformError
// when it has none.
FloatingWindows& FloatingWindowsOf(Interpreter& line);

}  // namespace velora
