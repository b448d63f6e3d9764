/*
 * Tests the runner that turns a request string into a script run: parameters after the script
 * name, the trigger that swaps a request, the request log, delayed and nested runs, configuration
 * and photo commands, refusal of file names that leave the game folders, and reuse of parsed
 * scripts. Each test sets state on the fixture's main window, calls RunRequest or Run, then reads
 * registers through R, the trace through TraceHas or Trace, files under dir, or the window's
 * controls. Callbacks queued with services.clock.CallLater fire while a script pauses, which is
 * how requests arrive in the middle of a run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/application.h"
#include "support/engine_fixture.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

using testing::EngineTest;
using Runner = EngineTest;

// Of the two Prm values only the first, abc, is kept; Pry never appears, so it reads empty; Ptx=5
// and Pty=6 name registers that receive the last press position.
TEST_F(Runner, RequestParameters) {
  WriteScript("sala2", "param");
  // Set before the request so registers 5 and 6 can be checked against 120 and 45.
  main_window->screen.pointer.state.last_press_x = 120;
  main_window->screen.pointer.state.last_press_y = 45;
  runner->RunRequest("sala2&Prm=abc&Prx=1&Ptx=5&Pty=6&Prm=zzz", -1);
  EXPECT_EQ(main_window->script.request_params.prm, "abc");
  EXPECT_EQ(main_window->script.request_params.prx, "1");
  EXPECT_EQ(main_window->script.request_params.pry, "");
  EXPECT_EQ(R(5), "120");
  EXPECT_EQ(R(6), "45");
  EXPECT_EQ(main_window->script.name, "sala2");
  runner->RunRequest("sala2&Ptx=abc", -1);  // not a register number
  // The count of one also shows that the first, well-formed request raised no error.
  EXPECT_EQ(errors.size(), 1u);
}

// With an empty script name the run still saves registers and presents the scene: the second line
// of Teste.rgs holds register 1, and the green fill reaches the scene control.
TEST_F(Runner, MissingScriptStillPresentsAndSaves) {
  main_window->game.registers.SetValue(1, "guardado");
  main_window->screen.backings.scene.Fill(0x00FF00);
  runner->RunRequest("&Prm=x", -1);
  EXPECT_TRUE(TraceHas("Não encontrei o script: .scp"));
  EXPECT_EQ(testing::ConfigLines(dir / "Teste.rgs")[1], "guardado");
  EXPECT_EQ(main_window->screen.controls.scene->Picture().Pixel(1, 1), 0x00FF00u);
  EXPECT_FALSE(main_window->script.running);
}

// With auto-clear on, each script start empties and restyles the page the
// display area shows; the monitor leaves the main window's pages alone.
TEST_F(Runner, ScriptStartSetsUpTheShownPage) {
  main_window->config.Set(57, "BIU");  // the text page's style, which its command line takes
  // Each of these runs clears the page as it starts, so inc 1 only triggers the start-of-script
  // setup.
  Run("modo= 1\nmsg+ x");
  Run("inc 1");
  EXPECT_EQ(main_window->screen.controls.message_line->Text(), "");
  EXPECT_FALSE(main_window->screen.controls.command_line->Font().bold);
  EXPECT_TRUE(main_window->screen.controls.command_line->Visible());

  Run("modo= 0\nefeito= direto\nmsg+ x");
  // Shrunk to 10 by 10 so the width check proves the next start resized it to the display area's
  // width minus 10.
  main_window->screen.controls.text_page->SetBounds(0, 0, 10, 10);
  Run("inc 1");
  EXPECT_EQ(main_window->screen.controls.text_page->Text(), "");
  EXPECT_EQ(main_window->screen.controls.text_page->Width(),
            main_window->screen.controls.display_area->Width() - 10);
  EXPECT_TRUE(main_window->screen.controls.text_page->Font().bold &&
              main_window->screen.controls.text_page->Font().italic);
  EXPECT_TRUE(main_window->screen.controls.command_line->Font().bold &&
              main_window->screen.controls.command_line->Font().underline);

  // The clear happens at start, before any line runs: this run clears and then turns clearing off,
  // so the next run, which turns it back on, starts uncleared and y survives.
  Run("autocls off\nmsg+ y");
  Run("autocls on");
  EXPECT_EQ(main_window->screen.controls.text_page->Text(), "y");

  Run("modo= 2");
  // Shown by hand so the check proves the mode 2 start hid it again.
  main_window->screen.controls.command_line->SetVisible(true);
  Run("inc 1");
  EXPECT_FALSE(main_window->screen.controls.command_line->Visible());

  // Mode 4 is in force when the next run starts, and the message line written under mode 1 keeps
  // its x.
  Run("modo= 1\nmsg+ x\nmodo= 4");
  Run("inc 1");
  EXPECT_EQ(main_window->screen.controls.message_line->Text(), "x");
}

TEST_F(Runner, TriggerReplacesTheThirdRequest) {
  WriteScript("a", "inc 1");
  WriteScript("gatilho", "reg= 2,disparou");
  // With a count of 3, the first two requests run a, giving register 1 the value 2, and the third
  // runs gatilho instead.
  main_window->trigger_count = 3;
  main_window->trigger_script = "gatilho";
  for (int i = 0; i < 3; ++i) runner->RunRequest("a", -1);
  EXPECT_EQ(R(1), "2");
  EXPECT_EQ(R(2), "disparou");
}

TEST_F(Runner, RequestLogListsEveryRequest) {
  WriteScript("a", "script b\nreg= 1,x");
  WriteScript("b", "inc 2\ninc 2");
  main_window->game.request_log_name = "log";
  runner->RunRequest("a", -1);
  runner->RunRequest("a", 1);
  EXPECT_EQ(testing::ConfigLines(dir / "log.txt"), (std::vector<std::string>{"a", "b", "a"}));
}

TEST_F(Runner, DelayedRunAndItsCancellation) {
  WriteScript("depois", "reg= 3,chegou");
  Run("recall 1,depois");
  EXPECT_EQ(R(3), "chegou");
  main_window->game.registers.SetValue(3, "");
  WriteScript("clique", "reg= 4,clicou");
  // The click arrives 100 ms into the second recall's wait; it runs clique and cancels the pending
  // run of depois, so register 3, emptied above, stays empty.
  services.clock.CallLater(100, [&] { runner->RunRequest("clique", -1); });
  Run("recall 1,depois");
  EXPECT_EQ(R(4), "clicou");
  EXPECT_EQ(R(3), "");  // the click cancelled it
  EXPECT_FALSE(runner->Busy());
}

TEST_F(Runner, NestedRunEndsTheInterruptedOne) {
  WriteScript("outro", "reg= 2,aninhado");
  // The request fires 5 ms into the pause of 50; outro runs and the interrupted run never reaches
  // its last line.
  services.clock.CallLater(5, [&] { runner->RunRequest("outro", -1); });
  Run("pausa 50\nreg= 1,depois");
  EXPECT_EQ(R(2), "aninhado");
  EXPECT_EQ(R(1), "");
}

TEST_F(Runner, AFloodOfNestedRequestsWaitsItsTurn) {
  WriteScript("n", "inc 1\npausa 1");
  int scheduled = 0;
  // Each call schedules the next at 0 ms until 100 requests are made, so each one arrives while
  // the previous run sits in its pause.
  std::function<void()> next = [&] {
    if (++scheduled < 100) services.clock.CallLater(0, next);
    runner->RunRequest("n", -1);
  };
  services.clock.CallLater(0, next);
  // Pumps and sleeps until all 100 are scheduled and the runner is idle, capped at 20000 rounds so
  // a stuck runner fails the test instead of hanging it.
  for (int i = 0; i < 20000 && (scheduled < 100 || runner->Busy()); ++i) {
    testing::GuiPump().Pump();
    services.clock.Sleep(1);
  }
  EXPECT_EQ(R(1), "100");
}

TEST_F(Runner, ResumeContinuesWithoutReset) {
  Run("reg= 1,a\n:meio\nreg= 2,b");
  main_window->game.registers.SetValue(1, "");
  main_window->game.registers.SetValue(2, "");
  main_window->screen.controls.caption->SetText("legenda");
  runner->RunRequest("t", 2);
  EXPECT_EQ(R(1), "");
  EXPECT_EQ(R(2), "b");
  EXPECT_EQ(main_window->screen.controls.caption->Text(), "legenda");
}

TEST_F(Runner, ConfigurationCommands) {
  // The tilde in the stored value becomes a space and the caret a comma; index 500 and a missing
  // index, shown as -1, are traced as out of range.
  Run("setdefs 26,2\ndefini= 60,a~b^c\ndefini= 500,x\ndefini= ,y");
  EXPECT_EQ(main_window->config.Line(26), "2");
  EXPECT_EQ(main_window->config.Line(60), "a b,c");
  EXPECT_TRUE(TraceHas("defini= 500 <- fora da faixa válida"));
  EXPECT_TRUE(TraceHas("defini= -1 <- fora da faixa válida"));
}

// Photos land in the game folder, wherever the player was started from.
TEST_F(Runner, PhotoOfTheScene) {
  main_window->game.registers.SetValue(5, "quadro");
  main_window->game.registers.SetValue(6, "pronto.jpg.x");
  // Without an argument the photo is foto.jpg; otherwise the register's value names it.
  Run("getfoto\ngetfoto 5,buf\ngetfoto 6");
  EXPECT_TRUE(std::filesystem::exists(dir / "foto.jpg"));
  EXPECT_TRUE(std::filesystem::exists(dir / "quadro.jpg"));
  EXPECT_TRUE(std::filesystem::exists(dir / "pronto.jpg.jpg"));  // the extension is replaced
}

// A name that leaves the game's folders is refused before anything is read,
// written or deleted there.
TEST_F(Runner, FileNamesLeavingTheGameFoldersAreRefused) {
  testing::TempDir outside;
  testing::WriteBytes(outside / "alvo.bmp", "keep");
  testing::WriteBytes(outside / "x.rgs", "segredo\r\n");
  testing::WriteBmp(dir / "sala.bmp", 2, 2, std::vector<uint32_t>(4, 0x00FF00));
  // A relative prefix that the cases below expect to resolve into outside; register 6 holds the
  // absolute path instead.
  const std::string up =
      "../" + std::filesystem::path(outside.path()).parent_path().filename().string() + "/";
  main_window->game.registers.SetValue(5, up + "foto");
  main_window->game.registers.SetValue(6, outside / "foto");
  // Where written is empty, nothing would be created; the checks after the loop cover those cases.
  const struct {
    std::string line, written;  // the refused line, and what it would have made
  } cases[] = {
      {"getfoto 5", outside / "foto.jpg"},
      {"getfoto 6", outside / "foto.jpg"},
      {"addmap= 0,0,sala.bmp," + up + "novo.bmp", outside / "novo.bmp"},
      {"addmap= 0,0,sala.bmp,..\\..\\novo.bmp", dir / "../../novo.bmp"},
      {"loadmap= sala.bmp," + up + "alvo.bmp\naddmap= 0,0,sala.bmp", ""},
      {"saveregs " + up + "novo", outside / "novo.rgs"},
      {"saveregs " + (outside / "y"), outside / "y.rgs"},
      {"loadregs " + up + "x,1,0,1", ""},
      {"reset mapa," + up + "alvo.bmp", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    // Only trace lines added by this run are searched for the refusal.
    const auto before = Trace().size();
    Run(c.line);
    const auto trace = Trace();
    EXPECT_TRUE(std::any_of(trace.begin() + before, trace.end(), [](const std::string& l) {
      return l.find(" <- refused") != std::string::npos;
    }));
    if (!c.written.empty()) {
      EXPECT_FALSE(std::filesystem::exists(c.written));
    }
  }
  EXPECT_EQ(testing::ReadBytes(outside / "alvo.bmp"), "keep");  // neither loaded nor deleted
  EXPECT_EQ(testing::ReadBytes(outside / "x.rgs"), "segredo\r\n");
  EXPECT_NE(R(1), "segredo");
  // The refused reset leaves the map's save file at its default.
  EXPECT_EQ(main_window->screen.map.save_file, "mapa.bmp");
}

// A script is read once while its file stays the same, and every request
// sees the file as it is now, however soon after a change.
TEST_F(Runner, ScriptsAreKeptUntilTheirFileChanges) {
  WriteScript("k", "reg= 1,a\n:x");
  // The first version is backdated an hour; the rewrite below keeps the same size, so only content
  // and time tell the versions apart.
  std::filesystem::last_write_time(
      dir / "k.scp", std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  runner->RunRequest("k", -1);
  // The copy keeps the first parse alive, so a fresh parse cannot reuse its address and pass the
  // check by chance.
  const ScriptLines first = main_window->script.lines;  // keeps its lines alive
  runner->RunRequest("k", -1);
  // The same address means the second request reused the cached parse.
  EXPECT_EQ(&main_window->script.lines.Parsed(0), &first.Parsed(0));
  WriteScript("k", "reg= 1,b\n:y");  // the same size at once
  runner->RunRequest("k", -1);
  EXPECT_EQ(R(1), "b");
  EXPECT_EQ(main_window->script.lines.FindLabel("y"), 1);
}

}  // namespace
}  // namespace velora
