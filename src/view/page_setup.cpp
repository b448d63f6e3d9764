// The pages as a whole: which object serves a mode, and the set-up of a
// script start that restyles the shown page, the command panel and the
// command line from the configuration.
#include "script/numbers.h"
#include "view/pages.h"
#include "view/screen.h"

namespace velora {

Page& Pages::Of(DisplayMode mode) {
  switch (mode) {
    case DisplayMode::kTextPage:
      return text;
    case DisplayMode::kScene:
      return scene;
    case DisplayMode::kHtml:
      return html;
    case DisplayMode::kTextBox:
      return text_box;
    case DisplayMode::kMonitor:
      // kMonitor, and any value the switch does not list, gets the monitor page.
      break;
  }
  return monitor;
}

StyleFlags Page::CommandLineStyle() const {
  return screen_.settings.text_style.flags;
}

Memo* Page::AnswerBox() const {
  return screen_.controls.answer_box;
}

Rect Page::PlaceBoxText(int x, int y, const std::string& width, const std::string& height) {
  // Pages that draw no box text trace one as big as the scene.
  const Surface* target = BoxTextSurface();
  // The box's default extent comes from the page's box text surface, or else from the scene
  // picture.
  const Size area =
      target ? target->canvas->Dimensions() : screen_.controls.scene->Picture().Dimensions();
  // An empty width reaches the right edge: on a 640-wide area, x 100 gives 540. A width that is
  // not a number reads as 0, and both sizes are worked out in 64 bits and then clamped.
  return {x, y, ClampCoordinate(width.empty() ? int64_t{area.width} - x : ReadIntOr(width, 0)),
          ClampCoordinate(height.empty() ? int64_t{area.height} - y : ReadIntOr(height, 0))};
}

void Page::DrawBoxText(BoxText box) {
  // Pages with no box text surface draw nothing.
  if (const Surface* target = BoxTextSurface()) screen_.DrawBoxText(box, *target);
}

std::string Page::StoredText() const {
  return screen_.controls.message_line->Text();
}

void Page::ResetAtScriptStart() {
  screen_.window.BringToFront();
  if (screen_.settings.auto_clear) SetUpShownPage(screen_);
}

void SetUpShownPage(Screen& screen) {
  const ConfigTable& c = screen.config;
  // The display area's pages are named after their modes; the map page and
  // the others have no set-up of their own.
  const std::optional<DisplayMode> shown =
      ParseDisplayMode(screen.controls.display_area->PageName());
  // If the display area shows no mode page, nothing is set up and the command line takes the text
  // style's flags.
  Page* page = shown ? &screen.pages.Of(*shown) : nullptr;
  if (page) page->SetUp();

  // With no command panel colour configured, the general background colour fills the panel's
  // surfaces, but the panel area's own colour is left unchanged.
  const Color panel_background =
      c.Colour(c.Line(kCommandPanelColour).empty() ? kBackgroundColour : kCommandPanelColour);
  if (!c.Line(kCommandPanelColour).empty())
    screen.controls.command_panel_area->SetColor(panel_background);
  FontSpec panel_font = screen.controls.command_panel->Font();
  panel_font.face = c.Line(kFontFace);
  panel_font.size = c.Int(kFontSize);
  panel_font.color = c.Colour(kTextColour);
  AddStyleFlags(panel_font, screen.settings.text_style.flags);
  LayOutCommandPanel(screen, panel_background, panel_font);

  FontSpec input_font = screen.controls.command_line->Font();
  input_font.face = c.Line(kCommandLineFontFace);
  input_font.size = c.Int(kCommandLineFontSize);
  input_font.color = c.Colour(kCommandLineTextColour);
  AddStyleFlags(input_font, page ? page->CommandLineStyle() : screen.settings.text_style.flags);
  LayOutCommandLine(screen, input_font);
  // This checks the current page, not the shown one; if the current page has no command line, its
  // visibility stays as it was.
  if (screen.page().HasCommandLine())
    screen.controls.command_line->SetVisible(c.IsOn(kCommandLineShown));
}

void LayOutCommandPanel(Screen& screen, Color background, const FontSpec& font) {
  const ConfigTable& c = screen.config;
  screen.controls.command_panel_area->SetBounds(c.Int(kCommandPanelLeft), c.Int(kCommandPanelTop),
                                                c.Int(kCommandPanelWidth),
                                                c.Int(kCommandPanelHeight));
  // The size is read back from the control after SetBounds, so the panel and its backing match
  // what the control actually took.
  const int width = screen.controls.command_panel_area->Width(),
            height = screen.controls.command_panel_area->Height();
  screen.controls.command_panel->SetSize(width, height);
  screen.controls.command_panel->SetFont(font);
  // The backing is emptied in the background colour before the reset surface is shown.
  ResetSurface(screen.backings.panel, width, height, background);
  screen.presenter.ShowReset(screen.surfaces.Of(*screen.controls.command_panel));
  screen.controls.command_panel_area->SetVisible(c.IsOn(kCommandPanelShown));
}

void LayOutCommandLine(Screen& screen, const FontSpec& font) {
  const ConfigTable& c = screen.config;
  screen.controls.command_line->SetBounds(c.Int(kCommandLineLeft), c.Int(kCommandLineTop),
                                          c.Int(kCommandLineWidth), c.Int(kCommandLineHeight));
  screen.controls.command_line->SetColor(c.Colour(kCommandLineBackground));
  screen.controls.command_line->SetFont(font);
  screen.controls.command_line->SetText("");
}

void AddToTextStore(Screen& screen, const std::string& text) {
  // Paragraphs are joined with CRLF only between them: "a" then "b" gives "a\r\nb".
  screen.settings.text_store += screen.settings.text_store.empty() ? text : "\r\n" + text;
}

}  // namespace velora
