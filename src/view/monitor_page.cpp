/*
 * The monitor display mode's page, which hands nearly all of its work to the screen's monitor
 * window. Entering takes the pending request, fits the game's size into the window and hides the
 * main window. Most later calls return the monitor's backing bitmap, surface, answer box or
 * viewer. Text paragraphs go into the text store, not into any visible text.
 */
#include "view/monitor_page.h"

#include <utility>

#include "platform/message_pump.h"
#include "platform/services.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/pages.h"
#include "view/screen.h"
#include "view/text_markers.h"

namespace velora {

void MonitorPage::Enter() {
  // std::exchange empties the request, so a later entry uses the defaults unless a new request is
  // set first.
  const MonitorRequest asked = std::exchange(request, {});
  // A size that is no number (or none) is the game's usual one.
  const Size logical{static_cast<int>(ReadIntOr(OrDefault(asked.width, "640"), 640)),
                     static_cast<int>(ReadIntOr(OrDefault(asked.height, "420"), 420))};
  const std::string& background = screen_.settings.text_style.background;
  // With no bar colour given, the bars take the text style's background colour.
  const Color bars = HexToColor(OrDefault(asked.bar_colour, background));
  screen_.settings.monitor_bar_colour = bars;
  screen_.window.Hide();
  MonitorWindow& monitor = screen_.monitor;
  monitor.Open(logical, HexToColor(background), bars);
  // Copied after Open because Open computes the fit; a 1280x840 screen and the 640x420 default
  // give a scale of 2.
  screen_.settings.monitor_scale = monitor.fit.scale;
  screen_.controls.display_area->ShowPage(0);
  screen_.controls.command_line->SetVisible(false);
  // Lets pending window messages run, so the monitor and the hidden controls update before the run
  // goes on.
  screen_.services.pump().Pump();
}

void MonitorPage::AddParagraph(const std::string& text) {
  AddToTextStore(screen_, text);
}

void MonitorPage::Present() {
  screen_.monitor.Present();
}

std::optional<std::string> MonitorPage::LinkMarkup(const std::string& label,
                                                   const std::string& request) const {
  return BoxTextLink(label, request);
}

void MonitorPage::LayOutAtGameStart() {
  screen_.controls.display_area->SetSize(screen_.controls.scene->Width(),
                                         screen_.controls.scene->Height());
}

Memo* MonitorPage::AnswerBox() const {
  return screen_.monitor.answer_box;
}

const Bitmap* MonitorPage::PhotoSource(const std::string& source) const {
  // "tel" is the picture on screen; "buf" is the backing bitmap that drawing goes into.
  if (source == "tel") return &screen_.monitor.image->Picture();
  if (source == "buf") return &screen_.monitor.backing;
  return nullptr;
}

Bitmap* MonitorPage::Canvas() {
  return &screen_.monitor.backing;
}

const Surface* MonitorPage::BoxTextSurface() const {
  return &screen_.monitor.surface();
}

void MonitorPage::KeepShown() {
  // Copies the shown picture back over the backing at its origin, so later drawing continues from
  // what is on screen.
  screen_.monitor.backing.Draw(screen_.monitor.image->Picture(), {0, 0});
}

ScrollViewer* MonitorPage::Viewer() {
  return screen_.monitor.viewer.get();
}

Size MonitorPage::ViewerArea() const {
  // The game's own size, not the enlarged picture.
  return screen_.monitor.logical;
}

}  // namespace velora
