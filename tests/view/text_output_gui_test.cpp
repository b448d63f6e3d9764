/*
 * Exercises how script commands and direct page calls put text, colours and pictures on the main
 * window. Each test runs a script through the fixture's Run, or sets the text page's effect and
 * typing delay and calls Add, then reads back the controls, backing bitmaps, pointer areas and
 * settings. State on the shared main_window lasts between runs within a test, so the looping tests
 * reset text_store, text_y or the controls before each case. Row heights throughout are derived as
 * size + size / 2 pixels.
 */
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QScrollBar>

#include "platform/application.h"
#include "platform/font_family.h"
#include "platform/qt_bridge.h"
#include "support/engine_fixture.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

using testing::EngineTest;
using TextOutput = EngineTest;

// Covers the direct effect, typing with reset, a rejected effect command, and an unknown effect
// set straight on the page, which drops the text.
TEST_F(TextOutput, TextEffectsOfTheTextPage) {
  Run("modo= 0\nefeito= direto\nmsg+ um\xA7"
      "dois");
  // The byte in the first script becomes a line break, so the page joins the two words with CR LF.
  EXPECT_EQ(main_window->screen.controls.text_page->Text(), "um\r\ndois");
  Run("modo= 0\nveltec= 0\nmsg+ abc");  // typing, reset page
  EXPECT_EQ(main_window->screen.controls.text_page->Text(), "abc");
  // The rejected command is only traced; the typing effect chosen by the previous run stays
  // active.
  Run("efeito= xyz");
  EXPECT_TRUE(TraceHas("efeito= xyz <- efeito não implementado"));
  main_window->screen.pages.text.Add("z");
  EXPECT_EQ(main_window->screen.controls.text_page->Text(), "z");  // typing still
  main_window->screen.pages.text.effect =
      "nada";  // an unknown effect from the configuration writes nothing
  main_window->screen.pages.text.Add("perdido");
  // The page still holds "z" because the unknown effect wrote nothing.
  EXPECT_EQ(main_window->screen.controls.text_page->Text(), "z");
}

TEST_F(TextOutput, ScrollUpPutsTheLastWrappedLineInTheBottomRow) {
  main_window->screen.SetDisplayMode(DisplayMode::kTextPage);
  main_window->screen.controls.text_page->SetBounds(5, 5, 200, 90);
  FontSpec font{"Courier New", 10, 0};
  main_window->screen.controls.text_page->SetFont(font);  // line height 15: six rows
  main_window->screen.pages.text.typing_delay = 0;
  main_window->screen.pages.text.effect = "scrollup";
  // Forty a's, a space and twenty b's are too wide for 200 pixels, so the text wraps into at least
  // three rows but fewer than six, leaving room for a blank row above it.
  const std::string text = std::string(40, 'a') + " " + std::string(20, 'b');
  const auto wrapped = main_window->screen.controls.text_page->WrapText(text);
  ASSERT_GE(wrapped.size(), 3u) << "the text wraps";
  ASSERT_LT(wrapped.size(), 6u);
  main_window->screen.pages.text.Add(text);
  const auto lines = main_window->screen.controls.text_page->Lines();
  ASSERT_EQ(lines.size(), 6u);
  // With w wrapped lines they fill rows 6 - w to 5; for w = 3 they take rows 3, 4 and 5, and row
  // 2, checked next, is empty.
  for (size_t i = 0; i < wrapped.size(); ++i) EXPECT_EQ(lines[6 - wrapped.size() + i], wrapped[i]);
  EXPECT_EQ(lines[5 - wrapped.size()], "");
}

// A height of 60 at 10 points gives 60 / (10 + 5) = 4 rows, and "down" pads with empty rows so the
// word lands in the last one.
TEST_F(TextOutput, DownEndsTheTextAtTheBottom) {
  main_window->screen.SetDisplayMode(DisplayMode::kTextPage);
  main_window->screen.controls.text_page->SetBounds(5, 5, 200, 60);
  main_window->screen.controls.text_page->SetFont(FontSpec{"Arial", 10, 0});  // four rows
  main_window->screen.pages.text.effect = "down";
  main_window->screen.pages.text.Add("fim");
  EXPECT_EQ(main_window->screen.controls.text_page->Lines(),
            (std::vector<std::string>{"", "", "", "fim"}));
}

