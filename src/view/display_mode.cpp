// Entering a display mode: which page the display area shows and how it is set up.
#include "app/main_window.h"
#include "platform/application.h"

namespace velora {

void MainWindow::SetDisplayMode(const std::string& mode) {
  command_line->SetText("");
  areas.ResetGroups();
  monitor_scale = 1.0;
  display_mode = mode;
  command_panel_area->SetVisible(config.IsOn(53));
  const Color background = HexToColor(text_style.background);
  if (mode == "0") {
    display_area->ShowPage("0");
    command_line->SetVisible(config.IsOn(44));
    display_area->SetSize(display_area->Width(), config.Int(25));
    text_page->Clear();
    text_page->SetColor(background);
    text_effect = config.Line(92);
    PumpMessages();
  } else if (mode == "1") {
    scene_backing.Fill(background);
    message_line->SetVisible(config.IsOn(35));
    command_line->SetVisible(config.IsOn(44));
    display_area->SetSize(config.Int(24), config.Int(25));
    message_line->Clear();
    display_area->ShowPage("1");
    PumpMessages();
  } else if (mode == "2") {
    // The browser itself comes with the HTML page; its document starts here.
    command_line->SetVisible(false);
    display_area->ShowPage("2");
    display_area->SetSize(config.Int(51), config.Int(52));
    html_document.clear();
    PumpMessages();
  } else if (mode == "3") {
    // The text box canvas comes with the text box page.
    command_line->SetVisible(false);
    display_area->ShowPage("3");
    display_area->SetSize(config.Int(49), config.Int(50));
    text_store.clear();
    text_x = text_y = 0;
    PumpMessages();
  }
  // Mode "4" opens the monitor window, which sets itself up.
}

}  // namespace velora
