#pragma once
// Display mode "0": the text page memo, written by the typing, immediate,
// scrolling and from-the-bottom effects.
#include <string>

#include "view/page.h"

namespace velora {

class TextPage : public Page {
 public:
  using Page::Page;
  void Enter() override;
  void SetUp() override;
  void ReturnFromMap() override;
  void Add(const std::string& text) override;
  void Clear() override;
  void LineFeed() override;
  void ShowObject(const ShownObject& object) override;
  bool HasCommandLine() const override { return true; }
  StyleFlags CommandLineStyle() const override;
  bool ShowsPictures() const override { return false; }
  void AlignText(Label::Align align) override;
  void FocusText() override;
  void AddSceneLink(Interpreter& line) override;
  void CommandEntered() override;
  void UnknownCommand(const std::vector<std::string>& suggestions) override;
  // The memo's place, colour and font from the configuration.
  void LayOut();

  std::string effect;    // "" typing, "direto"/"direct", "scrollup", "down"/"botton"
  int typing_delay = 7;  // milliseconds between typed characters and scrolled lines
};

}  // namespace velora
