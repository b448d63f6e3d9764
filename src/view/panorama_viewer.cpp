/*
 * Shows a window onto a picture wider than its viewport and moves that window in one of four
 * modes. SetUp reads the mode's parameters from script registers and picks the starting offsets.
 * Keys, pointer events and timer ticks then change offset_x and offset_y, and most of these paths
 * end in RenderView. RenderView lays the panorama part, the active viewer objects and an optional
 * heads-up picture onto the scene or text box image. In "360" mode, wrap_offset carries the offset
 * shifted back by one panorama width while the view crosses the seam, so objects fixed to the
 * panorama follow it. Activate must come before SetUp, and the event handlers run inside Guarded
 * so a PlatformError is reported to the player instead of escaping.
 */
#include "view/panorama_viewer.h"

#include <algorithm>
#include <optional>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/message_pump.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "script/config_table.h"
#include "script/numbers.h"
#include "view/screen.h"
#include "view/text_markers.h"

namespace velora {
namespace {

// The exit slot of a viewer direction: 0 north, 1 east, 2 south, 3 west.
int ExitSlotOf(int64_t direction) {
  // Direction 1 maps to slot 2 and direction 2 to slot 1; directions 0 and 3 keep their number.
  constexpr int kSlots[] = {0, 2, 1, 3};  // "norte", "leste", "sul", "oeste"
  // The double modulo folds any direction into 0 to 3 first. For example, -1 gives ((-1 % 4) + 4)
  // % 4 = 3, which is slot 3, and 6 gives 2, which is slot 1.
  return kSlots[((direction % 4) + 4) % 4];
}

bool IsViewerObject(int index) {
  // A half-open index range. It is checked before hovered_area is used to index pointer.areas,
  // because Move resets hovered_area to -1 when nothing is hovered.
  return index >= AreaTable::First(AreaGroup::Viewer) && index < AreaTable::End(AreaGroup::Viewer);
}

// A frame of the animation, a panorama and the viewport keep to int.
int Clamped(int64_t value) {
  // Callers compute products such as facing × width in int64_t and bring the result back to int
  // here.
  return ClampCoordinate(value);
}

}  // namespace

// The pointer, the keys and the timer come from events, outside any run's
// error handling: a facing register that is no number, or registers past
// the last, are reported here. False when one was.
template <class Action>
bool PanoramaViewer::Guarded(Action action) {
  // Only PlatformError is caught; any other exception passes through to the event's caller.
  try {
    action();
    return true;
  } catch (const PlatformError& error) {
    screen_.player.ReportError(error.what());
    return false;
  }
}

PanoramaViewer::PanoramaViewer(Screen& screen)
    : timer(screen.services.idle.Add(kTimerInterval, /*only_while_active=*/false,
                                     // A tick that failed would fail again at once.
                                     [this] {
                                       // The timer is turned off after a failed tick, so the error
                                       // is reported once instead of on every interval.
                                       if (!Guarded([this] { Tick(); })) StopTimer();
                                     })),
      screen_(screen) {}

// Only the mode and the active flag are recorded, so a SetUp that throws afterwards leaves the
// viewer active with this mode.
void PanoramaViewer::Activate(const std::string& mode) {
  mode_ = mode;
  active_ = true;
}

// The meaning of a and b depends on the mode. In "000", a is the frame count and b the animation
// speed. In "090", a is the facing register and b the register holding the turn script. In "180",
// b is the pixels per key tick and a the key interval. In "360", a is the facing register base and
// b the pixels per tick.
std::string PanoramaViewer::SetUp(int a, int b) {
  a_ = a;
  b_ = b;
  Registers& registers = screen_.game.registers;
  const int width = PanoramaWidth(), height = panorama.Height();
  std::string note;
  // The frame animation always shows from the panorama's top-left corner.
  if (mode_ == "000") {
    offset_x = offset_y = 0;
  } else if (mode_ == "090") {
    offset_y = 0;
    facing_register = a;
    // An empty register is seeded with "0" first, so only a non-numeric value can make StrToInt
    // throw.
    if (registers.Value(a).empty()) registers.SetValue(a, "0");
    // The view starts at a quarter of the panorama. With a width of 2000 and the register holding
    // "3", the offset is 3 × 500 = 1500.
    offset_x = Clamped(int64_t{StrToInt(registers.Value(a))} * (width / 4));
    script = registers.Value(b);
  } else if (mode_ == "180") {
    // The view starts centred. A 1600×1200 panorama in a 640×480 viewport gives offsets (480,
    // 360).
    offset_x = (width - viewport.width) / 2;
    offset_y = (height - viewport.height) / 2;
  } else {
    offset_y = 0;
    facing_register = a;
    // Register a+2 is the position that WriteRotation stores, so re-entering "360" resumes at the
    // last position; ReadIntOr falls back to 0 on a non-number.
    if (registers.Value(int64_t{a} + 2).empty()) registers.SetValue(int64_t{a} + 2, "0");
    offset_x = ReadIntOr(registers.Value(int64_t{a} + 2), 0);
    // A step of 0 would never move the view, so 5 pixels per tick is used instead.
    if (b_ == 0) b_ = 5;
    // WriteRotation needs width / 8 to be at least 1. A narrower panorama still pans, but its
    // rotation registers are never written.
    if (width < 8) note = " <- panorama estreito demais para girar";
  }
  // wrap_offset starts out equal to offset_x; DrawPanorama updates it in "360" mode whenever the
  // view crosses the seam.
  wrap_offset = offset_x;
  if (mode_ == "000" && b_ >= 1) {
    frame = 0;
    // Every frame must be at least one pixel wide. A width of 300 with a_ = 4 gives 75-pixel
    // frames; a_ = 400 gives 0, so a note is returned and no timer starts.
    if (a_ < 1 || width / a_ < 1) return " <- panorama sem quadros para animar";
    // The interval is b_ × 15 ms, so b_ = 4 ticks every 60 ms.
    StartTimer(Clamped(int64_t{b_} * 15));
  }
  return note;
}

// The panorama, the viewport and the offsets are kept; only the timer, the mode, the active flag
// and the label are reset.
void PanoramaViewer::Stop() {
  StopTimer();
  active_ = false;
  mode_.clear();
  label.clear();
}

const Surface& PanoramaViewer::Scene() const {
  // The scene surface is looked up by its name on every call.
  return *screen_.surfaces.Named("tel");
}

bool PanoramaViewer::IsScene(const Surface& surface) const {
  return surface.image == screen_.controls.scene;
}

bool PanoramaViewer::PresentOn(const Surface& surface) {
  // When no viewer is active, the caller keeps drawing the canvas itself.
  if (!active_) return false;
  // The text box image takes its canvas's size, as it would showing it.
  Bitmap& shown = surface.image->Picture();
  const Bitmap& canvas = *surface.canvas;
  // Only the text box image is resized to its canvas; the scene image keeps its own size.
  if (!IsScene(surface) && (shown.Width() != canvas.Width() || shown.Height() != canvas.Height()))
    shown.SetSize(canvas.Width(), canvas.Height());
  RenderView(surface);
  return true;
}

void PanoramaViewer::RenderView(const Surface& target) {
  Render(target, {offset_x, offset_y, viewport.width, viewport.height});
}

// The frame is composed in the viewport's own coordinates and laid onto the
// target over the viewport, so that the panorama, the objects drawn at
// target coordinates and their hit boxes agree wherever the viewport lies.
void PanoramaViewer::Render(const Surface& target, Rect source) {
  // Loading an object's picture handles events; one that renders again
  // meanwhile is left to the next move or tick.
  if (rendering_) return;
  // The Done guard clears the flag on every exit from Render, including an exception thrown while
  // loading an object's picture.
  rendering_ = true;
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{rendering_};
  Bitmap& shown = target.image->Picture();
  const Point corner = viewport.TopLeft();
  // Composing through work_ is needed only when there is a heads-up picture or at least one active
  // viewer object.
  bool objects = !hud_picture.empty();
  const AreaTable& areas = screen_.pointer.state.areas;
  for (int i = AreaTable::First(AreaGroup::Viewer); i < AreaTable::End(AreaGroup::Viewer); ++i)
    objects = objects || areas[i].active;
  if (!objects) {
    // Nothing over the panorama: it goes straight onto the target.
    DrawPanorama(shown, corner, source);
  } else {
    // The buffer has the viewport's size, limited by ClampPictureSize, and is reallocated only
    // when that size changes.
    const PictureSize size = ClampPictureSize(viewport.width, viewport.height);
    if (work_.Width() != size.width || work_.Height() != size.height)
      work_.AllocateUninitialized(size.width, size.height);
    DrawPanorama(work_, {0, 0}, source);
    // Objects are placed in target coordinates, so the negated corner moves them into work_. With
    // the viewport at (100, 50), an object at (130, 70) lands at (30, 20).
    const Point origin{-corner.x, -corner.y};
    DrawObjects(work_, origin, target.image->Font());
    if (!hud_picture.empty()) {
      Bitmap& hud = screen_.controls.hud_image->Picture();
      // Pixels of kColorKey in the heads-up picture are left out, so the frame shows through them.
      hud.transparent = true;
      hud.transparent_color = kColorKey;
      work_.DrawKeyed(hud, origin);
    }
    // The whole composed frame goes onto the target with its corner on the viewport's corner.
    shown.DrawPart(work_, {0, 0, work_.Width(), work_.Height()}, corner);
  }
  // Both paths end with the target repainted.
  screen_.presenter.Repaint(target);
}

void PanoramaViewer::DrawPanorama(Bitmap& onto, Point at, Rect source) {
  const int width = PanoramaWidth(), height = panorama.Height();
  const Rect place{at.x, at.y, viewport.width, viewport.height};
  // The check is whether the requested part lies within the panorama. If it does not, the place is
  // first filled white, so pixels the copy cannot reach are never left showing an old frame.
  const auto inside = [&](int64_t left, int64_t part_width) {
    return left >= 0 && source.top >= 0 && left + part_width <= width && source.Bottom() <= height;
  };
  if (mode_ == "360") {
    // rest is the number of pixels before the right edge when the view crosses the seam. With a
    // width of 2000 and a 640-wide view at left 1600, rest is 400, and 240 pixels then come from
    // the start.
    const int64_t rest = source.left > int64_t{width} - source.width ? width - source.left : 0;
    if (rest > 0) {
      // The panorama's start goes on from its right end.
      if (!inside(source.left, rest) || !inside(0, source.width - rest))
        onto.FillRect(place, kWhite);
      onto.DrawPart(panorama, {source.left, source.top, static_cast<int>(rest), source.height}, at);
      // The start of the panorama is drawn rest pixels to the right of the view's corner.
      onto.DrawPart(panorama, {0, source.top, static_cast<int>(source.width - rest), source.height},
                    {Clamped(at.x + rest), at.y});
      // Here the offset minus the width is 1600 - 2000 = -400. A panorama object at x 100 is
      // therefore drawn at view x 500, right of the seam.
      wrap_offset = Clamped(int64_t{offset_x} - width);
      return;
    }
    // When the view does not cross the seam, objects use the plain offset.
    wrap_offset = offset_x;
  }
  // A source of the viewport's size is copied pixel for pixel.
  if (source.width == viewport.width && source.height == viewport.height) {
    if (!inside(source.left, source.width)) onto.FillRect(place, kWhite);
    onto.DrawPart(panorama, source, at);
    return;
  }
  // A frame of another size than the viewport is stretched to it.
  const PictureSize size = ClampPictureSize(source.width, source.height);
  // An empty frame leaves only white.
  if (size.width == 0 || size.height == 0) return onto.FillRect(place, kWhite);
  Bitmap part(size.width, size.height);
  part.DrawPart(panorama, source, {0, 0});
  onto.StretchDraw(part, place);
}

Point PanoramaViewer::ObjectPlace(const Area& area) const {
  const bool turning = mode_ == "360";
  // In "360" mode, "fig" pictures follow only the horizontal wrap offset and keep their y; in
  // other modes they follow both offsets.
  if (area.kind == "fig")
    return turning
               ? Point{Clamped(int64_t{area.x} - wrap_offset), area.y}
               : Point{Clamped(int64_t{area.x} - offset_x), Clamped(int64_t{area.y} - offset_y)};
  // "lnk" texts follow the wrap offset in "360" mode and the plain offset otherwise, and always
  // follow offset_y.
  if (area.kind == "lnk")
    return {Clamped(int64_t{area.x} - (turning ? wrap_offset : offset_x)),
            Clamped(int64_t{area.y} - offset_y)};
  // Other kinds ("img", "txt") stay at their target coordinates whatever the offsets are.
  return {area.x, area.y};
}

Rect PanoramaViewer::HitBox(const Area& area) const {
  // The result is in target coordinates, matching the mouse event's x and y. Outside "360", every
  // place that moves offset_x also sets wrap_offset equal to it.
  if (area.kind == "fig" || area.kind == "lnk")
    return {Clamped(int64_t{area.x} - wrap_offset), Clamped(int64_t{area.y} - offset_y), area.width,
            area.height};
  // For text kinds, width and height are the size DrawTextObject measured at the last render.
  return {area.x, area.y, area.width, area.height};
}

void PanoramaViewer::DrawObjects(Bitmap& onto, Point origin, const FontSpec& base_font) {
  PointerState& pointer = screen_.pointer.state;
  for (int i = AreaTable::First(AreaGroup::Viewer); i < AreaTable::End(AreaGroup::Viewer); ++i) {
    Area& area = pointer.areas[i];
    if (!area.active) continue;
    const Point place = ObjectPlace(area);
    const Point at{Clamped(int64_t{place.x} + origin.x), Clamped(int64_t{place.y} + origin.y)};
    // hovered_area is set by Move's hit test.
    const bool hovered = pointer.hovered_area == i;
    if (area.kind == "img" || area.kind == "fig") DrawPictureObject(onto, at, area, hovered);
    if (area.kind == "txt" || area.kind == "lnk")
      DrawTextObject(onto, at, area, hovered, base_font);
  }
}

// Read again at every render, so a changed file shows at once; one that has
// gone since the object was added is left out.
void PanoramaViewer::DrawPictureObject(Bitmap& onto, Point at, const Area& area, bool hovered) {
  // While hovered, the picture named in pressed replaces the normal one, if pressed is set.
  const std::string& name = hovered && !area.pressed.empty() ? area.pressed : area.text;
  // A missing file is skipped silently; an existing file that fails to load is traced below.
  if (name.empty() || !GameFileExists(screen_.game.image_folder + name)) return;
  // A single staging control is shared: each picture is loaded into it and drawn before the next
  // one is loaded.
  ImageControl& staging = *screen_.controls.staging;
  try {
    screen_.LoadPicture(name, staging);
  } catch (const PlatformError& error) {
    return screen_.files.Trace(std::string("picture not read: ") + error.what());
  }
  onto.DrawKeyed(staging.Picture(), at);
}

// The style: colour RRGGBB, then "B", "I", "U" at positions 7 to 9.
void PanoramaViewer::DrawTextObject(Bitmap& onto, Point at, Area& area, bool hovered,
                                    const FontSpec& base) {
  // For text objects the style is stored in pressed. A style of "1A2B3CBxU" gives bold, not
  // italic, underlined; any other letter in a position turns that attribute off.
  const std::string& style = area.pressed;
  FontSpec font = base;
  font.color = HexToColor(style.substr(0, 6));
  font.bold = style.size() > 6 && style[6] == 'B';
  font.italic = style.size() > 7 && style[7] == 'I';
  font.underline = style.size() > 8 && style[8] == 'U';
  std::optional<Color> underline;
  // A styled underline takes the text colour.
  if (font.underline) underline = font.color;
  std::string text = area.text;
  // Each marker is replaced only when present, according to the current display mode.
  for (char marker : {'~', '^'})
    if (text.find(marker) != std::string::npos)
      text = ReplaceMarker(marker, text, screen_.display_mode);
  const Bitmap::Extent extent = Bitmap::TextExtent(text, font);
  // The measured size is stored back on the area so HitBox tests the text as it was last drawn.
  area.width = extent.width;
  area.height = extent.height;
  onto.DrawText(at.x, at.y, text, font);
  // Hovering gives the hover colour underline only to objects that carry a request.
  if (hovered && !area.request.empty()) underline = HexToColor(screen_.settings.text_style.hover);
  if (!underline) return;
  // The 2-pixel line sits at the text's bottom: text at y 40 with a height of 16 gives a line at y
  // 54.
  const int line_y = Clamped(int64_t{at.y} + extent.height - 2);
  onto.DrawLine(at.x, line_y, Clamped(int64_t{at.x} + extent.width), line_y, *underline, 2);
}

void PanoramaViewer::Turn(int facing, const Surface& target) {
  // Stored as a decimal string, which FacingNow reads back.
  screen_.game.registers.SetValue(facing_register, std::to_string(facing));
  // The offset is facing × viewport width: facing 2 with a 640-wide viewport gives 1280.
  offset_x = wrap_offset = Clamped(int64_t{facing} * viewport.width);
  RenderView(target);
}

void PanoramaViewer::Clamp() {
  // The lower bound is applied first, so a panorama narrower than the viewport ends with a
  // negative offset.
  offset_x = std::max(offset_x, 0);
  offset_y = std::max(offset_y, 0);
  if (int64_t{offset_y} + viewport.height > panorama.Height())
    offset_y = panorama.Height() - viewport.height;
  if (int64_t{offset_x} + viewport.width > PanoramaWidth())
    offset_x = PanoramaWidth() - viewport.width;
}

void PanoramaViewer::Wrap() {
  const int width = PanoramaWidth();
  // With a width of 2000, an offset of -30 becomes 1970 and 2050 becomes 50. A width of 0 gives 0.
  offset_x = width > 0 ? ((offset_x % width) + width) % width : 0;
}

// Each turned to the nearer of its neighbours: the quadrant and the octant
// change half way, and the position is the middle of the view's octant.
void PanoramaViewer::WriteRotation() {
  const int width = PanoramaWidth(), quarter = width / 4, eighth = width / 8;
  if (eighth == 0) return;
  // With a width of 2000 (quarter 500), offset 260 gives (250 + 260) / 500 = 1, and offset 1800
  // gives 4, which wraps to 0.
  int quadrant = (quarter / 2 + offset_x) / quarter;
  if (quadrant > 3) quadrant = 0;
  // With an eighth of 250, offset 1900 gives (125 + 1900) / 250 = 8, which wraps to 0.
  int octant = (eighth / 2 + offset_x) / eighth;
  if (octant > 7) octant = 0;
  // Offset 1950 gives 2075, which wraps to 75.
  int position = offset_x + eighth / 2;
  if (position > width) position -= width;
  Registers& registers = screen_.game.registers;
  // The quadrant goes to the facing register, the octant to +3 and the position to +2; register +1
  // holds the script that Tick runs.
  registers.SetValue(facing_register, std::to_string(quadrant));
  registers.SetValue(int64_t{facing_register} + 3, std::to_string(octant));
  registers.SetValue(int64_t{facing_register} + 2, std::to_string(position));
}

void PanoramaViewer::Tick() {
  if (mode_ == "360") {
    // Right adds b_ pixels and left subtracts them; holding both keys renders twice and ends where
    // it started.
    const std::pair<int, int> kTurns[] = {{vk::kRight, b_}, {vk::kLeft, -b_}};
    for (const auto& [key, step] : kTurns) {
      if (!KeyHeld(key)) continue;
      offset_x = Clamped(int64_t{offset_x} + step);
      Wrap();
      RenderView(Scene());
    }
    // The registers are written and the scripts run on every tick, even when no key is held.
    WriteRotation();
    // The script in register +1 runs on each tick, followed by the current label when one is set.
    screen_.player.QuickRun(screen_.game.registers.Value(int64_t{facing_register} + 1));
    if (!label.empty()) screen_.player.RunAfterLabel(label);
    return;
  }
  if (mode_ == "180") {
    struct Step {
      int key, dx, dy;
    };
    constexpr Step kSteps[] = {
        {vk::kDown, 0, 1}, {vk::kUp, 0, -1}, {vk::kLeft, -1, 0}, {vk::kRight, 1, 0}};
    for (const Step& step : kSteps) {
      if (!KeyHeld(step.key)) continue;
      // Each held arrow moves the view by b_ pixels per tick, and Clamp keeps it inside the
      // panorama.
      offset_x = Clamped(offset_x + int64_t{step.dx} * b_);
      offset_y = Clamped(offset_y + int64_t{step.dy} * b_);
      Clamp();
      RenderView(Scene());
      // Kept equal to offset_x so HitBox matches the new view.
      wrap_offset = offset_x;
    }
    return;
  }
  // The "000" frames lie side by side: a width of 300 with a_ = 4 gives 75-pixel frames.
  const int frame_width = a_ > 0 ? PanoramaWidth() / a_ : 0;
  // With no frames to show, the animation stops itself.
  if (frame_width == 0) return StopTimer();
  // In any other display mode the frame still advances but nothing is drawn.
  const Surface* target = screen_.display_mode == DisplayMode::kScene ? &Scene()
                          : screen_.display_mode == DisplayMode::kTextBox
                              ? &screen_.surfaces.Of(*screen_.controls.text_box_image)
                              : nullptr;
  if (target)
    Render(*target, {Clamped(int64_t{frame} * frame_width), 0, frame_width, panorama.Height()});
  // Frames cycle 0, 1, …, a_-1, then 0.
  frame = frame + 1 >= a_ ? 0 : frame + 1;
  // Pending events are handled after each tick.
  screen_.services.pump().Pump();
}

bool PanoramaViewer::KeyHeld(int key) const {
  return screen_.keyboard.Held(key);
}

void PanoramaViewer::StartTimer(int interval) {
  // The interval is changed before the timer is turned on, so the first tick already uses it.
  screen_.services.idle.SetInterval(timer, interval);
  screen_.services.idle.TurnOn(timer);
}

void PanoramaViewer::StopTimer() {
  screen_.services.idle.TurnOff(timer);
}

int PanoramaViewer::FacingNow() const {
  // The value is parsed on every call, so a non-number throws here; this is caught by Guarded in
  // the event handlers.
  return StrToInt(screen_.game.registers.Value(facing_register));
}

void PanoramaViewer::KeyDown(int key) {
  Guarded([&] {
    // An exit with an empty request is ignored.
    const auto run_exit = [this](int64_t direction) {
      const std::string request = screen_.game.exits[ExitSlotOf(direction)];
      if (!request.empty()) screen_.player.RunRequest(request, -1);
    };
    const bool forward = key == vk::kUp, back = key == vk::kDown;
    // In "000", the arrows map straight to directions 0 to 3, whatever the facing.
    if (mode_ == "000") {
      constexpr std::pair<int, int> kDirections[] = {
          {vk::kUp, 0}, {vk::kRight, 1}, {vk::kDown, 2}, {vk::kLeft, 3}};
      for (const auto& [arrow, direction] : kDirections)
        if (key == arrow) run_exit(direction);
    } else if (mode_ == "090" || mode_ == "360") {
      if (forward || back) {
        const int facing = FacingNow();
        // Going back uses the opposite direction, facing + 2.
        return run_exit(forward ? facing : int64_t{facing} + 2);
      }
      if (key != vk::kLeft && key != vk::kRight) return;
      // In "360", the arrows only start the timer; Tick polls the held keys and KeyUp stops it.
      if (mode_ == "360") return StartTimer(kKeyInterval);
      // Adding 3 turns left modulo 4: facing 0 turned left gives 3.
      const int facing = static_cast<int>((int64_t{FacingNow()} + (key == vk::kRight ? 1 : 3)) % 4);
      Turn(facing, Scene());
      if (!script.empty()) screen_.player.QuickRun(script);
    } else if (mode_ == "180") {
      // a_ is the key interval in milliseconds, or kKeyInterval when it is 0.
      StartTimer(a_ == 0 ? kKeyInterval : a_);
    }
  });
}

void PanoramaViewer::KeyUp() {
  // The "000" animation keeps running when a key is released.
  if (mode_ == "180" || mode_ == "360") StopTimer();
}

bool PanoramaViewer::TakesOver(const Surface& surface) const {
  // Any set mode takes the pointer of a surface that shows the panorama.
  return surface.shows_panorama && !mode_.empty();
}

int PanoramaViewer::Zone(int x) const {
  // With a 600-wide viewport (third 200), x 150 gives -1, x 450 gives 1, x 300 gives 0, and
  // exactly 200 or 400 gives 2.
  const int third = viewport.width / 3;
  if (x < third) return -1;
  if (x > 2 * third) return 1;
  return x > third && x < 2 * third ? 0 : 2;
}

// Cursor hints of "090": turn left, turn right, go forward or back where
// that direction is open.
void PanoramaViewer::Hints(const Surface& surface, const MouseEvent& e) {
  ImageControl& image = *surface.image;
  const int zone = Zone(e.x);
  if (zone == -1) return image.SetCursorCode(6);
  if (zone == 1) return image.SetCursorCode(3);
  if (zone != 0) return;
  // rows is three quarters of the viewport height. Above it the middle zone goes forward, below it
  // goes back, and exactly on it neither.
  const int64_t facing = FacingNow(), rows = 3 * (viewport.height / 4);
  const Registers& registers = screen_.game.registers;
  const auto open = [&](int64_t direction) {
    // The direction registers follow the facing register, one per direction, and "0" means closed.
    // Facing 3 going back gives direction 5, which folds to 1, so register +2 is read.
    return registers.Value(facing_register + ((direction % 4) + 4) % 4 + 1) != "0";
  };
  if (e.y < rows && open(facing)) image.SetCursorCode(9);
  if (e.y > rows && open(facing + 2)) image.SetCursorCode(2);
}

void PanoramaViewer::Move(const Surface& surface, const MouseEvent& e) {
  Guarded([&] {
    PointerState& pointer = screen_.pointer.state;
    ImageControl& image = *surface.image;
    const bool scene = IsScene(surface);
    // On the scene, the cursor shows whether a click request is pending; the lines below may
    // override it.
    if (scene) image.SetCursorCode(pointer.scene_click_request.empty() ? 0 : 1);
    // Cleared on each move and found again below unless a drag is in progress.
    pointer.hovered_area = -1;
    if (mode_ == "000" || mode_ == "090") image.SetCursorCode(0);
    if (mode_ == "090") Hints(surface, e);
    if (pointer.dragging) {
      if (mode_ == "180") {
        SetApplicationCursor(8);
        // The delta since the last event is added, and the drag point is moved so the next delta
        // starts from here.
        offset_x = Clamped(int64_t{offset_x} + e.x - pointer.drag_x);
        offset_y = Clamped(int64_t{offset_y} + e.y - pointer.drag_y);
        pointer.drag_x = e.x;
        pointer.drag_y = e.y;
        Clamp();
        wrap_offset = offset_x;
      } else if (mode_ == "360") {
        SetApplicationCursor(8);
        offset_x = Clamped(int64_t{offset_x} + e.x - pointer.drag_x);
        pointer.drag_x = e.x;
        Wrap();
        // DrawPanorama, during the RenderView below, resets this to offset_x when the view no
        // longer crosses the seam.
        wrap_offset = Clamped(int64_t{offset_x} - PanoramaWidth());
        // The rotation registers are written only when dragging on the scene.
        if (scene) WriteRotation();
      }
    } else {
      // The highest index wins where objects overlap.
      const AreaTable& areas = pointer.areas;
      // There is no break, so a later active area that also contains the point replaces the
      // earlier one.
      for (int i = AreaTable::First(AreaGroup::Viewer); i < AreaTable::End(AreaGroup::Viewer);
           ++i) {
        if (!areas[i].active || !HitBox(areas[i]).Contains({e.x, e.y})) continue;
        image.SetCursorCode(areas[i].cursor);
        pointer.hovered_area = i;
      }
    }
    // The view is rendered on every move, so hover cursors and underlines stay current.
    RenderView(surface);
  });
}

void PanoramaViewer::RunMove(const std::string& request) {
  if (request.find("http://") != std::string::npos) return OpenWebAddress(request);
  if (request.empty()) return;
  // Pending events are handled before the request runs.
  screen_.services.pump().Pump();
  screen_.player.RunRequest(request, -1);
}

void PanoramaViewer::Down(const Surface& surface, const MouseEvent& e) {
  Guarded([&] {
    PointerState& pointer = screen_.pointer.state;
    const int hovered = pointer.hovered_area;
    // A press on a hovered object that has a request runs that request instead of starting a drag.
    if (IsViewerObject(hovered) && !pointer.areas[hovered].request.empty()) {
      // Run once: the release after it finds no object.
      const std::string request = pointer.areas[hovered].request;
      // Cleared so the following release or press does not run the same request again.
      pointer.hovered_area = -1;
      return RunMove(request);
    }
    pointer.drag_x = e.x;
    pointer.drag_y = e.y;
    pointer.dragging = true;
    // The pointer position is saved and then put back by Up when the drag ends.
    saved_pointer_ = screen_.services.pointer.In(screen_.window);
    if (mode_ == "180" || mode_ == "360") SetApplicationCursor(8);
    if (mode_ == "090") PressZone(surface, e);
    // The timer runs with its current interval during a drag on the scene, so the "360" scripts
    // and the rotation registers keep updating.
    if (mode_ == "360" && IsScene(surface)) screen_.services.idle.TurnOn(timer);
  });
}

// "090": the side thirds turn, the middle goes forward (above its last
// quarter) or back (below it).
void PanoramaViewer::PressZone(const Surface& surface, const MouseEvent& e) {
  const bool scene = IsScene(surface);
  const int zone = Zone(e.x);
  if (zone == -1 || zone == 1) {
    // The side zone adds -1 or 1, and the two checks wrap the result: facing 0 turned left gives
    // 3.
    int facing = FacingNow() + zone;
    if (facing == -1) facing = 3;
    if (facing == 4) facing = 0;
    Turn(facing, surface);
    // The turn script runs only for turns made on the scene.
    if (scene && !script.empty()) screen_.player.QuickRun(script);
    return;
  }
  const int rows = 3 * (viewport.height / 4);
  // A border zone (2), or a press exactly on the three-quarter line, does nothing.
  if (zone != 0 || e.y == rows) return;
  const int64_t facing = FacingNow(), direction = e.y < rows ? facing : facing + 2;
  // The text box image has no exits: its moves are in the direction registers.
  RunMove(scene ? screen_.game.exits[ExitSlotOf(direction)]
                : screen_.game.registers.Value(facing_register + ((direction % 4) + 4) % 4 + 1));
}

bool PanoramaViewer::Up(const Surface& surface, const MouseEvent& e) {
  bool ended = false;
  Guarded([&] {
    // The timer is stopped on any "360" release over the scene, even when no drag was in progress.
    if (mode_ == "360" && IsScene(surface)) StopTimer();
    PointerState& pointer = screen_.pointer.state;
    if (!pointer.dragging) return;
    pointer.dragging = false;
    SetApplicationCursor(-1);
    // The pointer returns to where the drag began.
    screen_.services.pointer.MoveTo(screen_.window, saved_pointer_);
    ended = true;
    // A final move after the drag refreshes the hover state and redraws the view.
    Move(surface, e);
  });
  // True only when this release ended a drag.
  return ended;
}

}  // namespace velora