// "msg+", "linefeed", "msg=" and a text paragraph, in turn, on each page.
TEST_F(TextOutput, EachModeWritesToItsOwnPage) {
  // Each case gives, for one modo value, what the text page, message line, text store and HTML
  // body should hold, and the text y position afterward.
  const struct {
    const char* mode;
    std::string text_page, message_line, text_store;
    std::vector<std::string> html;
    int text_y;
  } cases[] = {
      {"0", "a\r\nbc", "", "", {}, 0},
      {"1", "", "bc", "", {}, 0},
      {"2", "", "", "", {"a", "<br>", "b", "c"}, 0},
      {"3", "", "", "c", {}, 15},  // a line feed moves the text position by a line
      {"4", "", "", "c", {}, 0},
  };
  // The HTML page's lines between its template and the end a run adds.
  const auto html_body = [&] {
    // Drops the first nine and last three lines of the HTML document; this relies on it having at
    // least twelve lines.
    const std::vector<std::string>& d = main_window->screen.pages.html.document;
    return std::vector<std::string>(d.begin() + 9, d.end() - 3);
  };
  for (const auto& c : cases) {
    const bool html = c.mode == std::string("2");
    // Reset because these settings carry over from the previous case's runs.
    main_window->screen.settings.text_store.clear();
    main_window->screen.settings.text_y = 0;
    // Runs msg+ a, linefeed, msg= b and a quoted paragraph, in that order, under the case's mode.
    Run(std::string("modo= ") + c.mode + "\nefeito= direto\nmsg+ a\nlinefeed\nmsg= b\n'c'");
    EXPECT_EQ(main_window->screen.controls.text_page->Text(), c.text_page) << c.mode;
    EXPECT_EQ(main_window->screen.controls.message_line->Text(), c.message_line) << c.mode;
    EXPECT_EQ(main_window->screen.settings.text_store, c.text_store) << c.mode;
    if (html) {
      EXPECT_EQ(html_body(), c.html);
    }
    EXPECT_EQ(main_window->screen.settings.text_y, c.text_y) << c.mode;
    // clearmsg must empty both text controls and, in mode 2, the HTML body.
    Run("clearmsg");
    EXPECT_EQ(main_window->screen.controls.text_page->Text() +
                  main_window->screen.controls.message_line->Text(),
              "")
        << c.mode;
    if (html) {
      EXPECT_TRUE(html_body().empty());
    }
    // Only the monitor keeps its text store: nothing there clears it yet.
    EXPECT_EQ(main_window->screen.settings.text_store, c.mode == std::string("4") ? "c" : "")
        << c.mode;
    // Returns to mode 1 so the next case starts from the same mode.
    Run("modo= 1");
  }
}

// An object's title and description go where the shown page writes text.
TEST_F(TextOutput, ShownObjectsGoToThePagesText) {
  // A single eight-string object record; the cases expect its second string for tit and its third
  // for dsc.
  main_window->game.objects = {"lampada", "Lampada", "uma lampada", "sala", "abre.bmp", "", "", ""};
  const struct {
    const char* mode;
    const char* args;
    std::string text_page, message_line;
  } cases[] = {
      {"0", "tit", "Lampada\r\n", ""},
      {"0", "dsc", "uma lampada\r\n", ""},
      {"1", "dsc", "", "uma lampada\r\n"},
      {"1", "tit,msg", "", "Lampada\r\n"},
      {"1", "tit,tel,0,0,50,20", "", ""},  // drawn on the scene instead
      {"2", "dsc", "", ""},
      {"3", "tit,msg", "", ""},
      {"4", "dsc", "", ""},
  };
  for (const auto& c : cases) {
    Run(std::string("modo= ") + c.mode + "\nefeito= direto");
    // Cleared after the mode change so only the showobj output is compared.
    main_window->screen.controls.text_page->Clear();
    main_window->screen.controls.message_line->Clear();
    Run(std::string("showobj= lampada,") + c.args);
    EXPECT_EQ(main_window->screen.controls.text_page->Text(), c.text_page)
        << c.mode << " " << c.args;
    EXPECT_EQ(main_window->screen.controls.message_line->Text(), c.message_line)
        << c.mode << " " << c.args;
  }
}

