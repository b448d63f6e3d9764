/*
 * Runs a mini-game in a second window. Start loads a ".scp" script from the game folder, places
 * the window, takes the main window's colours and hands the script to the run loop, whose hooks
 * mark the shared ScriptState running or stopped. Resize keeps the screen buffer, the back buffer
 * and the screen image's picture at the game size times the zoom, and Place and SetMode call it
 * after changing either. Mouse events on the screen image find the click area under the pointer,
 * drag the window while a button is held, and on release run the area's request, which jumps to a
 * ":label" line or runs another script. Errors of a run that Start began are stored and rethrown
 * to its caller; those of runs begun by an area or the answer box go to the player host.
 */
#include "arcade/arcade_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "arcade/arcade_commands.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/services.h"
#include "script/config_table.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/keyboard.h"
#include "view/screen.h"
#include "view/text_markers.h"

namespace velora {
namespace {

// The frame timer fires once per this many milliseconds, so the register holds the frames counted
// in that interval.
constexpr int kFrameRateIntervalMs = 1000;

// Lines of a mini-game with no trace to go to.
TraceSink& NoTrace() {
  // One sink shared by every window built without a trace; as a function-local static it outlives
  // the interpreters that hold a reference to it.
  static TraceSink nobody;
  return nobody;
}

// Far beyond any screen; the window's three bitmaps stay under 200 MB.
constexpr int kLargestSide = 4096;

// A side of the window: the default when missing, the fallback when not a
// whole number; from one pixel to the largest side.
int WindowSide(const std::string& text, int fallback) {
  // Example: "" gives the fallback, "0" gives 1 and "9000" gives 4096.
  const int side = text.empty() ? fallback : ReadIntOr(text, fallback);
  return std::clamp(side, 1, kLargestSide);
}

// A left or top: negative is a place on the screen, positive one from the
// main window's corner.
int WindowEdge(const std::string& text, int main_edge) {
  // Example: with a main edge of 100, "-30" gives 30 on the screen and "30" gives 130.
  const int64_t value = ReadIntOr(text, 0);
  return ClampCoordinate(value < 0 ? -value : main_edge + value);
}

}  // namespace

ArcadeWindow::ArcadeWindow(Screen& screen, PlayerHost& player, TraceSink* trace)
    : screen_(screen),
      player_(player),
      interpreter(script, screen.game, *this, ArcadeCommands(), trace ? *trace : NoTrace()),
      loop_(interpreter, screen.services.clock, *this),
      frame_timer_(screen.services.clock) {
  window.SetCaption("Tessel");
  window.SetStaysOnTop(true);
  screen_image.on_mouse_down = [this](const MouseEvent& e) { ImageDown(e); };
  screen_image.on_mouse_move = [this](const MouseEvent& e) { ImageMove(e); };
  screen_image.on_mouse_up = [this](const MouseEvent& e) { ImageUp(e); };
  answer_box.SetVisible(false);
  FontSpec answer_font;
  answer_font.face = "Courier New";
  answer_font.size = 14;  // 19 pixels high
  answer_font.bold = true;
  answer_box.SetFont(answer_font);
  answer_box.on_key_press = [this](KeyEvent& key) { return AnswerKey(key); };
  // Called last, so the three bitmaps have the start size before anything draws.
  Resize();
}

ArcadeWindow::~ArcadeWindow() = default;

ArcadeWindow& ArcadeOf(Interpreter& line) {
  return HostPart<ArcadeHost>(line, "the arcade window").GetArcade();
}

ArcadeWindow& RunningArcade(Interpreter& line) {
  return HostPart<ArcadeWindow>(line, "a mini-game");
}

// ---- starting, placing, stopping

void ArcadeWindow::Start(const std::string& name, const ArcadePlacement& placement) {
  // A missing script hides the window and returns without running anything.
  if (!ScriptExists(name, ".scp")) return window.Hide();
  LoadPlainScript(name);
  script.name = name;
  script.line_index = 0;
  // Parameters cleared here, so "&" parameters from an earlier run do not carry over.
  screen_.script.request_params = {};
  if (placement.left != "()") Place(placement);
  TakeMainColours();
  window.Show();
  start_error_.reset();
  // Only the outermost Start clears the flag, so a "tessel" inside a running mini-game leaves it
  // set for the run that called it.
  const bool outer = !started_by_command_;
  started_by_command_ = true;
  loop_.RunRequest(name, 0);
  if (outer) started_by_command_ = false;
  // std::exchange empties start_error_ before the throw, so a later Start does not rethrow it.
  if (start_error_) throw PlatformError(*std::exchange(start_error_, std::nullopt));
}

void ArcadeWindow::Stop() {
  StopFrameCount();
  // One past the last line, so the loop finds no further line to run.
  script.line_index = script.LineCount() + 1;
  window.Hide();
  // Pending window events are handled before returning, so the hide takes effect at once.
  screen_.services.pump().Pump();
}

void ArcadeWindow::Place(const ArcadePlacement& placement) {
  const TopWindow& main = screen_.window;
  // "{}" covers the main window; "[]" covers its display area, turned into screen coordinates from
  // the main window's corner plus the control's offset; any other text gives written edges and
  // sides.
  if (placement.left == "{}") {
    window.MoveTo(main.ScreenLeft(), main.ScreenTop());
    size = {main.Width(), main.Height()};
  } else if (placement.left == "[]") {
    const Control& display = *screen_.controls.display_area;
    window.MoveTo(ClampCoordinate(int64_t{main.ScreenLeft()} + display.Left()),
                  ClampCoordinate(int64_t{main.ScreenTop()} + display.Top()));
    size = {display.Width(), display.Height()};
  } else if (placement.left != "()") {
    window.MoveTo(WindowEdge(placement.left, main.ScreenLeft()),
                  WindowEdge(placement.top, main.ScreenTop()));
    size = {WindowSide(placement.width, kStartSize.width),
            WindowSide(placement.height, kStartSize.height)};
  }
  Resize();
}

void ArcadeWindow::Resize() {
  // The client area is the larger of the game size and the zoomed size, so a zoom below 1 still
  // leaves the window at the game size.
  const Size shown{ScaleCoordinate(size.width, zoom), ScaleCoordinate(size.height, zoom)};
  window.SetClientSize(std::max(size.width, shown.width), std::max(size.height, shown.height));
  screen_image.SetBounds(0, 0, shown.width, shown.height);
  for (Bitmap* bitmap : {&screen_image.Picture(), &screen_buffer, &back_buffer}) {
    // Only a bitmap whose size differs is resized, but all three are made opaque every time.
    if (bitmap->Dimensions() != shown) bitmap->SetSize(shown.width, shown.height);
    bitmap->transparent = false;
  }
  screen_image.Invalidate();
}

void ArcadeWindow::SetMode(int new_mode) {
  // Any mode change drops every click area, and any mode other than 1 and 4 changes only the mode
  // and the colours.
  ClearAreas();
  mode = new_mode;
  TakeMainColours();
  if (mode == 1) {
    zoom = 1.0;
    window.SetClientSize(size.width, size.height);
    Resize();
    screen_buffer.Fill(BackgroundColour());
    font.size = screen_.settings.text_style.size;
  } else if (mode == 4) {
    // Example: in a 1920x1080 area with a game of 760x420, across is about 2.53 and down about
    // 2.57, so zoom is the smaller value and the image, about 1920x1061, is centred 9 pixels down.
    const Rect area = screen_area ? screen_area() : AvailableScreenArea();
    window.MoveTo(area.left, area.top);
    const double across = double(area.width) / size.width, down = double(area.height) / size.height;
    zoom = down > across ? across : down;
    Resize();
    window.SetClientSize(area.width, area.height);
    // The enlarged screen in the middle of the window.
    screen_image.SetPosition((area.width - screen_image.Width()) / 2,
                             (area.height - screen_image.Height()) / 2);
  }
}

// ---- colours, fonts, pictures

void ArcadeWindow::TakeMainColours() {
  const TextStyle& style = screen_.settings.text_style;
  // The brush comes from the style's background colour and the font colour from its text colour,
  // both given as hex.
  screen_buffer.brush = HexToColor(style.background);
  font.face = style.face;
  font.color = HexToColor(style.text);
}

Color ArcadeWindow::TextColour() const {
  return HexToColor(screen_.settings.text_style.text);
}

Color ArcadeWindow::BackgroundColour() const {
  return HexToColor(screen_.settings.text_style.background);
}

int ArcadeWindow::Zoomed(int value) const {
  // A zoom of exactly 1 returns the value without going through ZoomCoordinate.
  return zoom == 1.0 ? value : ZoomCoordinate(value, zoom);
}

bool ArcadeWindow::PictureExists(const std::string& name) const {
  // Empty names and names that leave the folder are refused before the file system is asked.
  return !name.empty() && StaysInsideFolder(name) &&
         GameFileExists(screen_.game.game_folder + name);
}

void ArcadeWindow::LoadPicture(const std::string& name, Bitmap& into) {
  screen_.LoadArcadePicture(name, into);
}

// ---- presenting

void ArcadeWindow::Present() {
  screen_image.SetPicture(screen_buffer);
}

void ArcadeWindow::PresentPart(const Rect& part) {
  // Unlike Present, this copies one rectangle to the same place on the picture and repaints
  // straight away.
  screen_image.Picture().DrawPart(screen_buffer, part, part.TopLeft());
  screen_image.Invalidate();
  screen_image.Repaint();
}

// ---- areas and the pointer

void ArcadeWindow::AddArea(ArcadeArea area) {
  // The areas form a ring: the twenty-first area overwrites slot 0.
  area.active = true;
  areas[next_area] = std::move(area);
  next_area = (next_area + 1) % kAreaCount;
}

void ArcadeWindow::ClearAreas() {
  areas = {};
  next_area = 0;
  mouse.hovered = -1;
}

// When areas overlap, the highest index wins, which after wrapping need not be the newest area.
int ArcadeWindow::AreaAt(Point at) const {
  int hit = -1;
  for (int i = 0; i < kAreaCount; ++i)
    if (areas[i].active && areas[i].place.Contains(at)) hit = i;
  return hit;
}

void ArcadeWindow::ImageMove(const MouseEvent& e) {
  mouse.hovered = AreaAt({e.x, e.y});
  screen_image.SetCursorCode(mouse.hovered >= 0 ? 1 : 0);
  if (mouse.button.empty()) return;
  // The window follows the pointer: the pointer keeps its place on the screen.
  const Point now{window.ScreenLeft() + e.x, window.ScreenTop() + e.y};
  // Example: a press at (300, 200) followed by the pointer at (310, 195) moves the window by (10,
  // -5).
  window.MoveBy(now.x - mouse.down.x, now.y - mouse.down.y);
  mouse.down = now;
  mouse.dragging = true;
}

void ArcadeWindow::ImageDown(const MouseEvent& e) {
  mouse.button = ButtonName(e.button);
  mouse.down = {window.ScreenLeft() + e.x, window.ScreenTop() + e.y};
  const int hit = AreaAt({e.x, e.y});
  if (hit < 0) return;
  mouse.last_area_press = {e.x, e.y};
  const ArcadeArea& area = areas[hit];
  if (area.pressed_picture.empty() || !PictureExists(area.pressed_picture)) return;
  LoadPicture(area.pressed_picture, staging);
  // The pressed picture goes onto the screen image's picture only; the screen buffer is left
  // unchanged.
  screen_image.Picture().StretchDrawKeyed(staging, area.place);
  screen_image.Invalidate();
}

void ArcadeWindow::ImageUp(const MouseEvent& e) {
  mouse.button.clear();
  mouse.dragging = false;
  const int hit = AreaAt({e.x, e.y});
  // The request runs for the area under the release point, even if the press began elsewhere.
  if (hit >= 0) RunAreaRequest(areas[hit].request);
}

void ArcadeWindow::RunAreaRequest(const std::string& written) {
  if (written.empty()) return;
  // "&" parameters are split off into the script's request parameters before the name is used.
  const std::string request = written.find('&') == std::string::npos
                                  ? written
                                  : TakeRequestParameters(written, script.request_params);
  if (request.empty()) return;
  // A label matches a whole line once that line is trimmed; the last match wins, and the run
  // resumes on the line after it.
  if (request[0] == ':') {
    // The last line that names the label, as the areas have always found it.
    int found = -1;
    for (int i = 0; i < script.LineCount(); ++i)
      if (TrimView(script.lines[i]) == request) found = i;
    if (found >= 0) ResumeAt(found + 1);
    return;
  }
  if (!ScriptExists(request, ".scp")) return;
  LoadPlainScript(request);
  script.name = request;
  script.line_index = 0;
  // Saved and restored, so nested runs leave the flag as they found it; while it is set, Report
  // sends errors to the player.
  const bool was = event_run_;
  event_run_ = true;
  loop_.RunRequest(request, 0);
  event_run_ = was;
}

void ArcadeWindow::ResumeAt(int line) {
  // A running loop is redirected by moving its index; otherwise a fresh run starts from that line.
  if (script.running) {
    script.line_index = line;
    return;
  }
  const bool was = event_run_;
  event_run_ = true;
  loop_.RunRequest(script.name, line);
  event_run_ = was;
}

// ---- the answer box

void ArcadeWindow::OpenAnswerBox(int32_t target, Rect place, const std::string& request) {
  answer.target = target;
  answer.request = request;
  answer_box.SetText(screen_.game.registers.Value(target));
  // Bounds are zoomed and offset by the image's position, which matters when mode 4 centres the
  // image.
  answer_box.SetBounds(screen_image.Left() + Zoomed(place.left),
                       screen_image.Top() + Zoomed(place.top), Zoomed(place.width),
                       Zoomed(place.height));
  answer_box.SetUpperCase(answer.upper_case);
  answer_box.SetVisible(true);
  answer_box.BringToFront();
  answer_box.SetFocus();
}

void ArcadeWindow::HideAnswerBox() {
  answer_box.SetVisible(false);
}

bool ArcadeWindow::AnswerKey(KeyEvent& key) {
  if (answer.upper_case) key.text = UpperCase1252(key.text);
  if (key.key != vk::kEnter) return false;
  Registers& registers = screen_.game.registers;
  // The text is stored only for a target that is in range and not negative, but the request runs
  // either way; returning true marks Enter as handled.
  if (registers.InRange(answer.target) && answer.target >= 0)
    registers.SetValue(answer.target, answer_box.Text());
  HideAnswerBox();
  RunAreaRequest(answer.request);
  return true;
}

// ---- frames

void ArcadeWindow::CountFrames(int32_t target) {
  // A negative or out-of-range register stops the counting instead of starting it.
  if (target < 0 || !screen_.game.registers.InRange(target)) return StopFrameCount();
  frame_register = target;
  frame_count = 0;
  // Each tick writes the count so far to the register and starts counting again from zero.
  frame_timer_.Start(kFrameRateIntervalMs, [this] {
    Registers& registers = screen_.game.registers;
    if (registers.InRange(frame_register)) registers.SetNumber(frame_register, frame_count);
    frame_count = 0;
  });
}

void ArcadeWindow::StopFrameCount() {
  frame_timer_.Stop();
}

// ---- the run loop's hooks

void ArcadeWindow::RunStarting(std::string&, int&) {
  interpreter.FollowTraceSink();
  script.subroutine_line = -1;
  script.running = true;
  HideAnswerBox();
  // Each run starts with the answer box hidden and the buffer's position back at the origin.
  screen_buffer.MoveTo(0, 0);
}

void ArcadeWindow::StartScript(std::string& request) {
  if (ScriptExists(request, ".scp")) LoadPlainScript(request);
}

void ArcadeWindow::EndOfRun() {
  script.running = false;
  StopFrameCount();
  frame_count = 0;
  // The buffer as the run left it is shown once the run ends.
  Present();
}

void ArcadeWindow::Report(const std::string& text) {
  script.running = false;
  if (started_by_command_ && !event_run_) {
    start_error_ = text;
  } else {
    player_.ReportError(text);
  }
}

// ---- what the interpreter asks

bool ArcadeWindow::ScriptExists(const std::string& name, const char* extension) const {
  return !name.empty() && StaysInsideFolder(name) &&
         GameFileExists(screen_.game.game_folder + name + extension);
}

void ArcadeWindow::LoadPlainScript(const std::string& name) {
  // Unlike ScriptExists, which only answers false, a name that leaves the folder throws here.
  if (!StaysInsideFolder(name)) throw PlatformError("\"" + name + "\" leaves the game's folder");
  script.lines = scripts_.Load(screen_.game.game_folder, name + ".scp", false);
}

Clock& ArcadeWindow::ScriptClock() {
  return screen_.services.clock;
}

RandomSource& ArcadeWindow::ScriptRandom() {
  return screen_.services.random;
}

DisplayMode ArcadeWindow::CurrentDisplayMode() const {
  return DisplayMode::kScene;
}

std::string ArcadeWindow::MarkersReplaced(const std::string& text, bool line_breaks) const {
  return ReplaceMarkers(text, DisplayMode::kScene, line_breaks);
}

std::string ArcadeWindow::TakePressedName() {
  // A held mouse button wins and is still reported until release; a held key is taken and cleared,
  // so it is reported only once.
  if (!mouse.button.empty()) return mouse.button;
  return std::exchange(screen_.pointer.state.held_key, std::string());
}

}  // namespace velora
