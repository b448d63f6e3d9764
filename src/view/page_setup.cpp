// The pages as a whole: which object serves a mode, and the set-up of a
// script start that restyles the shown page, the command panel and the
// command line from the configuration.
#include "app/main_window.h"
#include "view/pages.h"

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
      break;
  }
  return monitor;
}

StyleFlags Page::CommandLineStyle() const {
  return main_.text_style.flags;
}

void Page::ResetAtScriptStart() {
  main_.window.BringToFront();
  if (main_.auto_clear) SetUpShownPage(main_);
}

void SetUpShownPage(MainWindow& main) {
  const ConfigTable& c = main.config;
  // The display area's pages are named after their modes; the map page and
  // the others have no set-up of their own.
  const std::optional<DisplayMode> shown = ParseDisplayMode(main.display_area->PageName());
  Page* page = shown ? &main.pages.Of(*shown) : nullptr;
  if (page) page->SetUp();

  const Color panel_background = c.Colour(c.Line(94).empty() ? 18 : 94);
  if (!c.Line(94).empty()) main.command_panel_area->SetColor(panel_background);
  FontSpec panel_font = main.command_panel->Font();
  panel_font.face = c.Line(15);
  panel_font.size = c.Int(16);
  panel_font.color = c.Colour(19);
  AddStyleFlags(panel_font, main.text_style.flags);
  LayOutCommandPanel(main, panel_background, panel_font);

  FontSpec input_font = main.command_line->Font();
  input_font.face = c.Line(41);
  input_font.size = c.Int(42);
  input_font.color = c.Colour(43);
  AddStyleFlags(input_font, page ? page->CommandLineStyle() : main.text_style.flags);
  LayOutCommandLine(main, input_font);
  if (main.page().HasCommandLine()) main.command_line->SetVisible(c.IsOn(44));
}

void LayOutCommandPanel(MainWindow& main, Color background, const FontSpec& font) {
  const ConfigTable& c = main.config;
  main.command_panel_area->SetBounds(c.Int(45), c.Int(46), c.Int(47), c.Int(48));
  const int width = main.command_panel_area->Width(), height = main.command_panel_area->Height();
  main.command_panel->SetSize(width, height);
  main.command_panel->SetFont(font);
  ResetSurface(main.command_panel->Picture(), width, height, background);
  main.command_panel->Invalidate();
  ResetSurface(main.panel_backing, width, height, background);
  main.command_panel_area->SetVisible(c.IsOn(53));
}

void LayOutCommandLine(MainWindow& main, const FontSpec& font) {
  const ConfigTable& c = main.config;
  main.command_line->SetBounds(c.Int(36), c.Int(37), c.Int(38), c.Int(39));
  main.command_line->SetColor(c.Colour(40));
  main.command_line->SetFont(font);
  main.command_line->SetText("");
}

void AddToTextStore(MainWindow& main, const std::string& text) {
  main.text_store += main.text_store.empty() ? text : "\r\n" + text;
}

}  // namespace velora
