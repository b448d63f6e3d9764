#include "view/html_page.h"

#include "app/main_window.h"
#include "platform/application.h"

namespace velora {

void HtmlPage::Add(const std::string& text) {
  main_.html_document.push_back(text);
}

void HtmlPage::Clear() {
  main_.html_document.clear();
}

void HtmlPage::LineFeed() {
  Add("<br>");
}

void HtmlPage::Enter() {
  main_.command_line->SetVisible(false);
  main_.display_area->ShowPage("2");
  main_.display_area->SetSize(main_.config.Int(51), main_.config.Int(52));
  Clear();
  PumpMessages();
}

void HtmlPage::SetUp() {
  main_.command_line->SetVisible(false);
  main_.display_area->SetSize(main_.config.Int(51), main_.config.Int(52));
}

}  // namespace velora
