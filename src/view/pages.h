#pragma once
// The pages of the five display modes, and the set-up they share with the
// command panel and the command line.
#include "platform/font_spec.h"
#include "script/display_mode.h"
#include "view/html_page.h"
#include "view/monitor_page.h"
#include "view/scene_page.h"
#include "view/text_box_page.h"
#include "view/text_page.h"

namespace velora {

class Pages {
 public:
  explicit Pages(MainWindow& main)
      : text(main), scene(main), html(main), text_box(main), monitor(main) {}
  Page& Of(DisplayMode mode);

  TextPage text;
  ScenePage scene;
  HtmlPage html;
  TextBoxPage text_box;
  MonitorPage monitor;
};

// The auto-clear of a script start: the page the display area shows, then
// the command panel and the command line.
void SetUpShownPage(MainWindow& main);
// The command panel's place, colour, font and empty surfaces, and the
// command line's place, colour and font, emptied. Visibility is the caller's.
void LayOutCommandPanel(MainWindow& main, Color background, const FontSpec& font);
void LayOutCommandLine(MainWindow& main, const FontSpec& font);

// Text paragraphs of the pages that have no text of their own yet.
void AddToTextStore(MainWindow& main, const std::string& text);

}  // namespace velora
