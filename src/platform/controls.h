#pragma once
// Windows and the controls placed in them by pixel geometry: panels,
// pictures, notebooks of named pages, memos, edit lines and labels.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/bitmap.h"

namespace velora {

enum class MouseButton { None, Left, Middle, Right };

struct MouseEvent {
  int x = 0, y = 0;  // in the control's own coordinates
  MouseButton button = MouseButton::None;
  bool shift = false, control = false, alt = false;
};

// Windows virtual key codes of the keys games name.
namespace vk {
constexpr int kBack = 8, kTab = 9, kEnter = 13, kShift = 16, kControl = 17, kAlt = 18, kCaps = 20,
              kEscape = 27, kSpace = 32, kPageUp = 33, kPageDown = 34, kEnd = 35, kHome = 36,
              kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kInsert = 45, kDelete = 46, kF1 = 112,
              kF12 = 123;
}  // namespace vk

struct KeyEvent {
  int key = 0;       // Windows virtual key code; 0 for a key Windows has no code for
  std::string text;  // the character typed, Windows-1252 ("?" for one it cannot hold)
  bool shift = false, control = false, alt = false;
};

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  void SetBounds(int left, int top, int width, int height);
  void SetPosition(int left, int top);
  void SetSize(int width, int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;
  void SetVisible(bool visible);
  bool Visible() const;  // its own flag, whatever its parents show
  void SetEnabled(bool enabled);
  void SetColor(Color color);
  Color ColorValue() const { return color_; }
  virtual void SetFont(const FontSpec& font);
  const FontSpec& Font() const { return font_; }
  void BringToFront();
  // Moves the control into another one, hidden until shown again.
  void SetParent(Control* parent);
  void SetFocus();
  void Repaint();  // paints now, as a typing effect needs
  // The pointer over the control: 1-4, 6, 7, 9 the player's own pictures,
  // 5 not allowed, 8 none, 10 wait, 11 cross, any other the arrow.
  void SetCursorCode(int code);
  int CursorCode() const { return cursor_code_; }
  // What the control shows on the screen, as pixels.
  Bitmap Grab() const;

  std::function<void(const MouseEvent&)> on_mouse_down, on_mouse_up, on_mouse_move, on_double_click;
  // A turn of the wheel over the control, 120 a notch, positive away from
  // the user; returning false hands it on to the control's parent.
  std::function<bool(int delta)> on_wheel;
  // Keys while the control has the focus. The press of a key that types a
  // character comes between down and up: it may change the character, and
  // returning false keeps the key from the control.
  std::function<void(const KeyEvent&)> on_key_down, on_key_up;
  std::function<bool(KeyEvent&)> on_key_press;

  struct Impl;
  Impl& impl() { return *impl_; }

 protected:
  explicit Control(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
  Color color_ = 0xFFFFFF;
  FontSpec font_;
  bool font_set_ = false;
  int cursor_code_ = 0;
};

// The pointer over every window, as while dragging; -1 gives it back.
void SetApplicationCursor(int code);

class Panel : public Control {
 public:
  explicit Panel(Control* parent);
};

class ImageControl : public Control {
 public:
  explicit ImageControl(Control* parent);
  // The picture shown; after changing it in place call Invalidate.
  Bitmap& Picture() { return picture_; }
  const Bitmap& Picture() const { return picture_; }
  void SetPicture(const Bitmap& picture);
  void ClearPicture();
  void Invalidate();
  void SetStretch(bool stretch);
  // The control takes the size of its picture.
  void SetAutoSize(bool auto_size);
  // Pixels of the picture's transparent colour show what lies below.
  void SetTransparent(bool transparent);
  int tag = 0;

 private:
  Bitmap picture_;
  bool auto_size_ = false;
};

class Notebook : public Control {
 public:
  explicit Notebook(Control* parent);
  Panel* AddPage(const std::string& name);
  Panel* Page(const std::string& name) const;
  Panel* Page(int index) const;
  int PageCount() const;
  void ShowPage(int index);
  bool ShowPage(const std::string& name);
  int PageIndex() const;
  std::string PageName() const;

 private:
  std::vector<std::pair<std::string, std::unique_ptr<Panel>>> pages_;
};

// A box that shows a picture larger than itself, with scroll bars as
// needed. Controls placed on the picture keep their place in the box's view
// and move with the picture as it scrolls.
class ScrollBox : public Control {
 public:
  explicit ScrollBox(Control* parent);
  // `content` must be a child of this box; it takes the box's size.
  void SetContent(ImageControl* content);
  // The picture's pixel at the box's top-left; held to the picture's extent.
  void ScrollTo(int x, int y);
  int ScrollX() const;
  int ScrollY() const;
  // The vertical bar's track; it has the box's colour until set.
  void SetDownBarColor(Color color);
};

// Rows of text of `font_size` points lie size + size div 2 pixels apart,
// wherever the player lays text out itself.
int PageRowHeight(int font_size);

class Memo : public Control {
 public:
  explicit Memo(Control* parent);
  void SetReadOnly(bool read_only);
  void SetText(const std::string& text);  // Windows-1252
  std::string Text() const;
  void Clear();
  void AppendText(const std::string& text);
  void SetScrollBars(bool horizontal, bool vertical);
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  // Typed lines stay lines instead of wrapping at the memo's width.
  void SetWordWrap(bool wrap);
  void SetBorder(bool border);
  enum class Align { Left, Center, Right };
  void SetAlignment(Align align);
  // How the memo would break `text` into rows at its width and font.
  std::vector<std::string> WrapText(const std::string& text) const;
  void SetFont(const FontSpec& font) override;
  // Rows laid as a page of text counts them: size + size div 2 pixels apart,
  // from the top edge, so that the last row a page counts is seen whole.
  void SetPageRows(bool page_rows);
  int RowHeight() const;  // pixels from one row to the next
};

class EditLine : public Control {
 public:
  explicit EditLine(Control* parent);
  void SetText(const std::string& text);
  std::string Text() const;
  void SetUpperCase(bool upper);
};

class Label : public Control {
 public:
  explicit Label(Control* parent);
  void SetText(const std::string& text);
  std::string Text() const;
  void SetTransparent(bool transparent);
  void SetWordWrap(bool wrap);
  void FitText();  // takes the size of its text
  using Align = Memo::Align;
  void SetAlignment(Align align);
};

// The part of the primary screen windows may cover, as a maximised window does.
Rect AvailableScreenArea();

// A borderless top-level window.
class TopWindow : public Control {
 public:
  TopWindow();
  ~TopWindow() override;
  void SetCaption(const std::string& caption);
  void SetClientSize(int width, int height);
  void CenterOnScreen();
  void Show();
  void Hide();
  // Window position on the screen.
  void MoveTo(int left, int top);
  // By an offset, held as coordinates are.
  void MoveBy(int dx, int dy);
  int ScreenLeft() const;
  int ScreenTop() const;
  void Close();
  // Kept in front of every window that is not, even the active one; turning
  // it on brings the window to the front.
  void SetStaysOnTop(bool on);
  bool StaysOnTop() const;
  // A window without keys of its own is never made active: shown or
  // clicked, it leaves the keyboard where it was.
  void SetTakesKeys(bool takes);
  bool TakesKeys() const;
  // Only these runs of pixels belong to the window; an empty list: all of it.
  void SetShape(const std::vector<Bitmap::Run>& runs);
  bool ShapeContains(int x, int y) const;
  // Saves what the window shows as a PNG file; throws PlatformError when it
  // cannot be written.
  void Grab(const std::string& png_path);
  // Called when the window is closed by the system or by Close().
  std::function<void()> on_close;
  // Every key of every control in the window, before the control sees it.
  std::function<void(const KeyEvent&)> on_any_key_down, on_any_key_up;
};

// Every window, the frontmost first, in the order the player showed and
// raised them: the offscreen platform keeps no stacking order of its own.
const std::vector<TopWindow*>& TopWindowsFrontToBack();

}  // namespace velora