// Mode 7 is rejected and traced, leaving the scene shown; getvar then reads "1", ifmodo jumps past
// the reg= 2 line, and ifmod1 sets register 3.
TEST_F(TextOutput, ModeNamesAsTheGameSeesThem) {
  Run("modo= 7\ngetvar 1,Modelo\nifmodo= 1,a\nreg= 2,no\n:a\nifmod1 reg=,3,sim");
  EXPECT_TRUE(TraceHas("modo= 7 <--- modo desconhecido"));
  EXPECT_EQ(main_window->screen.display_mode, DisplayMode::kScene);
  EXPECT_EQ(R(1), "1");
  EXPECT_EQ(R(2), "");
  EXPECT_EQ(R(3), "sim");
  // In mode 3 ifmod1 is false, so register 3 keeps "sim" from the first run and only the ifmod3
  // line writes.
  Run("setmode= 3\ngetvar 1,Model\nifmodo= 3,a\nreg= 2,no\n:a\nifmod1 reg=,3,nao\nifmod3 "
      "reg=,4,tres");
  EXPECT_EQ(R(1), "3");
  EXPECT_EQ(R(2), "");
  EXPECT_EQ(R(3), "sim");
  EXPECT_EQ(R(4), "tres");
}

// The page counts its rows at size + size div 2 pixels; the memo must lay
// them so, or the bottom row falls below the page and a scroll bar appears.
TEST_F(TextOutput, ScrolledTextEndsWholeInTheBottomRow) {
  // One effect and the ending added to each written line.
  struct Case {
    const char* effect;
    const char* row_end;  // scrolling up makes a row of each write
  };
  for (const Case c : {Case{"scrollup", ""}, Case{"down", "\r\n"}, Case{"botton", "\r\n"}}) {
    const std::string effect = c.effect;
    for (int size : {8, 10, 12, 14, 20}) {
      main_window->screen.SetDisplayMode(DisplayMode::kTextPage);
      main_window->screen.controls.text_page->Clear();
      main_window->screen.controls.text_page->SetBounds(5, 5, 586, 313);
      main_window->screen.controls.text_page->SetFont(FontSpec{"Arial", size, 0});
      main_window->screen.pages.text.typing_delay = 0;
      main_window->screen.pages.text.effect = effect;
      // For example size 10 gives 313 / 15 = 20 rows, and size 14 gives 313 / 21 = 14.
      const int rows = 313 / (size + size / 2);
      // Three lines more than fit, so the page must scroll before "fim" is written.
      for (int i = 1; i <= rows + 3; ++i)
        main_window->screen.pages.text.Add("linha " + std::to_string(i) + c.row_end);
      main_window->screen.pages.text.Add("fim");
      // Lets pending layout events run so the scroll bar reflects the final text.
      testing::GuiPump().Pump();
      const std::string where = effect + ", " + std::to_string(size) + " points";
      const auto lines = main_window->screen.controls.text_page->Lines();
      ASSERT_EQ(lines.size(), static_cast<size_t>(rows)) << where;
      EXPECT_EQ(lines.back(), "fim") << where;
      auto* editor =
          main_window->screen.controls.text_page->impl().widget->findChild<QAbstractScrollArea*>();
      ASSERT_NE(editor, nullptr);
      // A maximum of 0 means every row fits inside the page without scrolling.
      EXPECT_EQ(editor->verticalScrollBar()->maximum(), 0) << where << ": the text is cut off";
      EXPECT_EQ(editor->verticalScrollBar()->value(), 0) << where;
    }
  }
}

