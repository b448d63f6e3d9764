// Every command with arguments no author would write: the run may end in
// the error report, but nothing may crash, hang or corrupt memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/engine_fixture.h"

namespace velora {
namespace {

using testing::EngineTest;
using HostileScripts = EngineTest;

TEST_F(HostileScripts, EveryCommandSurvivesOddArguments) {
  // Commands that wait for the player or start programs are left out.
  const std::set<std::string> waiting = {
      "stop",     "break", "encerrar", "terminate", "executar", "execute", "executar#",
      "execute#", "pausa", "pausa=",   "pause",     "pause=",   "delay",   "recall"};
  const std::vector<std::string> argument_lists = {"",
                                                   "#",
                                                   "#999",
                                                   "$",
                                                   "$nada",
                                                   "-1",
                                                   "2147483647",
                                                   "-2147483648",
                                                   "x,y,z",
                                                   ",,,,,,,,,,,,",
                                                   "0,0,0,0,0,0,0,0,0",
                                                   "-5,-5,-5,-5,-5,-5,-5,-5,-5",
                                                   "99999,99999,99999,99999,99999,99999",
                                                   "'",
                                                   "@a|b",
                                                   "a.bmp,b.png,c.gif,d.jpg",
                                                   std::string(3000, 'x'),
                                                   "\xA7~^,\xA7~^",
                                                   "lnk,tel,fnc,pan,md3,vsr,jog,loc,@pos",
                                                   "abre.bmp,0,0,99999,99999,porta,abre.bmp",
                                                   "abre.bmp,-99999,-99999,99999,99999,1,2,3",
                                                   "lnk,abre.bmp,0,0,99999,99999,r,1"};
  auto words = table.Keywords();
  std::sort(words.begin(), words.end());
  for (const std::string& word : words) {
    if (waiting.count(word)) continue;
    for (DisplayMode mode : {DisplayMode::kScene, DisplayMode::kTextPage}) {
      for (const std::string& args : argument_lists) {
        // One line a run, so that a line ending its run in the error report
        // does not keep the next ones from being tried.
        // A command may have set a colour that is none.
        main_window->screen.settings.text_style.Reload(main_window->config);
        main_window->screen.SetDisplayMode(mode);
        main_window->screen.pages.text.typing_delay = 0;
        Run(word + " " + args);
        ASSERT_FALSE(main_window->script.running) << word << " " << args;
      }
      main_window->game.registers.Reset(20);  // a command may have shrunk or renamed them
      main_window->game.registers.SetNames(std::vector<std::string>(21));
    }
  }
  // The player still runs scripts as it should.
  main_window->screen.SetDisplayMode(DisplayMode::kScene);
  Run("reg= 1,40\nreg+ 1,2");
  EXPECT_EQ(R(1), "42");
}

TEST_F(HostileScripts, GarbageFilesAndLines) {
  testing::WriteBytes(dir / "lixo.scp", std::string("\0\xFF\r\r\n\n|\n|'\n'\n:\n\xA7\xA7\n", 16) +
                                            std::string(5000, '#') + "\n");
  runner->RunRequest("lixo", -1);
  testing::WriteBytes(dir / "embaralhado.scx", "12a\r\n1234\r\n");
  main_window->config.Set(91, "x");
  runner->RunRequest("embaralhado", -1);
  EXPECT_FALSE(errors.empty());  // a bad scrambled file is reported
  EXPECT_FALSE(main_window->script.running);
}

}  // namespace
}  // namespace velora
