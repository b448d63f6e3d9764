/*
 * Routes the picture page's output to the screen's controls: text goes to the message line, shown
 * objects are drawn on the scene or panel backing bitmaps, and Present hands the scene backing to
 * the viewer or to the screen. Enter and SetUp size the display area and restyle the message line,
 * and LayOutMessageLine is also called by Screen when the game starts. Several lookups return the
 * surface named "tel", which Screen registers for the scene image, and they rely on that
 * registration being in place.
 */
#include "view/scene_page.h"

#include <algorithm>
#include <utility>

#include "platform/services.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "view/link_commands.h"
#include "view/screen.h"
#include "view/text_markers.h"

namespace velora {

void ScenePage::Add(const std::string& text) {
  screen_.controls.message_line->AppendText(text);
}

void ScenePage::Set(const std::string& text) {
  screen_.controls.message_line->SetText(text);
}

void ScenePage::Clear() {
  screen_.controls.message_line->Clear();
}

void ScenePage::LineFeed() {
  // The same "\r\n" pair ends each description and title added below.
  Add("\r\n");
}

void ScenePage::ShowObject(const ShownObject& object) {
  // A part matches at most one of "dsc", "tit" and "shp"; any other part shows nothing.
  if (object.part == "dsc") Add(object.description + "\r\n");
  if (object.part == "tit") {
    // Target "msg" only adds the title to the message line; the font is built but used only by
    // "tel" and "fnc".
    if (object.target == "msg") Add(object.title + "\r\n");
    const TextStyle& style = screen_.settings.text_style;
    FontSpec font{style.face, style.size, HexToColor(style.text)};
    const int x = object.x, y = object.y;
    if (object.target == "tel") {
      // The change is added in 64 bits before clamping, so a large negative or positive change
      // cannot overflow int.
      font.size = ClampCoordinate(int64_t{font.size} + object.size_change);
      if (!object.colour.empty()) font.color = HexToColor(object.colour);
      // Drawn through a piece of the scene no bigger than the scene, so
      // the title stays inside its rectangle.
      Bitmap& scene = screen_.backings.scene;
      // Example: a 596 by 271 scene with x 500 and width 200 gives cw = min(200, 96) = 96; x past
      // the right edge makes cw zero or less and nothing is drawn.
      const int cw = std::min(object.width, scene.Width() - x);
      const int ch = std::min(object.height, scene.Height() - y);
      if (cw > 0 && ch > 0 && x >= 0 && y >= 0) {
        Bitmap clip(cw, ch);
        // The clip first takes the scene pixels under the rectangle, so the text lands on the
        // current picture and anything beyond cw or ch is cut off before pasting back.
        clip.Draw(scene, {-x, -y});
        clip.DrawText(0, 0, object.title, font);
        scene.Draw(clip, {x, y});
      }
    }
    // "fnc" draws straight onto the panel backing, with no clipping and without the size or colour
    // changes.
    if (object.target == "fnc") screen_.backings.panel.DrawText(x, y, object.title, font);
  }
  if (object.part == "shp") {
    // An unknown surface name draws nothing.
    if (const Surface* surface = screen_.surfaces.Named(object.target))
      screen_.DrawPicture(object.picture, *surface,
                          {object.x, object.y, object.width, object.height});
  }
}

void ScenePage::Present() {
  // When the viewer does not take the presentation, the screen presents the scene backing itself.
  if (!screen_.viewer.PresentOn(*screen_.surfaces.Named("tel"))) screen_.PresentScene();
}

std::optional<std::string> ScenePage::LinkMarkup(const std::string& label,
                                                 const std::string& request) const {
  return BoxTextLink(label, request);
}

const Bitmap* ScenePage::PhotoSource(const std::string& source) const {
  // "tel" is the picture on show, "buf" the backing bitmap being drawn this run; any other name
  // gives no source.
  if (source == "tel") return &screen_.controls.scene->Picture();
  if (source == "buf") return &screen_.backings.scene;
  return nullptr;
}

Bitmap* ScenePage::Canvas() {
  return &screen_.backings.scene;
}

void ScenePage::Enter() {
  const ConfigTable& c = screen_.config;
  // The brush is set before filling, so later fills that use the brush keep the background colour.
  screen_.backings.scene.brush = HexToColor(screen_.settings.text_style.background);
  screen_.backings.scene.Fill(screen_.backings.scene.brush);
  screen_.controls.message_line->SetVisible(c.IsOn(kMessageLineShown));
  screen_.controls.command_line->SetVisible(c.IsOn(kCommandLineShown));
  screen_.controls.display_area->SetSize(c.Int(kDisplayAreaWidth), c.Int(kDisplayAreaHeight));
  screen_.controls.message_line->Clear();
  // The picture page is selected by its name "1"; pumping lets the switch appear before the run
  // goes on.
  screen_.controls.display_area->ShowPage("1");
  screen_.services.pump().Pump();
}

void ScenePage::ReturnFromMap() {
  // Only the message line's visibility is restored here; the rest is left to the text page.
  screen_.controls.message_line->SetVisible(screen_.config.IsOn(kMessageLineShown));
  screen_.pages.text.ReturnFromMap();
}

void ScenePage::SetUp() {
  const TextStyle& style = screen_.settings.text_style;
  screen_.controls.message_line->Clear();
  screen_.controls.display_area->SetSize(screen_.config.Int(kDisplayAreaWidth),
                                         screen_.config.Int(kDisplayAreaHeight));
  FontSpec font = screen_.controls.message_line->Font();
  font.face = style.face;
  font.size = style.size;
  font.color = HexToColor(style.text);
  // The font starts from the message line's current font, so properties not set here are kept.
  AddStyleFlags(font, style.flags);
  LayOutMessageLine(font);
  screen_.controls.scene->SetFont(font);
}

void ScenePage::LayOutMessageLine(const FontSpec& font) {
  const ConfigTable& c = screen_.config;
  screen_.controls.message_line->SetBounds(c.Int(kMessageLineLeft), c.Int(kMessageLineTop),
                                           c.Int(kMessageLineWidth), c.Int(kMessageLineHeight));
  screen_.controls.message_line->SetColor(HexToColor(screen_.settings.text_style.background));
  screen_.controls.message_line->SetFont(font);
  screen_.controls.message_line->SetVisible(c.IsOn(kMessageLineShown));
}

void ScenePage::AlignText(Label::Align align) {
  screen_.controls.message_line->SetAlignment(align);
}

void ScenePage::AddSceneLink(Interpreter& line) {
  // The values of arguments 3 and 4 are noted before the link is added on the scene surface.
  line.Note(",", line.Value(3), ",", line.Value(4));
  AddSurfaceLink(line, *screen_.surfaces.Named("tel"));
}

const Surface* ScenePage::BoxTextSurface() const {
  return screen_.surfaces.Named("tel");
}

void ScenePage::DrawBoxText(BoxText box) {
  // The message line's text is kept before the base drawing runs.
  screen_.settings.text_store = screen_.controls.message_line->Text();
  Page::DrawBoxText(std::move(box));
}

CaptionLabels ScenePage::Captions() const {
  return {screen_.controls.caption, screen_.controls.caption_shadow};
}

const Surface* ScenePage::SceneSurface() const {
  return screen_.surfaces.Named("tel");
}

void ScenePage::KeepShown() {
  // Copies the shown picture into the backing, so the next run draws over what is on screen.
  screen_.backings.scene.Draw(screen_.controls.scene->Picture(), {0, 0});
}

ScrollViewer* ScenePage::Viewer() {
  return screen_.scroll_viewer.get();
}

Size ScenePage::ViewerArea() const {
  return {screen_.controls.display_area->Width(), screen_.controls.display_area->Height()};
}

void ScenePage::UnknownCommand(const std::vector<std::string>&) {
  // Suggestions are ignored; the answer is always the configured line.
  screen_.controls.message_line->SetText(screen_.config.Line(kUnknownCommandAnswer));
}

}  // namespace velora