TEST_F(TextOutput, MessageLineSetAndAdd) {
  // The tilde in the appended text becomes a space, giving "um dois".
  Run("msg= um\nmsg+ ~dois");
  EXPECT_EQ(main_window->screen.controls.message_line->Text(), "um dois");
  // An empty msg= is only traced as an error.
  Run("msg=");
  EXPECT_TRUE(TraceHas("msg= ...<-Falta texto!!!"));
}

TEST_F(TextOutput, BoxTextWithALink) {
  main_window->screen.backings.scene.Fill(0x000000);
  main_window->screen.settings.text_style.link = "00FF00";
  main_window->screen.settings.text_style.hover = "FF0000";
  // The @label|request| part becomes a clickable link; the numbers are the box's x, y, width,
  // height and the text colour.
  Run("btxt= Go @north gate|gate| now,10,20,180,60,FFFFFF");
  // The link takes the first pointer area; the second stays inactive.
  const Area& link = main_window->screen.pointer.state.areas[0];
  ASSERT_TRUE(link.active);
  EXPECT_FALSE(main_window->screen.pointer.state.areas[1].active);
  const FontSpec font{main_window->screen.settings.text_style.face,
                      main_window->screen.settings.text_style.size, 0};
  EXPECT_EQ(link.request, "gate");
  EXPECT_EQ(link.text, "north gate");
  // The link starts after the width of "Go " in the current text style font.
  EXPECT_EQ(link.x, 10 + Bitmap::TextExtent("Go ", font).width);
  EXPECT_EQ(link.y, 20);
  EXPECT_EQ(link.width, Bitmap::TextExtent("north gate", font).width);
  EXPECT_EQ(link.cursor, 1);
  // The label is green, its underline red; "now" is white.
  bool green = false, white_after = false;
  for (int x = link.x; x < link.x + link.width; ++x)
    for (int y = link.y; y < link.y + link.height; ++y)
      green |= main_window->screen.backings.scene.Pixel(x, y) == 0x00FF00;
  // White is searched from the link's end up to x 190, the box's right edge (10 + 180).
  for (int x = link.x + link.width; x < 190; ++x)
    for (int y = 20; y < 40; ++y)
      white_after |= main_window->screen.backings.scene.Pixel(x, y) == 0xFFFFFF;
  const int size = main_window->screen.settings.text_style.size;
  EXPECT_TRUE(green);
  EXPECT_TRUE(white_after);
  // The underline sits on the last pixel row of the line; with size 10 that is y 20 + 15 - 1 = 34.
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(link.x + 2, 20 + size + size / 2 - 1),
            0x0000FFu);
  // Presented at the end of the run: the shown widget has it too.
  const Bitmap shown = main_window->screen.controls.scene->Grab();
  // Grab reads back what the scene widget shows, proving the backing was presented.
  EXPECT_EQ(shown.Pixel(link.x + 2, 20 + size + size / 2 - 1), 0x0000FFu);
}

TEST_F(TextOutput, ATooWideWordStartsOnTheNextLine) {
  main_window->screen.backings.scene.Fill(0x000000);
  // A 20-pixel box cannot hold the word, so it is drawn whole on the second line.
  Run("btxt= Incompreensivelmente,0,0,20,60,FFFFFF");
  const int size = main_window->screen.settings.text_style.size;
  const int line = size + size / 2;
  bool first_row = false, second_row = false;
  for (int x = 0; x < 200; ++x) {
    for (int y = 0; y < line; ++y) first_row |= main_window->screen.backings.scene.Pixel(x, y) != 0;
    for (int y = line; y < 2 * line; ++y)
      second_row |= main_window->screen.backings.scene.Pixel(x, y) != 0;
  }
  EXPECT_FALSE(first_row);
  EXPECT_TRUE(second_row);  // and it runs past the box's right edge
  // The text position ends two line heights down, below the second line.
  EXPECT_EQ(main_window->screen.settings.text_y, 2 * line);
}

