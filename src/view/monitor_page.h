#pragma once
// Display mode "4": the monitor window, which hides the main window. Until
// the monitor comes, text paragraphs collect in the text store and nothing
// else is shown.
#include <string>

#include "view/page.h"

namespace velora {

class MonitorPage : public Page {
 public:
  using Page::Page;
  void Enter() override {}
  void SetUp() override {}
  // The main window stays behind and its pages as they are.
  void ResetAtScriptStart() override {}
  void Add(const std::string&) override {}
  void AddParagraph(const std::string& text) override;
  void Clear() override {}
  void LineFeed() override {}
  // The display area takes the scene's size.
  void LayOutAtGameStart() override;
  // Its own window draws its grids.
  bool ShowObjectGrid(const std::string&, const std::string&, int, int, int, int, int) override {
    return true;
  }
  std::optional<std::string> LinkMarkup(const std::string& label,
                                        const std::string& request) const override;
};

}  // namespace velora
