#pragma once
// Display mode "2": the HTML page. Until the browser comes, text collects
// as the lines of the page's document.
#include <string>

#include "view/page.h"

namespace velora {

class HtmlPage : public Page {
 public:
  using Page::Page;
  void Enter() override;
  void SetUp() override;
  void ReturnFromMap() override;
  void Add(const std::string& text) override;
  void Clear() override;
  void LineFeed() override;
  std::optional<std::string> LinkMarkup(const std::string& label,
                                        const std::string& request) const override;
};

}  // namespace velora