TEST_F(TextOutput, FontStyleCommand) {
  // An upper-case letter turns a style on and a lower-case one turns it off; the style reaches all
  // three controls.
  Run("fntsty= B");
  EXPECT_TRUE(main_window->screen.controls.text_page->Font().bold);
  EXPECT_FALSE(main_window->screen.controls.text_page->Font().italic);
  Run("fntsty= bIu");
  EXPECT_FALSE(main_window->screen.controls.message_line->Font().bold);
  EXPECT_TRUE(main_window->screen.controls.message_line->Font().italic);
  Run("fntsty=");
  EXPECT_FALSE(main_window->screen.controls.scene->Font().italic);
  Run("corfnd=\ncortxt= 00FF00");
  EXPECT_EQ(main_window->screen.settings.text_style.background, main_window->config.Line(18));
  EXPECT_EQ(main_window->screen.controls.message_line->Font().color, 0x00FF00u);
}

TEST_F(TextOutput, ClearsAndPresentation) {
  // Each clear writes a different surface: the scene backing, the panel backing, and the shown
  // scene picture.
  Run("cleartela FF0000\nclearfunc 00FF00\nclearbuf 0000FF,5,5,10,10");
  EXPECT_EQ(main_window->screen.controls.scene->Picture().Pixel(1, 1), 0x0000FFu);
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(7, 7), 0xFF0000u);
  EXPECT_EQ(main_window->screen.backings.panel.Pixel(1, 1), 0x00FF00u);
  EXPECT_EQ(main_window->screen.controls.scene->Picture().Pixel(7, 7),
            0xFF0000u);  // presented at the end
}

TEST_F(TextOutput, ObjectGridCells) {
  std::vector<std::string> records;
  for (int i = 0; i < 7; ++i) {
    const std::string name = "obj" + std::to_string(i);
    // Objects 0 to 5 lie in "sala", the current location; object 6 does not and must get no cell.
    records.insert(records.end(), {name, "T", "D", i < 6 ? "sala" : "jog", "abre.bmp", "", "", ""});
  }
  main_window->game.objects = records;
  main_window->game.current_location = "sala";
  // A 200 by 100 area in 4 columns gives 50-pixel cells; cell n sits at ((n % 4) * 50, (n / 4) *
  // 50), so cell 5 is at (50, 50).
  Run("dispobj= loc,tel,0,0,200,100,4");
  int cells = 0;
  // Active areas are counted in order, so the n-th active one must be cell n.
  for (int i = 0; i < 20; ++i) {
    if (!main_window->screen.pointer.state.areas[i].active) continue;
    const Area& a = main_window->screen.pointer.state.areas[i];
    EXPECT_EQ(a.width, 50);
    EXPECT_EQ(a.x, (cells % 4) * 50);
    EXPECT_EQ(a.y, (cells / 4) * 50);
    EXPECT_EQ(a.request, "obj" + std::to_string(cells));
    ++cells;
  }
  EXPECT_EQ(cells, 6);
  // (60, 60) falls inside cell 5, which shows obj5's picture.
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(60, 60),
            0x996633u);  // the picture, stretched into a cell
}

TEST_F(TextOutput, WindowsFontNamesResolveToMetricClones) {
  // Family names are matched without regard to case, as the lower-case Courier New shows.
  EXPECT_EQ(ResolvedFontFamily({"Arial", 10, 0}), "Liberation Sans");
  EXPECT_EQ(ResolvedFontFamily({"Times New Roman", 10, 0}), "Liberation Serif");
  EXPECT_EQ(ResolvedFontFamily({"courier new", 10, 0}), "Liberation Mono");
  EXPECT_EQ(ResolvedFontFamily({"Verdana", 10, 0}), "DejaVu Sans");
}

}  // namespace
}  // namespace velora
