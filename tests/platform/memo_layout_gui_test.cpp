// How text reaches the memo's layout: lines broken as Qt breaks them, and
// no unbroken run so long that laying it out is quadratic in its length.
#include <gtest/gtest.h>

#include <QTextBoundaryFinder>
#include <QTextEdit>
#include <QTextLayout>
#include <QWidget>
#include <functional>

#include "platform/controls.h"
#include "platform/qt_bridge.h"
#include "platform/text_codec.h"

namespace velora {
namespace {

class MemoLayout : public ::testing::Test {
 protected:
  MemoLayout() : memo(&window) {
    memo.SetBounds(0, 0, 200, 100);
    memo.SetFont(FontSpec{"DejaVu Sans", 10, 0});
    memo.SetText("");
  }
  QTextEdit& Editor() { return *memo.impl().widget->findChild<QTextEdit*>(); }

  // Qt looks for each line's break as far as the next break opportunity, so
  // the longest stretch without one is what every line may cost.
  int LongestStretchWithoutBreak() {
    const QString text = Editor().toPlainText();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    int longest = 0, last = 0;
    for (int at = finder.toNextBoundary(); at != -1; at = finder.toNextBoundary()) {
      longest = std::max(longest, at - last);
      last = at;
    }
    return longest;
  }

  // The rows Qt makes of `text` in the memo's width, with nothing added.
  std::vector<std::string> QtRows(const std::string& text) {
    const qreal width = 200 - 2 * Editor().document()->documentMargin();
    QTextLayout layout(QtText(text), Editor().font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    std::vector<std::string> rows;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(width);
      rows.push_back(
          Utf8ToWin1252(layout.text().mid(line.textStart(), line.textLength()).toStdString()));
    }
    layout.endLayout();
    return rows;
  }

  TopWindow window;
  Memo memo;
};

TEST_F(MemoLayout, UnbrokenRunsCostTheSameWhateverTheirLength) {
  struct Case {
    const char* how;
    std::function<void(Memo&, const std::string&)> write;
  };
  const Case cases[] = {
      {"set", [](Memo& m, const std::string& t) { m.SetText(t); }},
      {"appended", [](Memo& m, const std::string& t) { m.AppendText(t); }},
      {"in pieces",
       [](Memo& m, const std::string& t) {
         for (size_t at = 0; at < t.size(); at += 997) m.AppendText(t.substr(at, 997));
       }},
      {"after words", [](Memo& m, const std::string& t) { m.SetText("um dois " + t); }},
  };
  for (const Case& c : cases) {
    std::vector<int> stretches;
    for (size_t length : {20'000, 40'000}) {
      memo.Clear();
      c.write(memo, std::string(length, 'x'));
      stretches.push_back(LongestStretchWithoutBreak());
    }
    EXPECT_EQ(stretches[0], stretches[1]) << c.how;
    EXPECT_LT(stretches[1], 5'000) << c.how;
  }
}

TEST_F(MemoLayout, TextComesBackAsWrittenAndWrapsAsQtWrapsIt) {
  const std::string long_word(300, 'w');  // wider than the memo, shorter than a long run
  const std::string huge_word(5'000, 'h');
  const std::string texts[] = {
      "um dois tr\xEAs quatro cinco seis sete oito nove dez onze doze treze",
      "antes " + long_word + " depois",
      "antes " + huge_word + " depois",
      "linha\r\noutra linha\r\n\r\nfim",
      std::string(3'000, ' ') + "fim",
  };
  for (const std::string& text : texts) {
    memo.SetText(text);
    EXPECT_EQ(memo.Text(), text) << text.substr(0, 20);
    if (text.find('\r') == std::string::npos) {
      EXPECT_EQ(memo.WrapText(text), QtRows(text)) << text.substr(0, 20);
    }
  }
  // Far into a run a hyphen is no longer where the run breaks, but it stays.
  memo.SetText(huge_word + "-" + huge_word);
  memo.AppendText("\r\nfim");
  EXPECT_EQ(memo.Lines(), (std::vector<std::string>{huge_word + "-" + huge_word, "fim"}));
}

}  // namespace
}  // namespace velora
