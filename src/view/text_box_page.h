#pragma once
// Display mode "3": the scrolling text box. Until its canvas comes, text
// paragraphs collect in the text store and line feeds move the text position.
#include <string>

#include "view/page.h"

namespace velora {

class TextBoxPage : public Page {
 public:
  using Page::Page;
  void Enter() override;
  void SetUp() override;
  void ReturnFromMap() override;
  void Add(const std::string&) override {}
  void AddParagraph(const std::string& text) override;
  void Clear() override;
  void LineFeed() override;
  bool HasTextPosition() const override { return true; }
};

}  // namespace velora
