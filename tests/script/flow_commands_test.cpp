// The flow commands: jumps, the subroutine, switching scripts, questions
// and waits, and how scripts are read.
#include <gtest/gtest.h>

#include "support/script_fixture.h"

namespace velora {
namespace {

using FlowCommands = testing::ScriptTest;

TEST_F(FlowCommands, Table) {
  WriteScript("sub", "reg= 5,first\nreg= 6,second\nreturn");
  WriteScript("outro", "reg= 5,first\nreg= 6,second");
  const struct {
    const char* script;
    int reg;
    const char* value;
  } cases[] = {
      {"goto fim\nreg= 1,no\n:fim\nreg= 2,yes", 1, ""},
      {"goto fim\nreg= 1,no\n:fim\nreg= 2,yes", 2, "yes"},
      {"goto fim,outro\nreg= 1,no\n:fim", 1, ""},            // the first argument counts
      {"goto nada\nreg= 1,on", 1, "on"},                     // a missing label: next line
      {"goto fim\nreg= 1,no\n: fim\nreg= 2,yes", 2, "yes"},  // ": fim" is another label
      {"GOTO fim\nreg= 1,on\n:fim", 1, "on"},                // upper case is no command
      {"gosub :s\nreg= 2,after\nfim\n:s\nreg= 1,in\nreturn", 1, "in"},
      {"gosub :s\nreg= 2,after\nfim\n:s\nreg= 1,in\nreturn", 2, "after"},
      {"gosub :s\nfim\n:s\ngosub :s\nreg= 3,once\nreturn", 3, "once"},
      {"gosub sub\nreg= 2,back", 5, "first"},  // a subroutine script runs from its first line
      {"gosub sub\nreg= 2,back", 2, "back"},
      {"script outro\nreg= 1,never", 5, ""},  // a switched-to script starts at its second line
      {"script outro\nreg= 1,never", 6, "second"},
      {"script outro\nreg= 1,never", 1, ""},
      {"script nada\nreg= 1,on", 1, "on"},
      {"reg= 5,abre?\nproc abre,#5,l\nreg= 1,no\n:l\nifperg m\nreg= 2,no\n:m\nreg= 3,yes", 1, ""},
      {"reg= 5,abre?\nproc abre,#5,l\nreg= 1,no\n:l\nifperg m\nreg= 2,no\n:m\nreg= 3,yes", 2, ""},
      {"reg= 5,fecha\nproc abre,#5,l\nreg= 1,no\n:l", 1, "no"},
      {"reg= 5,abre\nproc abre,#5,l\n:l\nifperg m\nreg= 2,no\n:m", 2, "no"},
      {"fim\nreg= 1,x", 1, ""},
      {"reg= 1,a\n'Bom dia'\nreg= 2,b", 2, "b"},
      {"'Bom\ndia' isto n\xE3o\nreg= 2,b", 2, "b"},
      {"pausa 0\npausa -3\npausa x\nreg= 1,ok", 1, "ok"},
      {"retscp volta\ngetvar 1,RetScp", 1, "volta"},
      {"'#12'\nreg= 1,ok", 1, "ok"},
  };
  for (const auto& c : cases) {
    game.registers.Reset(20);
    errors.clear();
    Run(c.script);
    EXPECT_EQ(R(c.reg), c.value) << c.script;
    EXPECT_TRUE(errors.empty()) << c.script;
  }
}

TEST_F(FlowCommands, ScriptsSavedAsUtf8ReadAsWindows1252) {
  testing::WriteBytes(dir / "t.scp", "reg= 1,a\xC3\xA7\xC3\xA3o\r\nreg= 2,\xC2\xA7\r\n");  // UTF-8
  loop.RunRequest("t", -1);
  EXPECT_EQ(R(1), "a\xE7\xE3o");
  EXPECT_EQ(R(2), "\xA7");
  testing::WriteBytes(dir / "t.scp", "reg= 1,a\xE7\xE3o\r\n");  // Windows-1252 stays as it is
  loop.RunRequest("t", -1);
  EXPECT_EQ(R(1), "a\xE7\xE3o");
}

TEST_F(FlowCommands, SubroutineRefusals) {
  Run("return\ngosub\ngosub nada\ngosub :a\n:a\ngosub :a\nscript");
  EXPECT_TRUE(TraceHas("return  <--- não há gosub em execução!"));
  EXPECT_TRUE(TraceHas("gosub  <--- não informou o script/label"));
  EXPECT_TRUE(TraceHas("gosub nada <--- não existe este script"));
  EXPECT_TRUE(TraceHas("gosub  <--- já existe gosub em execução (t)"));
  EXPECT_TRUE(TraceHas("script  <--- não informou o nome do script"));
}

}  // namespace
}  // namespace velora
