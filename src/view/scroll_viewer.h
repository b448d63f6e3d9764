#pragma once
// The scroll viewer ("memo"): a box of laid-out text with links and
// pictures, scrolled by its own thumb, the wheel or a drag of the text. Any
// window kit can hold one over one of its pages; its links are the areas of
// the text box group.
#include <functional>
#include <string>

#include "platform/bitmap.h"
#include "platform/controls.h"
#include "platform/geometry.h"

namespace velora {

class PointerHandler;
class WindowKit;

// What shapes the text box's layout and its links; a script's start sets
// them back.
struct TextBoxSettings {
  int left_margin = 0, right_margin = 0, top_margin = 0;
  int fourth_margin = 0;  // stored, read by nothing
  int line_spacing = 0;   // box text's line height when not 0
  int link_underline_offset = 0;
  int link_underline_size = 1;
};

// The scroll bar and the links' look: these outlive a script's start.
struct ViewerBarStyle {
  std::string mode;  // "": always shown; "off": never; "auto": when the text is taller
  int width = 10;
  std::string link_style;  // "" underlined, "0".."3" hover effects, "4"/"5" link colour
};

// How far the text is scrolled. The text's top is -(position x step) after
// a thumb move or a wheel turn.
struct ViewerScroll {
  int step = 5;
  int position = 0;  // the thumb's top
  int maximum = 0;   // of the position
  int offset = 0;    // how far the text is scrolled up
};

// What the viewer reads from its window when the pointer is over it.
struct ViewerLook {
  double scale = 1.0;  // click offsets are divided by it, underlines widened
  Color hover = 0;
  int underline_offset = 0, underline_size = 1;
  bool monitor = false;  // the monitor's hover underline sits higher
};

class ScrollViewer {
 public:
  // Builds the hidden box inside `parent`, its pointer handled with the
  // kit's areas and requests.
  ScrollViewer(WindowKit& kit, PointerHandler& pointer, Control& parent);

  // The box at `place` in `box_colour`, its bar in the thumb and track
  // colours, before its text is laid out.
  void Place(Rect place, Color box_colour, Color thumb_colour, Color track_colour);
  // The laid-out text shown from its top, the scroll bar sized to it;
  // `font_colour` is the colour the layout ended in.
  void Show(const Bitmap& content, Color font_colour);
  void Hide();
  // A script's start: hidden, scrolled to the top, the step back to 5.
  void Reset();
  bool Visible() const { return box->Visible(); }
  Color BoxColour() const { return box->ColorValue(); }

  // A wheel turn in the window that no control took: one step a turn.
  void Wheel(int delta);

  Panel* box;
  ImageControl* content;
  Label* track;
  Label* thumb;
  ViewerScroll scroll;
  ViewerBarStyle bar;
  // Read at each pointer event over the text.
  std::function<ViewerLook()> look;
  // The answer box follows the text when the thumb or the wheel scrolls it.
  std::function<void(int offset)> on_scrolled;

 private:
  // The thumb's height for text `content_height` high in a box
  // `box_height` high; the step grows until the thumb is 20 pixels high.
  void SizeThumb(int content_height, int box_height);
  void ScrollTo(int position);
  void ThumbDown(const MouseEvent& e);
  void ThumbMove(const MouseEvent& e);
  void ContentMove(const MouseEvent& e);
  void ContentDown(const MouseEvent& e);
  void ContentUp(const MouseEvent& e);
  void DrawHoverUnderline(int area_index);
  void DrawAreaPicture(int area_index, const std::string& picture);

  WindowKit& kit_;
  PointerHandler& pointer_;
  Color text_colour_ = 0;  // hover underlines of style "2"
};

}  // namespace velora
