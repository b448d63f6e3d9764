#pragma once
// The one way a surface's drawing reaches the screen. A transition or a
// filter takes over a surface's next present and draws its frames on the
// clock's timer, so that it runs on the manual clock in tests too.
#include <memory>

#include "platform/bitmap.h"
#include "platform/clock.h"
#include "view/surfaces.h"

namespace velora {

class Transition {
 public:
  virtual ~Transition() = default;
  // Draws frame `frame` (from 0) of the way from `from` to `to` into
  // `shown`; returns false once that frame was the last.
  virtual bool DrawFrame(int frame, const Bitmap& from, const Bitmap& to, Bitmap& shown) = 0;
  // Milliseconds between frames.
  virtual int FrameInterval() const = 0;
};

class Presenter {
 public:
  explicit Presenter(Clock& clock) : timer_(clock) {}

  // Shows what the surface's canvas holds: its backing bitmap handed to the
  // image, or the image's own picture repainted. A backing not drawn on
  // since the image took it is shown already and is not painted again.
  void Present(const Surface& surface);
  // A drawing on the surface's canvas: shown now where the canvas is the
  // image's own picture; a backing waits for its page's present.
  void Drawn(const Surface& surface) {
    if (!surface.HasBacking()) Present(surface);
  }
  // The image's own picture was changed in place (a hover picture over what
  // is shown, a reset); it is shown as it is.
  void Repaint(const Surface& surface);
  // The canvas was reset at a script's start: the image shows it at once,
  // and a transition waiting for the next present goes on waiting.
  void ShowReset(const Surface& surface);
  // The next present of `surface` runs `transition` from what the image
  // shows to the canvas. A present or repaint of the surface while it runs
  // ends it, showing its last frame's target.
  void TakeOverNextPresent(const Surface& surface, std::unique_ptr<Transition> transition);
  bool TransitionRunning() const { return running_ != nullptr; }

 private:
  // A backing handed to the image unless it has it already; the image's own
  // picture repainted.
  void ShowCanvas(const Surface& surface);
  void Start(const Surface& surface);
  void NextFrame();
  void Finish();

  RepeatingTimer timer_;
  const Surface* waiting_surface_ = nullptr;
  std::unique_ptr<Transition> waiting_;
  const Surface* running_surface_ = nullptr;
  std::unique_ptr<Transition> running_;
  Bitmap from_, to_;
  int frame_ = 0;
};

}  // namespace velora
