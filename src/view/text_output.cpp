// Where script text paragraphs go in each display mode.
#include "app/main_window.h"

namespace velora {

void MainWindow::ShowParagraph(const std::string& text) {
  if (display_mode == "0") {
    WriteTextPage(text);
  } else if (display_mode == "1") {
    message_line->AppendText(text);
  } else if (display_mode == "2") {
    html_document.push_back(text);
  } else {
    text_store += text_store.empty() ? text : "\r\n" + text;
  }
}

}  // namespace velora
