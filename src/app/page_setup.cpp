// The page set-up of the script-start reset: the shown page, the command
// panel and the command line restyled from the configuration.
#include "app/main_window.h"
#include "app/runner.h"

namespace velora {

// Restyles the page named by the display area. Page "0" is the text page and "1" the message line
// and scene. Pages "2" and "3" hide the command line and call an optional step. The command panel
// and command line are then set up whatever the page.
void ScriptRunner::SetUpPages() {
  MainWindow& main = main_;
  const ConfigTable& c = main.config;
  const TextStyle& style = main.text_style;
  const Color background = HexToColor(style.background);
  const Color text_color = HexToColor(style.text);
  const std::string page = main.display_area->PageName();
  StyleFlags input_flags = ParseStyleString(c.Line(67));

  if (page == "0") {
    main.display_area->SetSize(c.Int(24), c.Int(25));
    if (main.text_effect != "scrollup") main.text_page->Clear();
    main.text_page->SetBounds(5, 5, main.display_area->Width() - 10, main.display_area->Height() - 10);
    main.text_page->SetColor(background);
    main.text_page->SetFont(MakeFont(c.Line(32), c.Int(33), c.Colour(34),
                               ParseStyleString(c.Line(57))));
    main.text_effect = c.Line(92);
    input_flags = ParseStyleString(c.Line(57));
  } else if (page == "1") {
    main.message_line->Clear();
    main.message_line->SetPosition(c.Int(27), c.Int(28));
    main.display_area->SetSize(c.Int(24), c.Int(25));
    main.message_line->SetSize(c.Int(29), c.Int(30));
    main.message_line->SetColor(background);
    FontSpec msg_font = main.message_line->Font();
    msg_font.face = style.face;
    msg_font.size = style.size;
    msg_font.color = text_color;
    AddStyleFlags(msg_font, style.flags);
    main.message_line->SetFont(msg_font);
    main.message_line->SetVisible(c.IsOn(35));
    main.scene->SetFont(msg_font);
  } else if (page == "2") {
    main.command_line->SetVisible(false);
    main.display_area->SetSize(c.Int(51), c.Int(52));
    // The steps may be empty; each one is called only when set.
    if (steps.set_up_html_page) steps.set_up_html_page();
  } else if (page == "3") {
    main.command_line->SetVisible(false);
    main.display_area->SetSize(c.Int(49), c.Int(50));
    if (steps.set_up_text_box_page) steps.set_up_text_box_page();
  }

  // The command panel, on every page.
  main.command_panel_area->SetBounds(c.Int(45), c.Int(46), c.Int(47), c.Int(48));
  const Color panel_background = c.Colour(c.Line(94).empty() ? 18 : 94);
  if (!c.Line(94).empty()) main.command_panel_area->SetColor(panel_background);
  FontSpec panel_font = main.command_panel->Font();
  panel_font.face = c.Line(15);
  panel_font.size = c.Int(16);
  panel_font.color = c.Colour(19);
  AddStyleFlags(panel_font, style.flags);
  main.command_panel->SetFont(panel_font);
  // The panel's picture and panel_backing are both remade at the area's size. An area of 200×80,
  // for example, gives two 200×80 surfaces in the panel colour.
  ResetSurface(main.command_panel->Picture(), main.command_panel_area->Width(), main.command_panel_area->Height(), panel_background);
  main.command_panel->Invalidate();
  ResetSurface(main.panel_backing, main.command_panel_area->Width(), main.command_panel_area->Height(), panel_background);
  main.command_panel_area->SetVisible(c.IsOn(53));

  // The command line, on every page.
  main.command_line->SetBounds(c.Int(36), c.Int(37), c.Int(38), c.Int(39));
  main.command_line->SetColor(c.Colour(40));
  FontSpec input_font = main.command_line->Font();
  input_font.face = c.Line(41);
  input_font.size = c.Int(42);
  input_font.color = c.Colour(43);
  AddStyleFlags(input_font, input_flags);
  main.command_line->SetFont(input_font);
  main.command_line->SetText("");
  if (main.display_mode == "0" || main.display_mode == "1") main.command_line->SetVisible(c.IsOn(44));
}

}  // namespace velora
