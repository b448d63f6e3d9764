#pragma once
// Display mode "4": the game shown in the monitor window, enlarged to fill
// the screen, while the main window is hidden. Text paragraphs collect in
// the text store.
#include <string>

#include "view/page.h"

namespace velora {

// How "modo=" asks for the monitor: the game's size and the bars' colour,
// as the script gave them.
struct MonitorRequest {
  std::string width, height, bar_colour;
};

class MonitorPage : public Page {
 public:
  using Page::Page;
  void Enter() override;
  void SetUp() override {}
  // The main window stays hidden and its pages as they are.
  void ResetAtScriptStart() override {}
  void Add(const std::string&) override {}
  void AddParagraph(const std::string& text) override;
  void Clear() override {}
  void LineFeed() override {}
  void Present() override;
  // The display area takes the scene's size.
  void LayOutAtGameStart() override;
  std::optional<std::string> LinkMarkup(const std::string& label,
                                        const std::string& request) const override;
  Memo* AnswerBox() const override;
  const Bitmap* PhotoSource(const std::string& source) const override;
  Bitmap* Canvas() override;
  const Surface* BoxTextSurface() const override;
  void KeepShown() override;
  // ---- what the game draws and shows there, enlarged (monitor_drawing.cpp)
  Rect PlaceBoxText(int x, int y, const std::string& width, const std::string& height) override;
  void DrawBoxText(BoxText box) override;
  std::string StoredText() const override;
  CaptionLabels Captions() const override;
  void AlignText(Label::Align align) override;
  const Surface* SceneSurface() const override;
  const Surface* ClickSurface() const override;
  bool ClearBuffer(Color colour) override;
  bool ClearScreen(Color colour) override;
  void SceneSet(const std::string& picture, const std::string& request) override;
  bool ShowObjectGrid(const std::string& target, const std::string& place, int x, int y, int width,
                      int height, int columns) override;
  ScrollViewer* Viewer() override;
  Size ViewerArea() const override;

  // What the next entry opens; the defaults once entered.
  MonitorRequest request;
};

}  // namespace velora
