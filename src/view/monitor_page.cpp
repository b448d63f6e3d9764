#include "view/monitor_page.h"

#include "view/pages.h"
#include "view/screen.h"
#include "view/text_markers.h"

namespace velora {

void MonitorPage::AddParagraph(const std::string& text) {
  AddToTextStore(screen_, text);
}

std::optional<std::string> MonitorPage::LinkMarkup(const std::string& label,
                                                   const std::string& request) const {
  return BoxTextLink(label, request);
}

void MonitorPage::LayOutAtGameStart() {
  screen_.controls.display_area->SetSize(screen_.controls.scene->Width(),
                                         screen_.controls.scene->Height());
}

}  // namespace velora
