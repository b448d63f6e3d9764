/*
 * Runs small scripts and judges the register commands by what they leave behind: register values,
 * trace lines, the errors list and files in the test directory. A refused argument only writes a
 * trace message, and the run goes on with the next line. A missing list entry raises an error that
 * ends the run. The random test replays its draws from a reseeded source, and the file tests write
 * their inputs with CRLF line ends before running.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "platform/random.h"
#include "support/script_fixture.h"

namespace velora {
namespace {

using RegisterCommands = testing::ScriptTest;

// Each script ends with the listed registers holding the listed values.
TEST_F(RegisterCommands, Table) {
  // Worked cases: 65536 times 65536 is 2^32, which wraps to 0. reg/ gives -7/2 as -3, while reg:
  // gives 7/2 as 3.5 and 1/3 to fifteen places. An empty or non-numeric operand leaves reg+, reg*
  // and reg/ as they were. reg= stores only the second argument, spaces kept. swap with a third
  // argument moves more than one register: register 4 ends with register 2's b.
  const struct {
    const char* script;
    int reg;
    const char* value;
  } cases[] = {
      {"reg= 1,abc", 1, "abc"},
      {"reg= 1,a b ,c", 1, "a b "},
      {"reg= 1,abc\nreg= 2,#1", 2, "abc"},
      {"reg= 1,5\nreg+ 1,3", 1, "8"},
      {"reg= 1,5\nreg+ 1,xyz", 1, "5"},
      {"reg= 1,5\nreg- 1,7", 1, "-2"},
      {"reg= 1,7\nreg* 1,", 1, "7"},
      {"reg= 1,7\nreg* 1,3", 1, "21"},
      {"reg= 1,65536\nreg* 1,65536", 1, "0"},  // wraps at 32 bits
      {"reg= 1,-7\nreg/ 1,2", 1, "-3"},
      {"reg= 1,7\nreg/ 1,abc", 1, "7"},
      {"reg= 1,7\nreg: 1,2", 1, "3.5"},
      {"reg= 1,8\nreg: 1,2", 1, "4"},
      {"reg= 1,1\nreg: 1,3", 1, "0.333333333333333"},
      {"reg= 1,abc\ninc 1", 1, "1"},
      {"reg= 1,2147483647\ninc 1", 1, "-2147483648"},
      {"reg= 1,0\ndec 1", 1, "-1"},
      {"reg= 1,0\nreg? 1,0", 1, "0"},
      {"reg= 1,0\nreg? 1,-5", 1, "0"},
      {"reg= 4,x\nreg= 5,y\ncopy 5,4,3", 7, "x"},
      {"reg= 4,x\nreg= 5,y\ncopy 5,4,0", 5, "y"},
      {"reg= 1,a\nreg= 2,b\nswap 1,2", 1, "b"},
      {"reg= 1,a\nreg= 2,b\nreg= 3,c\nreg= 4,d\nswap 1,3,2", 4, "b"},
      {"reg= 1,  x  \ntrim 1", 1, "x"},
      {"regtxt= 3,'Hello\nbig\nworld'\nreg= 4,after", 3, "Hello big world"},
      {"regtxt= 3,'Hello\nbig\nworld'\nreg= 4,after", 4, "after"},
      {"reg= 3,ab\nregtxt+ 3,'c'", 3, "abc"},
      {"reg= 5,cinco\nregtxt= 3,'a\n#5\nb'", 3, "a cinco b"},
      {"getvar 1,Script", 1, "t"},
      {"reg= 1,keep\ngetvar 1,Objeto", 1, "keep"},
      {"reg= 1,keep\ngetvar 1,Nada", 1, "keep"},
      {"getvar 1,Modelo", 1, "1"},
      {"reg= 1,5\nifreg= 1,5,a\nreg= 2,no\n:a\nreg= 3,yes", 2, ""},
      {"reg= 1,5\nifreg= 1,5,a\nreg= 2,no\n:a\nreg= 3,yes", 3, "yes"},
      {"reg= 1,5\nifreg# 1,5,a\nreg= 2,no\n:a", 2, "no"},
      {"reg= 1,10\nifreg> 1,9,a\nreg= 2,no\n:a", 2, ""},
      {"reg= 1,abc\nifreg< 1,1,a\nreg= 2,no\n:a", 2, ""},  // letters count as 0
      {"ifmodo= 1,a\nreg= 2,no\n:a", 2, ""},
      {"ifmodo= 0,a\nreg= 2,no\n:a", 2, "no"},
      {"reg= 1,x\nif= 1,x,reg=,2,ok", 2, "ok"},
      {"reg= 1,x\nif# 1,x,reg=,2,ok", 2, ""},
      {"reg= 1,12\nif> 1,9,reg=,2,ok", 2, "ok"},
      {"reg= 1,5\nif~ 1,1,10,reg=,2,hit", 2, ""},  // "5" sorts above "10"
      {"reg= 1,2\nif~ 1,1,3,reg=,2,hit", 2, "hit"},
      {"ifmod1 reg=,2,um", 2, "um"},
      {"ifmod0 reg=,2,zero", 2, ""},
      {"ifma= reg=,2,ma", 2, ""},
      {"putlng en\ngetlng 2", 2, "en"},
      {"putlng en\nputlng xx\ngetlng 2", 2, "en"},
      {"putlng en\nifen= 2,'Hi\nthere'", 2, "Hi there"},
      {"putlng en\nifen+ 2,'x'", 2, "x"},
      {"putlng pt\nifen= 2,'Hi\nreg= 3,ran'", 3, "ran'"},  // continuation lines run
      {"putlng pt\nifpt= 2,'#5\nx'", 2, "#5 x"},           // "#" stays text here
      {"clearnomeregs\ndefreg 3,chave\nreg= $chave,ok", 3, "ok"},
      {"clearnomeregs\ndefreg 3,chave\nreg= 3,v\nreg= 1,$chave", 1, "v"},
      {"clearnomeregs\nreg= 1,$nada", 1, "nada"},
      {"clearnomeregs\nreg= $nada,zero", 0, "zero"},  // an unknown index is register 0
      {"reg= 1,x\nreset regs", 1, ""},
  };
  for (const auto& c : cases) {
    // Every case starts from cleared registers and an empty errors list. errors[0] is streamed
    // only when the check fails, and then the list is not empty.
    game.registers.Reset(20);
    errors.clear();
    Run(c.script);
    EXPECT_EQ(R(c.reg), c.value) << c.script;
    EXPECT_TRUE(errors.empty()) << c.script << ": " << errors[0];
  }
}

// "reg?" adds a draw from 0 to M inclusive: every value comes up, none
// beyond, and the same seed gives the same draws.
TEST_F(RegisterCommands, RandomDrawsCoverTheirRange) {
  std::string script;
  // Each of twenty registers is set to 10 and then gets one draw up to 6, so every value must fall
  // in 10 through 16.
  for (int r = 1; r <= 20; ++r)
    script += "reg= " + std::to_string(r) + ",10\nreg? " + std::to_string(r) + ",6\n";
  const auto draw = [&] {
    std::vector<std::string> values;
    // Ten runs give 200 draws, among which all seven values 10 to 16 must appear for the set check
    // to pass.
    for (int run = 0; run < 10; ++run) {
      Run(script);
      for (int r = 1; r <= 20; ++r) values.push_back(R(r));
    }
    return values;
  };
  const std::vector<std::string> first = draw();
  EXPECT_EQ(std::set<std::string>(first.begin(), first.end()),
            (std::set<std::string>{"10", "11", "12", "13", "14", "15", "16"}));
  // Reseeding the host's source with 1 and drawing again must repeat the same 200 values in the
  // same order.
  host.random = RandomSource(1);
  EXPECT_EQ(draw(), first);
}

TEST_F(RegisterCommands, RangeTestAndMessages) {
  // All six lines run. The five refusals only write to the trace, each naming its line and, for
  // copy, the argument out of range. Only the negative index adds an error.
  Run("reg= 21,x\ncopy 30,1\ncopy 1,30\ngetvar 1,Objeto\nputlng xx\nreg= -1,x");
  EXPECT_TRUE(TraceHas("   0: reg= 21 <--- registrador fora de faixa"));
  EXPECT_TRUE(TraceHas("   1: copy 30,1 <--- registrador 1 fora de faixa"));
  EXPECT_TRUE(TraceHas("   2: copy 1,30 <--- registrador 2 fora de faixa"));
  EXPECT_TRUE(TraceHas("getvar 1, <--- variável desconhecida"));
  EXPECT_TRUE(TraceHas("putlng xx <- este idioma não é reconhecido"));
  // A negative index passes the range test and then has no entry: the run ends.
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("List index out of bounds (-1)"), std::string::npos);
}

TEST_F(RegisterCommands, NamesAreSavedAtOnce) {
  // defreg without a name stores reg followed by the index, and afterwards the names file holds 21
  // lines, for registers 0 through 20.
  Run("clearnomeregs\ndefreg 2\ndefreg 4,porta");
  const auto names = testing::ConfigLines(dir / "Teste.nrg");
  ASSERT_EQ(names.size(), 21u);
  EXPECT_EQ(names[2], "reg2");
  EXPECT_EQ(names[4], "porta");
  // Without a names list, naming has no entry to write: the run ends.
  game.registers.SetNames({});
  Run("defreg 1,x");
  EXPECT_EQ(errors.size(), 1u);
}

TEST_F(RegisterCommands, SaveAndLoad) {
  // A name without an extension gets .rgs, so copia becomes copia.rgs with register 1 on its
  // second line; a.rgs.bak is written under that exact name.
  Run("reg= 1,um\nsaveregs copia\nsaveregs a.rgs.bak");
  EXPECT_EQ(testing::ConfigLines(dir / "copia.rgs")[1], "um");
  EXPECT_TRUE(std::filesystem::exists(dir / "a.rgs.bak"));

  testing::WriteBytes(dir / "dados.rgs", "a\r\nb\r\nc\r\nd\r\n");
  Run("loadregs dados,10,0,3");
  EXPECT_EQ(R(10), "a");
  EXPECT_EQ(R(12), "c");
  EXPECT_EQ(R(13), "");
  EXPECT_EQ(engine.import_lines.size(), 4u);

  const struct {
    const char* line;
    const char* message;
  } refusals[] = {
      {"loadregs nada,1,0,1", "<--- arquivo não existe"},
      {"loadregs dados,,0,1", "<--- não definiu registrador inicial"},
      {"loadregs dados,x,0,1", "<--- registrador inicial não numérico"},
      {"loadregs dados,21,0,1", "<--- registrador fora da faixa"},
      {"loadregs dados,1,x,1", "<--- índice inicial não numérico"},
      {"loadregs dados,1,4,1", "<--- índice maior que total de linhas"},
      {"loadregs dados,1,0,x", "<--- quantidade não numérica"},
      {"loadregs dados,1,0,5", "<--- quantidade maior que total de linhas"},
  };
  // Each refusal leaves its trace message but no error, which the check after the loop confirms.
  for (const auto& r : refusals) {
    Run(r.line);
    EXPECT_TRUE(TraceHas(r.message)) << r.line;
  }
  EXPECT_TRUE(errors.empty());
  Run("loadregs dados,1,2,3");  // past the imported lines: copies two, then fails
  EXPECT_EQ(R(2), "d");
  EXPECT_EQ(errors.size(), 1u);

  testing::WriteBytes(dir / "Teste.rgs", "x\r\ny\r\n");
  // With no arguments, the game's own Teste.rgs replaces the whole list, so two file lines leave
  // two registers.
  Run("loadregs");
  EXPECT_EQ(game.registers.Values().size(), 2u);
}

}  // namespace
}  // namespace velora
