/*
 * Shows a laid-out text bitmap in a panel, scrolled by a label thumb on a label track. Place sets
 * out the box and bar, and Show sizes the thumb from the bitmap's height before revealing it. The
 * thumb drag, the wheel and a drag of the text all share `scroll`: the step, the thumb position,
 * its maximum and the text offset. Pointer events over the content hit-test the TextBox group of
 * the pointer handler's shared areas. Hovering draws underlines; a press on an area plays its
 * sound and draws its pressed picture; the release restores the picture, records the click offset
 * and runs the area's request. A press off the areas starts dragging the text, with the dragging
 * flag and press point kept in the same shared pointer state.
 */
#include "view/scroll_viewer.h"

#include <algorithm>

#include "platform/message_pump.h"
#include "script/game_file_reader.h"
#include "view/pointer.h"
#include "view/window_kit.h"

namespace velora {
namespace {

// The thumb is never shorter than this unless the box itself is.
constexpr int kMinThumbHeight = 20;
constexpr int kLinkCursor = 1, kDragCursor = 4;

}  // namespace

ScrollViewer::ScrollViewer(WindowKit& kit, PointerHandler& pointer, Control& parent)
    : kit_(kit), pointer_(pointer) {
  box = kit.Make<Panel>(&parent);
  content = kit.Make<ImageControl>(box);
  track = kit.Make<Label>(box);
  thumb = kit.Make<Label>(box);
  box->SetVisible(false);
  thumb->SetCursorCode(kLinkCursor);
  thumb->on_mouse_down = [this](const MouseEvent& e) { ThumbDown(e); };
  thumb->on_mouse_move = [this](const MouseEvent& e) { ThumbMove(e); };
  // This clears the shared dragging flag that a drag of the text also reads, so a release over the
  // thumb ends either kind of drag.
  thumb->on_mouse_up = [this](const MouseEvent&) { pointer_.state.dragging = false; };
  content->on_mouse_move = [this](const MouseEvent& e) { ContentMove(e); };
  content->on_mouse_down = [this](const MouseEvent& e) { ContentDown(e); };
  content->on_mouse_up = [this](const MouseEvent& e) { ContentUp(e); };
}

void ScrollViewer::Place(Rect place, Color box_colour, Color thumb_colour, Color track_colour) {
  box->SetBounds(place.left, place.top, place.width, place.height);
  box->SetColor(box_colour);
  content->SetPosition(0, 0);
  // The track hugs the box's right edge at `bar.width`, so the "scrollbar" command's width only
  // applies from the next Place.
  track->SetBounds(box->Width() - bar.width, 0, bar.width, box->Height());
  track->SetColor(track_colour);
  // The thumb covers the whole track until Show sizes it.
  thumb->SetBounds(track->Left(), 0, track->Width(), track->Height());
  thumb->SetColor(thumb_colour);
  // Only the offset and position go back to 0; the step and maximum wait for SizeThumb.
  scroll.offset = scroll.position = 0;
}

void ScrollViewer::Show(const Bitmap& laid_out, Color font_colour) {
  text_colour_ = font_colour;
  // This has to come before the visibility test, because "auto" compares the new thumb height with
  // the track. For example, text 150 high in a box 200 high gives a thumb of 210, which is not
  // below 200, so the bar stays hidden.
  SizeThumb(laid_out.Height(), box->Height());
  const bool bar_shown = bar.mode == "off"    ? false
                         : bar.mode == "auto" ? thumb->Height() < track->Height()
                                              : true;
  track->SetVisible(bar_shown);
  thumb->SetVisible(bar_shown);
  content->SetSize(laid_out.Width(), laid_out.Height());
  content->SetPicture(laid_out);
  kit_.pump.Pump();
  box->SetVisible(true);
  content->SetVisible(true);
}

void ScrollViewer::SizeThumb(int content_height, int box_height) {
  // The step restarts at 5 for every text. The loop then raises it until box minus hidden/step
  // reaches 20. For example, box 200 and text 1200 leave 1000 hidden: step 5 gives 0, step 6 gives
  // 200-166=34, so the thumb is 34 and the step is 6.
  scroll.step = 5;
  const int64_t hidden = int64_t{content_height} - box_height;
  int64_t height = box_height;
  // A box lower than the smallest thumb keeps a thumb of its own height.
  if (box_height >= kMinThumbHeight) {
    while ((height = box_height - hidden / scroll.step) < kMinThumbHeight) ++scroll.step;
  }
  thumb->SetSize(thumb->Width(), static_cast<int>(height));
  // For the example above the maximum is 200-34=166, and 166×6=996 pixels of text can be scrolled.
  // When the text is shorter than the box, the thumb is taller than the box and this goes
  // negative.
  scroll.maximum = ClampCoordinate(int64_t{box->Height()} - height);
}

void ScrollViewer::Hide() {
  box->SetVisible(false);
}

void ScrollViewer::Reset() {
  Hide();
  // The step is back to 5 and the position, maximum and offset are 0. The content is moved to the
  // top by the next Place.
  scroll = {};
}

// The thumb at `position`, the text scrolled with it, the answer box along.
void ScrollViewer::ScrollTo(int position) {
  // A text lower than its box has a negative maximum: it stays at the top.
  scroll.position = std::max(0, std::min(position, scroll.maximum));
  // The position is the thumb's top in track pixels.
  thumb->SetPosition(thumb->Left(), scroll.position);
  // The text moves step pixels per thumb pixel: position 10 at step 6 puts the text's top at -60
  // and the offset at 60.
  const int top = ClampCoordinate(-int64_t{scroll.position} * scroll.step);
  content->SetPosition(0, top);
  scroll.offset = -top;
  // The answer box hears only about thumb and wheel scrolling; a drag of the text does not call
  // this.
  if (on_scrolled) on_scrolled(scroll.offset);
}

void ScrollViewer::Wheel(int delta) {
  if (delta == 0) return;
  // A turn moves the thumb one step of pixels, so at step 6 the thumb moves 6 and the text 36. A
  // negative delta scrolls down.
  ScrollTo(ClampCoordinate(int64_t{scroll.position} + (delta < 0 ? scroll.step : -scroll.step)));
}

void ScrollViewer::ThumbDown(const MouseEvent& e) {
  // The press point is in the thumb's own coordinates, which move with it.
  pointer_.state.drag_x = e.x;
  pointer_.state.drag_y = e.y;
  pointer_.state.dragging = true;
}

void ScrollViewer::ThumbMove(const MouseEvent& e) {
  if (!pointer_.state.dragging) return;
  // The start is not moved: the thumb follows the pointer.
  ScrollTo(ClampCoordinate(int64_t{thumb->Top()} + e.y - pointer_.state.drag_y));
}

void ScrollViewer::ContentMove(const MouseEvent& e) {
  PointerState& state = pointer_.state;
  // Hovering is recomputed on every move, and a negative value means no area.
  state.hovered_area = HitTest(state.areas, AreaGroup::TextBox, e.x, e.y);
  // Link style "0" keeps the plain cursor over links.
  const bool plain_cursor = bar.link_style == "0";
  content->SetCursorCode(state.hovered_area >= 0 && !plain_cursor ? kLinkCursor : 0);
  if (state.hovered_area >= 0) DrawHoverUnderline(state.hovered_area);
  if (!state.dragging) return;
  SetApplicationCursor(kDragCursor);
  // The text moves under the pointer, which then lies further from the
  // start: the further it goes, the faster the text runs.
  const int64_t lowest = -int64_t{scroll.maximum} * scroll.step;
  const int64_t top = std::clamp<int64_t>(int64_t{content->Top()} + e.y - state.drag_y,
                                          std::min<int64_t>(lowest, 0), 0);
  content->SetPosition(0, static_cast<int>(top));
  scroll.position = static_cast<int>(-top / scroll.step);
  thumb->SetPosition(thumb->Left(), scroll.position);
  scroll.offset = static_cast<int>(-top);
}

// Styles "2" and "3" underline a hovered link in the text's colour or the
// hover colour; the mark stays until the text is laid out again.
void ScrollViewer::DrawHoverUnderline(int area_index) {
  const Area& area = pointer_.state.areas[area_index];
  // Picture links get no underline.
  if (NamesLinkPicture(area.text)) return;
  const std::string& style = bar.link_style;
  if (style != "2" && style != "3") return;
  // Without `look`, the default values give scale 1 and no offset.
  const ViewerLook seen = look ? look() : ViewerLook{};
  const Color colour = style == "2" ? text_colour_ : seen.hover;
  // Outside the monitor, a link at y 40 that is 16 high with offset 0 is underlined at y 55.
  const int64_t y = seen.monitor ? int64_t{area.y} + area.height - 6 +
                                       ScaleCoordinate(seen.underline_offset, seen.scale)
                                 : int64_t{area.y} + area.height + seen.underline_offset - 1;
  const int width = style == "2" || !seen.monitor ? ScaleCoordinate(seen.underline_size, seen.scale)
                                                  : ScaleCoordinate(1, seen.scale);
  content->Picture().DrawLine(area.x, ClampCoordinate(y),
                              ClampCoordinate(int64_t{area.x} + area.width), ClampCoordinate(y),
                              colour, std::max(width, 1));
  content->Invalidate();
}

void ScrollViewer::DrawAreaPicture(int area_index, const std::string& picture) {
  const Area& area = pointer_.state.areas[area_index];
  // A name that is no picture draws nothing, so plain text links are left as they are.
  if (!IsPictureName(picture)) return;
  // The picture is drawn straight onto the shown bitmap through the kit's owner, and it stays
  // there until the next layout.
  kit_.owner.DrawAreaPicture(picture, content->Picture(),
                             {area.x, area.y, area.width, area.height});
  content->Invalidate();
}

void ScrollViewer::ContentDown(const MouseEvent& e) {
  PointerState& state = pointer_.state;
  // This is the point LastPress reports.
  state.last_press_x = e.x;
  state.last_press_y = e.y;
  // A press on an area plays its sound and draws its pressed picture; it never starts a drag.
  if (state.hovered_area >= 0) {
    const Area area = state.areas[state.hovered_area];
    if (!area.sound.empty()) kit_.owner.PlayClickSound(area.sound);
    DrawAreaPicture(state.hovered_area, area.pressed);
    kit_.pump.Pump();
    return;
  }
  state.drag_x = e.x;
  state.drag_y = e.y;
  state.dragging = true;
  SetApplicationCursor(kDragCursor);
}

void ScrollViewer::ContentUp(const MouseEvent& e) {
  PointerState& state = pointer_.state;
  if (state.hovered_area < 0) {
    state.dragging = false;
    // A release off the areas ends the drag of the text.
    SetApplicationCursor(-1);
    return;
  }
  const Area area = state.areas[state.hovered_area];
  if (!area.pressed.empty()) {
    // `area.text` holds the picture name for picture links, so this redraws the unpressed picture.
    DrawAreaPicture(state.hovered_area, area.text);
    kit_.pump.Pump();
  }
  const double scale = look ? look().scale : 1.0;
  // The offset inside the area is in unscaled coordinates: at scale 2, a release at x 130 on an
  // area at x 100 gives 15. The "getxy" command reads these values.
  state.click_offset_x = ClampCoordinate(static_cast<int64_t>((int64_t{e.x} - area.x) / scale));
  state.click_offset_y = ClampCoordinate(static_cast<int64_t>((int64_t{e.y} - area.y) / scale));
  pointer_.RunAreaRequest(area.request, /*labels_allowed=*/false);
}

}  // namespace velora
