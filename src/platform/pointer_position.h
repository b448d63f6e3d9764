#pragma once
// Where the pointer is, for scripts that ask. Played input never moves the
// system's pointer, so once input is played its last position stands in.
namespace velora {

class TopWindow;

struct PointerAt {
  int x = 0, y = 0;
};

class PointerPosition {
 public:
  virtual ~PointerPosition() = default;
  // In `window`'s client area; it may lie outside the window.
  virtual PointerAt In(TopWindow& window) const = 0;
  // Puts it at a point of `window`'s client area.
  virtual void MoveTo(TopWindow& window, PointerAt at) = 0;
};

// The system's pointer, or where played input put it last.
class SystemPointerPosition final : public PointerPosition {
 public:
  PointerAt In(TopWindow& window) const override;
  void MoveTo(TopWindow& window, PointerAt at) override;
};

// Wherever it is put, in the client area of whatever window asks.
class PlacedPointerPosition final : public PointerPosition {
 public:
  PointerAt In(TopWindow&) const override { return at; }
  void MoveTo(TopWindow&, PointerAt to) override { at = to; }
  PointerAt at{-1000, -1000};
};

// Played pointer input passes the screen point it plays at.
void NotePlayedPointer(int screen_x, int screen_y);

}  // namespace velora
