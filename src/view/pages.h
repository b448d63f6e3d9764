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
  explicit Pages(Screen& screen)
      : text(screen), scene(screen), html(screen), text_box(screen), monitor(screen) {}
  Page& Of(DisplayMode mode);
  const Page& Of(DisplayMode mode) const { return const_cast<Pages*>(this)->Of(mode); }

  TextPage text;
  ScenePage scene;
  HtmlPage html;
  TextBoxPage text_box;
  MonitorPage monitor;
};

// The auto-clear of a script start: the page the display area shows, then
// the command panel and the command line.
void SetUpShownPage(Screen& screen);
// The command panel's place, colour, font and empty surfaces, and the
// command line's place, colour and font, emptied. Visibility is the caller's.
void LayOutCommandPanel(Screen& screen, Color background, const FontSpec& font);
void LayOutCommandLine(Screen& screen, const FontSpec& font);

// Text paragraphs of the pages that have no text of their own yet.
void AddToTextStore(Screen& screen, const std::string& text);

}  // namespace velora
