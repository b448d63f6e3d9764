// Where script text paragraphs go in each display mode.
#include "app/form1.h"

namespace velora {

void TForm1::ShowParagraph(const std::string& text) {
  if (modelo == "0") {
    WriteTextPage(text);
  } else if (modelo == "1") {
    Msg->AppendText(text);
  } else if (modelo == "2") {
    html_document.push_back(text);
  } else {
    text_store += text_store.empty() ? text : "\r\n" + text;
  }
}

}  // namespace velora
