#pragma once
// The panoramic viewer: a window onto a picture larger than the scene that
// plays its frames ("000"), turns by quarters ("090"), pans freely ("180")
// or pans around endlessly ("360"), with objects fixed to the window or to
// the panorama. It draws on the scene image or the text box image in place
// of their canvases, and takes their pointer while it is on.
#include <string>

#include "platform/bitmap.h"
#include "platform/geometry.h"
#include "platform/idle_driver.h"
#include "platform/pointer_position.h"
#include "view/pointer.h"

namespace velora {

class Screen;

class PanoramaViewer : public PointerTakeover {
 public:
  explicit PanoramaViewer(Screen& screen);

  // ---- set-up ("visor"); the command checks and traces its arguments
  // Mode and active flag, before anything of the set-up can fail.
  void Activate(const std::string& mode);
  // With the panorama and the viewport in place: the mode's parameters and
  // starting view; starts the animation of "000". A note for the trace when
  // the panorama cannot be shown as the mode asks (empty when it can).
  // Throws PlatformError for a "090" facing register that is no number.
  std::string SetUp(int a, int b);
  // Off: the timer stopped, the mode and the active flag cleared.
  void Stop();
  bool Active() const { return active_; }
  const std::string& Mode() const { return mode_; }

  // The end of a run: the viewer drawn on the surface in place of its
  // canvas; false when no viewer is active.
  bool PresentOn(const Surface& surface);
  // Composes the viewer from the panorama's `source` and shows it on the
  // surface's image.
  void Render(const Surface& target, Rect source);
  // Facing := `facing`, stored in the facing register, and the view turned
  // to that quarter.
  void Turn(int facing, const Surface& target);
  // One tick of the viewer timer.
  void Tick();

  // ---- the window's keys while a viewer is set
  void KeyDown(int key);
  void KeyUp();

  // ---- the pointer on the scene and the text box images
  bool TakesOver(const Surface& surface) const override;
  void Move(const Surface& surface, const MouseEvent& e) override;
  void Down(const Surface& surface, const MouseEvent& e) override;
  bool Up(const Surface& surface, const MouseEvent& e) override;

  // ---- state scripts set and read
  Bitmap panorama;
  Rect viewport;            // in the target's pixels
  std::string label;        // of the current script, run at each "360" tick
  std::string script;       // run after each "090" turn
  std::string hud_picture;  // drawn over the viewer from the heads-up image
  int facing_register = 0;
  int offset_x = 0, offset_y = 0;
  int wrap_offset = 0;
  int frame = 0;
  IdleDriver::TimerId timer;

  static constexpr int kTimerInterval = 100;  // ms, until a mode sets its own
  static constexpr int kKeyInterval = 10;     // ms, panning with the arrow keys

 private:
  const Surface& Scene() const;
  bool IsScene(const Surface& surface) const;
  int PanoramaWidth() const { return panorama.Width(); }
  // The whole viewport from the viewer offset.
  void RenderView(const Surface& target);
  // The panorama's part, with its right end followed by its start in
  // "360", onto `onto` with the viewport's corner at `at`.
  void DrawPanorama(Bitmap& onto, Point at, Rect source);
  void DrawObjects(Bitmap& onto, Point origin, const FontSpec& base_font);
  void DrawPictureObject(Bitmap& onto, Point at, const Area& area, bool hovered);
  void DrawTextObject(Bitmap& onto, Point at, Area& area, bool hovered, const FontSpec& base);
  // Where an object is drawn and hit, by its kind.
  Point ObjectPlace(const Area& area) const;
  Rect HitBox(const Area& area) const;
  // Offsets kept inside the panorama ("180") or wrapped around it ("360").
  void Clamp();
  void Wrap();
  // The quadrant, octant and position registers of "360".
  void WriteRotation();
  int FacingNow() const;
  // The "090" zones under the pointer: -1 left, 1 right, 0 middle, 2 on a border.
  int Zone(int x) const;
  void Hints(const Surface& surface, const MouseEvent& e);
  void PressZone(const Surface& surface, const MouseEvent& e);
  // A request of a move or a viewer object: a web address opened, anything
  // else run as a new request.
  void RunMove(const std::string& request);
  void StartTimer(int interval);
  void StopTimer();
  bool KeyHeld(int key) const;
  template <class Action>
  bool Guarded(Action action);

  Screen& screen_;
  std::string mode_;
  bool active_ = false;
  int a_ = 0, b_ = 0;
  PointerAt saved_pointer_;
  Bitmap work_;             // the frame being composed, reused from render to render
  bool rendering_ = false;  // a render that pumps is not re-entered
};

}  // namespace velora
