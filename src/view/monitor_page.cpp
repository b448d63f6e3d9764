#include "view/monitor_page.h"

#include "view/pages.h"

namespace velora {

void MonitorPage::AddParagraph(const std::string& text) {
  AddToTextStore(main_, text);
}

}  // namespace velora
