#include "view/html_page.h"

#include "platform/application.h"
#include "view/screen.h"

namespace velora {

void HtmlPage::Add(const std::string& text) {
  screen_.html_document.push_back(text);
}

void HtmlPage::Clear() {
  screen_.html_document.clear();
}

void HtmlPage::LineFeed() {
  Add("<br>");
}

std::optional<std::string> HtmlPage::LinkMarkup(const std::string& label,
                                                const std::string& request) const {
  return "<a href=Scp=" + request + ">" + label + "</a>";
}

void HtmlPage::Enter() {
  screen_.command_line->SetVisible(false);
  screen_.display_area->ShowPage("2");
  screen_.display_area->SetSize(screen_.config.Int(51), screen_.config.Int(52));
  Clear();
  PumpMessages();
}

void HtmlPage::ReturnFromMap() {
  const ConfigTable& c = screen_.config;
  Notebook& area = *screen_.display_area;
  screen_.command_line->SetVisible(false);
  area.SetSize(c.Int(24), c.Int(37) + c.Int(39) - area.Top());
}

void HtmlPage::SetUp() {
  screen_.command_line->SetVisible(false);
  screen_.display_area->SetSize(screen_.config.Int(51), screen_.config.Int(52));
}

}  // namespace velora
