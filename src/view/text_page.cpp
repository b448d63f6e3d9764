// The text page writer: typing, immediate, scrolling up and from the bottom.
#include "app/main_window.h"
#include "platform/application.h"

namespace velora {
namespace {

int VisibleRows(const MainWindow& main) {
  return std::max(1, main.text_page->Height() / main.text_page->RowHeight());
}

void ScrollUp(MainWindow& main, const std::string& text) {
  const int rows = VisibleRows(main);
  std::vector<std::string> lines = main.text_page->Lines();
  if (static_cast<int>(lines.size()) < rows) lines.resize(rows);
  for (const std::string& wrapped : main.text_page->WrapText(text)) {
    if (Application::QuitRequested()) return;
    for (int i = 0; i + 1 < rows; ++i) lines[i] = lines[i + 1];
    lines[rows - 1] = wrapped;
    main.text_page->SetLines(lines);
    main.text_page->Repaint();
    SleepMs(main.typing_delay);
  }
}

void FromTheBottom(MainWindow& main, const std::string& text) {
  const size_t rows = VisibleRows(main);
  main.text_page->AppendText(text);
  std::vector<std::string> lines = main.text_page->Lines();
  while (lines.size() < rows) lines.insert(lines.begin(), "");
  while (lines.size() > rows) lines.erase(lines.begin());
  main.text_page->SetLines(lines);
}

}  // namespace

void MainWindow::WriteTextPage(const std::string& text) {
  PumpMessages();
  const std::string& effect = text_effect;
  if (effect.empty()) {
    // Typing: the page is repainted after each character and user input
    // waits until the text is out.
    for (size_t i = 0; i < text.size() && !Application::QuitRequested(); ++i) {
      const bool line_break = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
      text_page->AppendText(line_break ? "\r\n" : std::string(1, text[i]));
      if (line_break) ++i;
      text_page->Repaint();
      SleepMs(typing_delay);
    }
  } else if (effect == "direto" || effect == "direct") {
    text_page->AppendText(text);
  } else if (effect == "scrollup") {
    ScrollUp(*this, text);
  } else if (effect == "down" || effect == "botton") {
    FromTheBottom(*this, text);
  }
}

}  // namespace velora
