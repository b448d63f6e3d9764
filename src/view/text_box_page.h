#pragma once
// Display mode "3": the text box page. Box text, pictures and links are
// drawn on its canvas, which grows downwards with them; the end of a run
// shows the canvas in the page's scroll box, and its links answer the
// pointer there.
#include <string>

#include "view/page.h"

namespace velora {

class TextBoxPage : public Page {
 public:
  using Page::Page;
  void Enter() override;
  void SetUp() override;
  void ReturnFromMap() override;
  // "msg+" restyles the canvas; "msg=" writes at the text position too.
  void Add(const std::string& text) override;
  void Set(const std::string& text) override;
  void AddParagraph(const std::string& text) override;
  void Clear() override;
  void LineFeed() override;
  void Present() override;
  // "$" in "display" is the text store here.
  std::string StoredText() const override;
  bool HasTextPosition() const override { return true; }
  Bitmap* Canvas() override;
  const Bitmap* PhotoSource(const std::string& source) const override;
  void SceneSet(const std::string& picture, const std::string& request) override;
  void AddSceneLink(Interpreter& line) override;
  bool DisplayPicture(const Displayed& shown) override;
  bool DisplayText(const Displayed& shown) override;
  const Surface* BoxTextSurface() const override;
  void KeepShown() override;

 private:
  // The canvas at the display area's size less `narrower` and 10 pixels,
  // empty, in the text style.
  void ResetCanvas(int narrower);
  // The canvas font: the text style's face, size, colour and flags.
  void Restyle();
  const Surface& surface() const;
};

}  // namespace velora
