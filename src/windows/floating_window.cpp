/*
 * Three floating windows, each a top-level window holding a panel and a face image, share one
 * script cache owned by FloatingWindows. SetFace sizes and places a window and paints its picture
 * onto both the face and an off-screen backing. The drawing operations then write only to the
 * backing, and they register link areas in the pointer's table under the window's own area group.
 * PresentAtEndOfRun copies the backing onto the face and, when a face asked for it, cuts the
 * window to its outline. Presses on the face run the hovered area's request, and an idle timer
 * reruns the timer script.
 */
#include "windows/floating_window.h"

#include <exception>

#include "platform/files.h"
#include "platform/services.h"
#include "platform/shell.h"
#include "script/interpreter.h"
#include "script/script_host.h"
#include "view/screen.h"

namespace velora {

namespace {

// The blank face of a window whose picture is missing.
constexpr int kBlankWidth = 300, kBlankHeight = 200;
constexpr Color kSilver = 0xC0C0C0;

// Any number other than 1 or 2 falls to the third group.
AreaGroup GroupOf(int number) {
  return number == 1 ? AreaGroup::Window1 : number == 2 ? AreaGroup::Window2 : AreaGroup::Window3;
}

// Client sizes before the first face picture gives the real one.
Size FirstSize(int number) {
  // As in GroupOf, any number other than 1 or 2 gets window 3's size.
  return number == 1 ? Size{173, 150} : number == 2 ? Size{375, 222} : Size{276, 220};
}

}  // namespace

// The timer is created here but stays off until StartTimer; each tick reruns timer_script_ and
// keeps its lines in timer_lines_.
FloatingWindow::FloatingWindow(Screen& screen, ScriptCache& scripts, int number)
    : screen_(screen),
      scripts_(scripts),
      number_(number),
      group_(GroupOf(number)),
      timer_(screen.services.idle.Add(kTimerIntervalMs, /*only_while_active=*/true,
                                      [this] { RunScript(timer_script_, timer_lines_); })) {
  const Size size = FirstSize(number);
  window.SetCaption("Janela " + std::to_string(number));
  window.SetClientSize(size.width, size.height);
  window.SetColor(kSilver);
  // Keys stay with the main window's command line.
  window.SetTakesKeys(false);
  panel_.SetBounds(0, 0, 150, 150);
  face_.SetBounds(0, 0, 100, 100);
  face_.on_mouse_down = [this](const MouseEvent& e) { Press(e); };
  face_.on_mouse_move = [this](const MouseEvent& e) { Move(e); };
  face_.on_mouse_up = [this](const MouseEvent&) { drag_.on = false; };
  ClearLinks();
}

FloatingWindow::~FloatingWindow() {
  screen_.services.idle.TurnOff(timer_);
}

void FloatingWindow::Place(int x, int y) {
  // The sums are 64-bit so that large offsets cannot overflow int before ClampCoordinate brings
  // them back into range.
  int64_t left, top;
  if (screen_.display_mode == DisplayMode::kMonitor) {
    const Rect panel = screen_.monitor.PanelOnScreen();
    left = int64_t{panel.left} + x;
    // In monitor mode the window goes below the monitor's on-screen panel: a panel at top 100 with
    // height 50 and y = 5 gives top 155.
    top = int64_t{panel.top} + panel.height + y;
  } else {
    const Control& display = *screen_.controls.display_area;
    const TopWindow& main = screen_.window;
    // Otherwise x counts from the display area's left edge, and y from the main window's bottom
    // edge less the display area's top.
    left = int64_t{main.ScreenLeft()} + display.Left() + x;
    top = int64_t{main.ScreenTop()} + main.Height() - display.Top() + y;
  }
  window.MoveTo(ClampCoordinate(left), ClampCoordinate(top));
}

void FloatingWindow::SetFace(const Face& face) {
  MessagePump& pump = screen_.services.pump();
  Bitmap& staged = screen_.controls.staging->Picture();
  // The staging picture is wiped before loading, so nothing of an earlier picture is left in it.
  staged.Fill(staged.brush);
  Bitmap picture;
  if (GameFileExists(screen_.game.image_folder + face.picture)) {
    screen_.LoadPicture(face.picture, *screen_.controls.staging);
    picture = staged;
  } else {
    picture = Bitmap(kBlankWidth, kBlankHeight);
    picture.Fill(kSilver);
  }
  picture.transparent = false;
  const double scale = screen_.settings.monitor_scale;
  // A given width or height is used as it is; a missing one comes from the picture's size and the
  // monitor scale, and both pass through ClampPictureSize.
  const PictureSize size =
      ClampPictureSize(face.width.value_or(ScaleCoordinate(picture.Width(), scale)),
                       face.height.value_or(ScaleCoordinate(picture.Height(), scale)));
  const Rect whole{0, 0, size.width, size.height};

  Place(face.x, face.y);
  window.SetClientSize(size.width, size.height);
  panel_.SetBounds(0, 0, size.width, size.height);
  face_.SetBounds(0, 0, size.width, size.height);
  Bitmap& shown = face_.Picture();
  shown.AllocateUninitialized(size.width, size.height);
  shown.Fill(kSilver);  // under a picture that could not be read
  pump.Pump();
  shown.StretchDraw(picture, whole);
  face_.Invalidate();
  // This only marks the window; the outline is cut at the end of the run. Neither this flag nor
  // attached is cleared by a later face without them.
  if (face.outline) shape_marked = true;
  pump.Pump();

  // The pen and backing brush are reset from the text style on every new face, which drops any
  // earlier SetStyle.
  const TextStyle& style = screen_.settings.text_style;
  pen_.font.face = style.face;
  pen_.font.size = style.size;
  pen_.font.color = HexToColor(style.text);
  // A brush given a colour is solid again.
  pen_.clear_brush = false;
  backing_.brush = HexToColor(style.background);
  backing_.AllocateUninitialized(size.width, size.height);
  // The backing gets the picture over the background colour, so it starts as a copy of the face
  // and later drawing adds to it.
  backing_.Fill(backing_.brush);
  pump.Pump();
  backing_.StretchDraw(picture, whole);
  pump.Pump();

  window.SetStaysOnTop(false);
  pump.Pump();
  if (face.attach) attached = true;
  // Links made for an earlier face are dropped, so links must be added after SetFace.
  ClearLinks();
}

void FloatingWindow::Clear(int x, int y, int right, int bottom, Color colour) {
  // Example: Clear(10, 20, 0, 0) on a 300 x 200 backing fills from (10, 20) with width 290 and
  // height 180, clipped to the backing.
  if (right == 0) right = backing_.Width();
  if (bottom == 0) bottom = backing_.Height();
  backing_.FillRect(
      ClipToArea(x, y, int64_t{right} - x, int64_t{bottom} - y, backing_.Dimensions()), colour);
}

Rect FloatingWindow::DrawTextLink(const std::string& text, int x, int y, int width, int height) {
  const Bitmap::Extent extent = Bitmap::TextExtent(text, pen_.font);
  if (!pen_.clear_brush)
    backing_.FillRect(ClipToArea(x, y, extent.width, extent.height, backing_.Dimensions()),
                      backing_.brush);
  backing_.DrawText(x, y, text, pen_.font);
  // A given width or height overrides the measured text, so the area can be larger or smaller than
  // what is drawn.
  return {x, y, width ? width : extent.width, height ? height : extent.height};
}

std::optional<Rect> FloatingWindow::DrawPictureLink(const std::string& picture, int x, int y,
                                                    int width, int height) {
  if (!GameFileExists(screen_.game.image_folder + picture)) return std::nullopt;
  screen_.LoadPicture(picture, *screen_.controls.staging);
  const Bitmap& staged = screen_.controls.staging->Picture();
  const double scale = screen_.settings.monitor_scale;
  if (width == 0) width = ScaleCoordinate(staged.Width(), scale);
  if (height == 0) height = ScaleCoordinate(staged.Height(), scale);
  // The width and height serve as the drawing's right and bottom edges.
  const Rect drawn{x, y, width - x, height - y};
  if (!drawn.IsEmpty()) backing_.StretchDrawKeyed(staged, drawn);
  return Rect{x, y, width, height};
}

void FloatingWindow::AddLink(const std::string& text, const std::string& request, Rect place,
                             int cursor) {
  Area area;
  area.text = text;
  area.request = request;
  area.x = place.left;
  area.y = place.top;
  area.width = place.width;
  area.height = place.height;
  area.cursor = cursor;
  screen_.pointer.state.areas.Add(group_, std::move(area));
}

void FloatingWindow::ClearLinks() {
  screen_.pointer.state.areas.ClearGroup(group_);
}

void FloatingWindow::Refresh() {
  // Text and links drawn since the last refresh reach the screen only here.
  face_.Picture().Draw(backing_, {0, 0});
  face_.Invalidate();
}

void FloatingWindow::StartTimer(const std::string& script, std::optional<int> interval_ms) {
  IdleDriver& idle = screen_.services.idle;
  // Without an interval the timer keeps the one it had, at first kTimerIntervalMs.
  if (interval_ms) idle.SetInterval(timer_, *interval_ms);
  timer_script_ = script;
  idle.TurnOn(timer_);
}

void FloatingWindow::StopTimer() {
  screen_.services.idle.TurnOff(timer_);
}

bool FloatingWindow::TimerOn() const {
  return screen_.services.idle.IsOn(timer_);
}

void FloatingWindow::PresentAtEndOfRun() {
  if (!window.Visible()) return;
  Refresh();
  // The mark is cleared on every call, so one outline request is used once.
  if (shape_marked) CutOutline();
  shape_marked = false;
}

// Magenta pixels of the face are no part of the window: neither drawn nor
// reached by the pointer.
void FloatingWindow::CutOutline() {
  const Bitmap& picture = face_.Picture();
  window.SetClientSize(picture.Width(), picture.Height());
  std::vector<Bitmap::Run> runs = picture.OpaqueRuns(kColorKey);
  // A face all magenta leaves nothing of the window, where no runs would
  // leave it whole: one pixel outside it is all it keeps.
  if (runs.empty()) runs.push_back({-1, -1, 1});
  window.SetShape(runs);
  window.Repaint();
}

void FloatingWindow::FollowMainWindow(int dx, int dy) {
  if (attached && window.Visible()) window.MoveBy(dx, dy);
}

void FloatingWindow::Press(const MouseEvent& e) {
  // Move measures the drag from this press point, which is relative to the face.
  drag_ = {e.x, e.y, true};
  const int hovered = screen_.pointer.state.hovered_area;
  if (hovered < 0) return;
  const std::string request = screen_.pointer.state.areas[hovered].request;
  if (request.empty()) return;
  MessagePump& pump = screen_.services.pump();
  if (request.find("http://") != std::string::npos) return OpenWebAddress(request);
  // Example: on window 1 a link "*sala" passes "sala" to the player, while "sala" runs sala.scp
  // from the game folder here and keeps its lines in link_lines_.
  if (number_ == 1) {
    // Window 1 runs its links' scripts itself unless they ask for a full run.
    if (request[0] == '*')
      screen_.player.RunRequest(request.substr(1), -1);
    else
      RunScript(request, link_lines_);
    pump.Pump();
    return;
  }
  // Windows 2 and 3 pass every request, "*" and all, to the player.
  pump.Pump();
  screen_.player.RunRequest(request, -1);
  pump.Pump();
}

void FloatingWindow::Move(const MouseEvent& e) {
  // The face moves with the window, so moving by the pointer's distance from the press point keeps
  // the same spot under the pointer.
  if (drag_.on) window.MoveBy(e.x - drag_.x, e.y - drag_.y);
  screen_.pointer.Hover(face_, group_, e.x, e.y);
}

void FloatingWindow::RunScript(const std::string& name, ScriptLines& list) {
  const std::string file = name + ".scp";
  const std::string& folder = screen_.game.game_folder;
  // An empty name or a missing .scp file runs nothing and reports nothing.
  if (name.empty() || !GameFileExists(folder + file)) return;
  try {
    list = scripts_.Load(folder, file, false);
  } catch (const std::exception& e) {
    // A load failure is reported and nothing runs; list keeps what it held.
    return screen_.player.ReportError(e.what());
  }
  screen_.player.RunLinesOf(list);
  screen_.services.pump().Pump();
}

FloatingWindows::FloatingWindows(Screen& screen)
    : windows_{{FloatingWindow(screen, scripts_, 1), FloatingWindow(screen, scripts_, 2),
                FloatingWindow(screen, scripts_, 3)}} {}

FloatingWindow* FloatingWindows::Numbered(int number) {
  return number >= 1 && number <= 3 ? &windows_[number - 1] : nullptr;
}

void FloatingWindows::PresentAtEndOfRun() {
  for (FloatingWindow& w : windows_) w.PresentAtEndOfRun();
}

void FloatingWindows::FollowMainWindow(int dx, int dy) {
  for (FloatingWindow& w : windows_) w.FollowMainWindow(dx, dy);
}

FloatingWindows& FloatingWindowsOf(Interpreter& line) {
  return HostPart<FloatingHost>(line, "floating windows").GetFloatingWindows();
}

}  // namespace velora
