/*
 * Builds and runs the full-screen monitor window. FitMonitor turns a screen size and a game size
 * into a scale, a centred picture rectangle, two bar rectangles and a text box. The constructor
 * creates the controls once and wires their events, and Open applies a fresh fit to the window,
 * panel, image and both bitmaps. Mouse events on the image go through the kit's shared pointer
 * state: hovering tracks an area, a press draws its pressed picture, and a release restores it and
 * runs the area's request. The answer box either stores an answer in a register or, in command
 * mode, looks up a typed command when Enter is released.
 */
#include "view/monitor_window.h"

#include <algorithm>

#include "platform/message_pump.h"
#include "script/text.h"
#include "view/screen.h"
#include "view/scroll_viewer.h"

namespace velora {
namespace {

constexpr Color kCaptionColour = 0xFFFFFF, kShadowColour = 0x000080;  // white, maroon

}  // namespace

MonitorFit FitMonitor(Size screen, Size logical) {
  // A screen of no size still gets a picture, however small, so that the
  // factor clicks are divided by is never 0.
  const int screen_width = std::max(1, screen.width), screen_height = std::max(1, screen.height);
  // A zero or negative game size falls back to 640x420, the same default that Open stores in
  // logical.
  const int width = logical.width > 0 ? logical.width : 640;
  const int height = logical.height > 0 ? logical.height : 420;
  MonitorFit fit;
  // The smaller ratio keeps the whole picture on screen. On 1920x1080 with 640x420, the ratios are
  // 3 and about 2.57, so the height fills the screen and the bars go left and right.
  fit.scale = std::min(double(screen_width) / width, double(screen_height) / height);
  const int shown_width = ScaleCoordinate(width, fit.scale);
  const int shown_height = ScaleCoordinate(height, fit.scale);
  Rect& p = fit.picture;
  p = {(screen_width - shown_width) / 2, (screen_height - shown_height) / 2, shown_width,
       shown_height};
  // If the height fills the screen, the bars are the strips to the left and right; otherwise they
  // are the strips above and below.
  if (shown_height == screen_height) {
    fit.bars[0] = {0, 0, p.left, screen_height};
    fit.bars[1] = {p.left + shown_width, 0, screen_width - p.left - shown_width, screen_height};
  } else {
    fit.bars[0] = {0, 0, screen_width, p.top};
    fit.bars[1] = {0, p.top + shown_height, screen_width, screen_height - p.top - shown_height};
  }
  // Margins of 5 and 8 game pixels, enlarged: 5 on the left, 8 on the top, with the width cut by 8
  // and the height by 13.
  const int five = ScaleCoordinate(5, fit.scale), eight = ScaleCoordinate(8, fit.scale);
  fit.text_box = {five, eight, shown_width - eight, shown_height - eight - five};
  return fit;
}

MonitorWindow::MonitorWindow(Screen& screen, KitOwner& owner)
    : kit(owner, screen.services.clock, &screen.pointer.state), screen_(screen) {
  kit.window.SetCaption("Monitor");
  BuildControls();
}

MonitorWindow::~MonitorWindow() = default;

void MonitorWindow::BuildControls() {
  panel = kit.Make<Panel>(&kit.window);
  panel->SetColor(0);
  image = kit.Make<ImageControl>(panel);
  image->SetBounds(0, 0, 640, 420);
  // The surface joins the image to the backing bitmap; surface_ is kept for presenting and for
  // drawing area pictures.
  surface_ = &kit.surfaces.Add({.name = "tel", .image = image, .canvas = &backing});
  image->on_mouse_move = [this](const MouseEvent& e) { ImageMove(e); };
  image->on_mouse_down = [this](const MouseEvent& e) { ImageDown(e); };
  image->on_mouse_up = [this](const MouseEvent& e) { ImageUp(e); };

  caption_shadow = kit.Make<Label>(panel);
  caption = kit.Make<Label>(panel);
  // Both labels get the same transparent, word-wrapped style and differ only in colour; a press on
  // either runs the scene click request.
  for (auto [label, colour] :
       {std::pair{caption_shadow, kShadowColour}, {caption, kCaptionColour}}) {
    label->SetTransparent(true);
    label->SetWordWrap(true);
    label->SetFont(FontSpec{"Arial", 18, colour});  // 24 pixels high
    label->on_mouse_down = [this](const MouseEvent&) { RunSceneClick(); };
  }

  answer_box = kit.Make<Memo>(panel);
  answer_box->SetVisible(false);
  answer_box->SetFont(FontSpec{"Courier New", 14, 0, true});  // 19 pixels high
  answer_box->SetScrollBars(false, false);
  answer_box->on_key_press = [this](KeyEvent& key) { return AnswerBoxPress(key); };
  answer_box->on_key_up = [this](const KeyEvent& key) { AnswerBoxRelease(key); };

  viewer = std::make_unique<ScrollViewer>(kit, kit.pointer, *panel);
  // Every wheel turn goes to the scroll viewer and is reported as handled.
  kit.window.on_wheel = [this](int delta) {
    viewer->Wheel(delta);
    return true;
  };
  for (Panel*& bar : bars) bar = kit.Make<Panel>(&kit.window);
  kit.window.on_any_key_down = [this](const KeyEvent& key) { WindowKeyDown(key); };
  kit.window.on_any_key_up = [this](const KeyEvent&) { screen_.keyboard.last_key_down = 0; };
}

void MonitorWindow::Open(Size logical_size, Color background, Color bar_colour) {
  // A screen_area hook, if one is set, replaces the available desktop area.
  const Rect area = screen_area ? screen_area() : AvailableScreenArea();
  fit = FitMonitor(area.Dimensions(), logical_size);
  logical = {logical_size.width > 0 ? logical_size.width : 640,
             logical_size.height > 0 ? logical_size.height : 420};
  // Reset on each Open, because box text may move it afterwards.
  text_box = fit.text_box;
  kit.window.MoveTo(area.left, area.top);
  kit.window.SetClientSize(area.width, area.height);
  kit.window.SetColor(background);
  panel->SetColor(background);
  const Rect& p = fit.picture;
  panel->SetBounds(p.left, p.top, p.width, p.height);
  image->SetBounds(0, 0, p.width, p.height);
  // Both bitmaps are remade at the enlarged picture size and filled with the background.
  ResetSurface(backing, p.width, p.height, background);
  ResetSurface(image->Picture(), p.width, p.height, background);
  kit.presenter.Repaint(*surface_);
  for (int i = 0; i < 2; ++i)
    bars[i]->SetBounds(fit.bars[i].left, fit.bars[i].top, fit.bars[i].width, fit.bars[i].height);
  SetBarColour(bar_colour);
  kit.window.Show();
}

void MonitorWindow::Close() {
  if (Shown()) kit.window.Hide();
}

void MonitorWindow::SetBarColour(Color colour) {
  for (Panel* bar : bars) bar->SetColor(colour);
}

Rect MonitorWindow::PanelOnScreen() const {
  return {kit.window.ScreenLeft() + panel->Left(), kit.window.ScreenTop() + panel->Top(),
          panel->Width(), panel->Height()};
}

void MonitorWindow::Reset() {
  answer_box->SetVisible(false);
  viewer->Reset();
  caption->SetText("");
  caption_shadow->SetText("");
}

void MonitorWindow::Present() {
  kit.presenter.Present(*surface_);
}

void MonitorWindow::ImageMove(const MouseEvent& e) {
  kit.pointer.Hover(*image, AreaGroup::Scene, e.x, e.y);
}

void MonitorWindow::ImageDown(const MouseEvent& e) {
  PointerState& state = kit.pointer.state;
  const int hovered = state.hovered_area;
  // A negative index means the pointer is over no area.
  if (hovered < 0) return RunSceneClick();
  const Area area = state.areas[hovered];
  // An area with no pressed picture does nothing on a press, but its request still runs on the
  // release.
  if (area.pressed.empty()) return;
  if (!area.sound.empty()) kit.owner.PlayClickSound(area.sound);
  kit.pointer.DrawAreaPicture(*surface_, area, area.pressed);
}

void MonitorWindow::ImageUp(const MouseEvent& e) {
  PointerState& state = kit.pointer.state;
  const int hovered = state.hovered_area;
  if (hovered < 0) return;
  const Area area = state.areas[hovered];
  if (!area.pressed.empty()) kit.pointer.DrawAreaPicture(*surface_, area, area.text);
  // Offsets are in the game's coordinates, as the script placed the area.
  state.click_offset_x = ClampCoordinate(static_cast<int64_t>((e.x - area.x) / fit.scale));
  state.click_offset_y = ClampCoordinate(static_cast<int64_t>((e.y - area.y) / fit.scale));
  kit.pointer.RunAreaRequest(area.request, false);
}

void MonitorWindow::WindowKeyDown(const KeyEvent& key) {
  screen_.keyboard.last_key_down = key.key;
  // The answer box takes its own Enter.
  if (key.key == vk::kEnter && !answer_box->Visible()) RunSceneClick();
}

void MonitorWindow::RunSceneClick() {
  // A copy: the run's start clears the request.
  const std::string request = kit.pointer.state.scene_click_request;
  if (!request.empty()) kit.owner.RunRequest(request, -1);
}

bool MonitorWindow::AnswerBoxPress(KeyEvent& key) {
  Keyboard& keyboard = screen_.keyboard;
  // Upper-casing happens before the Enter check, so the answer stored is the upper-cased text.
  if (keyboard.upper_case_answers) key.text = UpperCase1252(key.text);
  // Keys other than a carriage return return true; every path for Enter returns false.
  if (key.text != "\r") return true;
  if (command_box) return false;  // the release runs it
  screen_.game.registers.SetValue(keyboard.answer_register, answer_box->Text());
  answer_box->SetVisible(false);
  if (!keyboard.after_answer.empty()) kit.owner.RunRequest(keyboard.after_answer, -1);
  return false;
}

void MonitorWindow::AnswerBoxRelease(const KeyEvent& key) {
  if (key.key != vk::kEnter || !command_box) return;
  const std::string typed = Trim(answer_box->Text());
  // An empty or blank entry leaves the box as it is and reruns the current location, if there is
  // one.
  if (typed.empty()) {
    const std::string& place = screen_.game.current_location;
    if (!place.empty()) kit.owner.RunRequest(place, -1);
    return;
  }
  const std::optional<std::string> found = screen_.keyboard.LookUpCommand(typed);
  answer_box->Clear();
  screen_.game.registers.SetValue(screen_.keyboard.answer_register, found.value_or(""));
  // If no command matches, the register is emptied and the after-answer request runs instead.
  kit.owner.RunRequest(found ? *found : screen_.keyboard.after_answer, -1);
}

}  // namespace velora
