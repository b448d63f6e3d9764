#pragma once
// A window kit: one top-level window with the controls it owns, the
// surfaces registered on it, their area groups and the pointer handler
// over them. The main window is one; every other window of the player is
// another, each with its own areas.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/geometry.h"
#include "view/pointer.h"
#include "view/presenter.h"
#include "view/surfaces.h"

namespace velora {

class MessagePump;
struct ScriptState;

// What a kit's pointer asks of the game that owns the window.
class KitOwner {
 public:
  virtual ~KitOwner() = default;
  // An area's pressed or released picture, drawn stretched and keyed over
  // `place` of `onto`.
  virtual void DrawAreaPicture(const std::string& name, Bitmap& onto, Rect place) = 0;
  virtual void PlayClickSound(const std::string& name) = 0;
  // Runs a request (start line -1) or resumes the owner's script at a line.
  virtual void RunRequest(const std::string& request, int start_line) = 0;
  // The script an area's label is looked up in.
  virtual ScriptState& KitScript() = 0;
  // A map excerpt off the scene was clicked; only a window with a map has one.
  virtual void ToggleMap() {}
};

class WindowKit {
 public:
  // Waits and presents on `clock`, handling events through its pump. A kit
  // given `shared_pointer` shares that kit's areas, hover and drag.
  WindowKit(KitOwner& owner, Clock& clock, PointerState* shared_pointer = nullptr);
  WindowKit(const WindowKit&) = delete;
  WindowKit& operator=(const WindowKit&) = delete;

  // A control the kit owns for its life.
  template <class T, class... Args>
  T* Make(Args&&... args) {
    auto control = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = control.get();
    owned_.push_back(std::move(control));
    return raw;
  }
  // Registers a surface of the window and hands its pointer events to the
  // kit's pointer handler.
  const Surface& AddSurface(Surface surface);

  KitOwner& owner;
  MessagePump& pump;
  TopWindow window;
  SurfaceTable surfaces;
  // Every change of what one of its surfaces shows goes through it.
  Presenter presenter;
  PointerHandler pointer;
  // The player dragged the window by this many pixels; windows that follow
  // it move along.
  std::function<void(int dx, int dy)> on_window_dragged;

 private:
  std::vector<std::unique_ptr<Control>> owned_;
};

}  // namespace velora
