// The flow commands where the main window takes part: paragraphs on the
// screen, the trace of a run, waits for the player, and time on the clock.
#include <gtest/gtest.h>

#include "platform/application.h"
#include "support/engine_fixture.h"

namespace velora {
namespace {

using testing::EngineTest;
using FlowCommands = EngineTest;

// Text after the closing quote is dropped. A line break inside the quotes becomes a space. A
// paragraph never closed shows nothing at all.
TEST_F(FlowCommands, ParagraphsGoToTheMessageLine) {
  Run("'Bom dia'");
  EXPECT_EQ(main_window->screen.controls.message_line->Text(), "Bom dia");
  // The line is cleared between runs so that text left over from an earlier run cannot satisfy the
  // next check.
  main_window->screen.controls.message_line->SetText("");
  Run("'Bom\ndia' isto n\xE3o");
  EXPECT_EQ(main_window->screen.controls.message_line->Text(), "Bom dia");
  main_window->screen.controls.message_line->SetText("");
  Run("'a~b^c");  // never closed: not shown
  EXPECT_EQ(main_window->screen.controls.message_line->Text(), "");
}

// In the text-page mode "#12" is shown as typed. In the HTML mode the whole paragraph is joined by
// spaces into the first entry of the document. There, #12 gives the register's value, #reg$
// formats 1234567.5 as 1,234,567.5, #lnk and #fig become links to the game folder with "Scp=" and
// the script name, and "#nada" adds nothing.
TEST_F(FlowCommands, ParagraphDirectivesInTheHtmlMode) {
  main_window->game.registers.SetValue(12, "doze");
  main_window->game.registers.SetValue(13, "1234567.5");
  main_window->screen.display_mode = DisplayMode::kTextPage;
  Run("'#12'");
  EXPECT_EQ(main_window->screen.controls.text_page->Text(), "#12");
  main_window->screen.display_mode = DisplayMode::kHtml;
  main_window->screen.pages.html.document.clear();
  Run("'Veja\n#12\n#reg$,13\n#lnk,porta,a porta\n#fig,p.png,porta,40,30\n#nada\n'");
  ASSERT_EQ(main_window->screen.pages.html.document.size(), 4u);  // and the end of the page
  const std::string url = main_window->game.game_folder_url;
  EXPECT_EQ(main_window->screen.pages.html.document[0],
            "Veja doze 1,234,567.5 <a href= " + url + "Scp=porta>a porta</a> <a href= " + url +
                "Scp=porta><img src=" + url + "p.png width=40 height=30 border=0></a>");
}

TEST_F(FlowCommands, TraceLines) {
  WriteScript("sub", "reg= 1,x\nreturn");
  Run(":q\n; nota\n\ngoto b\nreg= 3,pulado\n:b\ngosub sub\ngoto nada\nreg= 2,#1\nfim");
  const std::vector<std::string> expected = {
      "Executando script: t.scp",
      "Labels neste script...",
      ":q :b ",
      "",
      "   0: :q <-Referência na linha: 0 ",
      "   1: ; nota",
      "   2: ",
      "   3: goto b",
      "   6: gosub sub <- script em subrotina",
      "------------------------------------------------",
      "Executando script: sub.scp",
      "Labels neste script...",
      "Este script não tem labels!",
      "",
      "   0: reg= 1,x",
      "   1: return  <- retorno ao script t na linha: 6",
      "------------------------------------------------",
      "   7: goto nada <--- não existe este label",
      "   8: reg= 2,x",
      "   9: fim <-Encerrou a execução",
      "================================================",
  };
  EXPECT_EQ(Trace(), expected);
  // The report gives the count, then each line number followed by a space.
  EXPECT_EQ(main_window->script.lines.LabelReferences(":b"), "3x nas linhas: 3 5 6 ");
  // Indices are padded to width four, and a wider number keeps only its last four digits: 12345
  // becomes 2345.
  EXPECT_EQ(TraceIndex(12345), "2345: ");
  EXPECT_EQ(TraceIndex(7), "   7: ");
}

// A wait lets the clock's scheduled calls run, so the call due at 5 fires during "pausa 5". "stop"
// waits until a button name appears, stores it in register 3, and empties both the button name and
// the held key.
TEST_F(FlowCommands, WaitingHandlesEventsAndStopStoresTheButton) {
  int fired = 0;
  services.clock.CallLater(5, [&] { ++fired; });
  Run("pausa 5");
  EXPECT_EQ(fired, 1);
  services.clock.CallLater(20, [&] {
    main_window->screen.pointer.state.button_name = "btlf";
    main_window->screen.pointer.state.held_key = "A";
  });
  Run("stop 3");
  EXPECT_EQ(R(3), "btlf");
  EXPECT_TRUE(main_window->screen.pointer.state.button_name.empty());
  EXPECT_TRUE(main_window->screen.pointer.state.held_key.empty());
}

// Every wait takes its time on the clock it was given, none on the wall.
TEST_F(FlowCommands, WaitsTakeTheirTimeOnTheClock) {
  // recall must also run the named script after its wait, which is checked through register 3
  // below.
  WriteScript("depois", "reg= 3,chegou");
  const struct {
    const char* script;
    uint64_t milliseconds;
  } cases[] = {
      {"pausa 5", 50}, {"pausa 5,off", 50},       {"pausa", 10},
      {"delay 7", 7},  {"recall 3,depois", 3000}, {"encerrar 2", 2000},
  };
  // pausa n waits n * 10 ms (5 gives 50), and 10 ms with no argument. delay counts milliseconds.
  // recall and encerrar count seconds, so 3 gives 3000 ms.
  for (const auto& c : cases) {
    const uint64_t before = services.clock.Now();
    Run(c.script);
    EXPECT_EQ(services.clock.Now() - before, c.milliseconds) << c.script;
  }
  EXPECT_EQ(R(3), "chegou");
  // With no effect and a typing delay of 7, each of the three characters costs 7 ms: 21 in all.
  main_window->screen.pages.text.effect.clear();
  main_window->screen.pages.text.typing_delay = 7;
  const uint64_t before = services.clock.Now();
  main_window->screen.pages.text.Add("abc");
  EXPECT_EQ(services.clock.Now() - before, 21u);
}

// cleartotal fills both the scene's backing store and the picture the scene control shows with
// 0x800000, and it empties the message line.
TEST_F(FlowCommands, ClearAllFillsThePages) {
  main_window->screen.backings.scene.Fill(0x123456);
  main_window->screen.controls.message_line->SetText("x");
  Run("cleartotal");
  EXPECT_EQ(main_window->screen.backings.scene.Pixel(3, 3), 0x800000u);
  EXPECT_EQ(main_window->screen.controls.scene->Picture().Pixel(3, 3), 0x800000u);
  EXPECT_EQ(main_window->screen.controls.message_line->Text(), "");
}

}  // namespace
}  // namespace velora
