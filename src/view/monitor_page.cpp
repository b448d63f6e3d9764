#include "view/monitor_page.h"

#include "view/pages.h"

namespace velora {

void MonitorPage::AddParagraph(const std::string& text) {
  AddToTextStore(screen_, text);
}

}  // namespace velora
