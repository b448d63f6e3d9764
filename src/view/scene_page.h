#pragma once
// Display mode "1": the scene picture, drawn into its backing bitmap during
// a run and shown at its end, with the message line below it.
#include <string>

#include "platform/font_spec.h"
#include "view/page.h"

namespace velora {

class ScenePage : public Page {
 public:
  using Page::Page;
  void Enter() override;
  void SetUp() override;
  void ReturnFromMap() override;
  void Add(const std::string& text) override;
  void Set(const std::string& text) override;
  void Clear() override;
  void LineFeed() override;
  void ShowObject(const ShownObject& object) override;
  void Present() override;
  bool HasCommandLine() const override { return true; }
  std::optional<std::string> LinkMarkup(const std::string& label,
                                        const std::string& request) const override;
  const Bitmap* PhotoSource(const std::string& source) const override;
  Bitmap* Canvas() override;
  bool ShowsScene() const override { return true; }
  void AlignText(Label::Align align) override;
  void AddSceneLink(Interpreter& line) override;
  void UnknownCommand(const std::vector<std::string>& suggestions) override;
  const Surface* BoxTextSurface() const override;
  // The message line's text goes into the text store first.
  void DrawBoxText(BoxText box) override;
  CaptionLabels Captions() const override;
  const Surface* SceneSurface() const override;
  void KeepShown() override;
  ScrollViewer* Viewer() override;
  Size ViewerArea() const override;
  // The message line's place, colour, visibility and font.
  void LayOutMessageLine(const FontSpec& font);
};

}  // namespace velora
