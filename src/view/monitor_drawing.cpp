// What the text, scene and pointer commands draw and show on the monitor:
// the game's coordinates and sizes enlarged by the monitor's scale, onto its
// backing bitmap, with the areas in the scene's group.
#include <utility>

#include "script/numbers.h"
#include "view/monitor_page.h"
#include "view/screen.h"

namespace velora {

namespace {

int Scaled(const Screen& screen, int64_t value) {
  return ScaleCoordinate(value, screen.settings.monitor_scale);
}

}  // namespace

Rect MonitorPage::PlaceBoxText(int x, int y, const std::string& width, const std::string& height) {
  MonitorWindow& monitor = screen_.monitor;
  // Empty sizes reach across the game's screen wherever the box starts.
  auto size = [&](const std::string& given, int whole) {
    return Scaled(screen_, given.empty() ? whole : ReadIntOr(given, 0));
  };
  monitor.text_box = {Scaled(screen_, x), Scaled(screen_, y), size(width, monitor.logical.width),
                      size(height, monitor.logical.height)};
  return monitor.text_box;
}

void MonitorPage::DrawBoxText(BoxText box) {
  box.monitor_scale = screen_.settings.monitor_scale;
  screen_.DrawBoxText(box, screen_.monitor.surface());
}

std::string MonitorPage::StoredText() const {
  return screen_.settings.text_store;
}

CaptionLabels MonitorPage::Captions() const {
  return {screen_.monitor.caption, screen_.monitor.caption_shadow, true};
}

void MonitorPage::AlignText(Label::Align align) {
  screen_.monitor.caption->SetAlignment(align);
  screen_.monitor.caption_shadow->SetAlignment(align);
}

const Surface* MonitorPage::SceneSurface() const {
  return &screen_.monitor.surface();
}

const Surface* MonitorPage::ClickSurface() const {
  return &screen_.monitor.surface();
}

bool MonitorPage::ClearBuffer(Color colour) {
  screen_.monitor.backing.Fill(colour);
  return true;
}

bool MonitorPage::ClearScreen(Color colour) {
  MonitorWindow& monitor = screen_.monitor;
  const TextStyle& style = screen_.settings.text_style;
  FontSpec font = monitor.image->Font();
  font.face = style.face;
  font.size = Scaled(screen_, style.size);
  font.color = HexToColor(style.text);
  monitor.image->SetFont(font);
  for (Bitmap* canvas : {&monitor.backing, &monitor.image->Picture()}) {
    canvas->brush = colour;
    canvas->Fill(colour);
  }
  monitor.kit.presenter.Repaint(monitor.surface());
  return true;
}

// The picture across the whole width in its own proportions, on the
// background; box text goes below it.
void MonitorPage::SceneSet(const std::string& picture, const std::string&) {
  MonitorWindow& monitor = screen_.monitor;
  screen_.LoadPicture(picture, *screen_.controls.staging);
  const Bitmap& staged = screen_.controls.staging->Picture();
  const int width = monitor.fit.picture.width, height = monitor.fit.picture.height;
  const int shown_height =
      staged.Width() > 0 ? ClampCoordinate(int64_t{width} * staged.Height() / staged.Width()) : 0;
  monitor.backing.FillRect({0, 0, width, height},
                           HexToColor(screen_.settings.text_style.background));
  monitor.backing.StretchDraw(staged, {0, 0, width, shown_height});
  const int five = Scaled(screen_, 5), eight = Scaled(screen_, 8);
  const int top = ClampCoordinate(int64_t{eight} + shown_height);
  monitor.text_box = {five, top, width - eight, ClampCoordinate(int64_t{height} - five - top)};
}

bool MonitorPage::ShowObjectGrid(const std::string&, const std::string& place, int x, int y,
                                 int width, int height, int columns) {
  // Cells one pixel over their enlarged size leave no gaps between them.
  ObjectGrid grid{
      place,
      {Scaled(screen_, x), Scaled(screen_, y), Scaled(screen_, width), Scaled(screen_, height)},
      Scaled(screen_, width / columns) + 1,
      columns,
      /*row_on_bottom_edge=*/true};
  screen_.DrawObjectGrid(grid, screen_.monitor.surface());
  return true;
}

}  // namespace velora
