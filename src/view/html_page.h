#pragma once
// Display mode "2": the HTML page. Commands add lines to the page's
// document; the end of a run writes it to "tmp.htm" and shows it in the
// browser, which is made the first time the page is shown. A followed link
// whose address holds "Scp=" runs the request after it.
#include <memory>
#include <string>
#include <vector>

#include "view/page.h"

namespace velora {

class Browser;

class HtmlPage : public Page {
 public:
  explicit HtmlPage(Screen& screen);
  ~HtmlPage() override;
  void Enter() override;
  void SetUp() override;
  void ReturnFromMap() override;
  void Add(const std::string& text) override;
  void Set(const std::string& text) override { AddParagraph(text); }
  // A paragraph with "@label|request|" links, cut into document lines.
  void AddParagraph(const std::string& text) override;
  void Clear() override { StartDocument(); }
  void LineFeed() override;
  void ShowObject(const ShownObject& object) override;
  void Present() override { FinishDocument(); }
  std::optional<std::string> LinkMarkup(const std::string& label,
                                        const std::string& request) const override;
  void SceneSet(const std::string& picture, const std::string& request) override {
    AddScenePicture(picture, request);
  }
  void AddSceneLink(Interpreter& line) override;
  bool DisplayPicture(const Displayed& shown) override;
  bool DisplayText(const Displayed& shown) override;
  bool ShowObjectGrid(const std::string& target, const std::string& place, int x, int y, int width,
                      int height, int columns) override;
  void UnknownCommand(const std::vector<std::string>& suggestions) override;

  // What picture, text and link commands add in this mode.
  void AddScenePicture(const std::string& picture, const std::string& request);
  // "display": a picture at its size unless given, aligned "left",
  // "right" or "center"; a text in a face, colour, size and style letters.
  void AddPicture(const std::string& picture, const std::string& width, const std::string& height,
                  const std::string& align);
  void AddText(const std::string& text, const std::string& colour, const std::string& size,
               const std::string& style);
  // "dispobj=": the pictures of the objects at `place`, as links.
  void AddObjectGrid(const std::string& place, int x, int y, int width, int height, int columns);
  // "linktel=": a picture (or text) that runs `request` when given.
  void AddLink(const std::string& source, const std::string& request, const std::string& width,
               const std::string& height, const std::string& align);

  // The document restarted with the template in the text style.
  void StartDocument();
  // Completed, written to "tmp.htm" in the program folder and shown.
  void FinishDocument();
  void ShowBlankPage(const std::string& colour);
  // Waits (within a bound) for the page shown to load, then gives it the
  // keyboard.
  void WaitPageAndFocus();
  // A navigation the browser finished: a "Scp=" link runs its request.
  void FollowLink(const std::string& address);

  std::vector<std::string> document;
  std::string closing_tags;  // of the styles the template's font line opened
  // The longest a page may take to load before the player goes on.
  static constexpr int kLoadBoundMs = 10'000;

 private:
  Browser* browser();
  void SizeBrowser();
  void LoadHtmlText(const std::string& html);
  std::string FolderUrl() const;
  std::unique_ptr<Browser> browser_;
  bool browser_tried_ = false;
};

}  // namespace velora
