// Lines the interpreter runs by itself when nobody reads the trace: which
// lines qualify, and that they end exactly as their handlers would.
#include <gtest/gtest.h>

#include "script/flow_commands.h"
#include "script/parsed_line.h"
#include "script/register_commands.h"
#include "support/script_fixture.h"

namespace velora {
namespace {

TEST(QuickLine, WorkedOutFromArgumentsWrittenPlainly) {
  const struct {
    QuickForm row;
    std::vector<std::string> args;
    QuickForm form;
    int32_t reg;
    int64_t amount;
    const char* text;
    int32_t number;
    const char* label;
  } kCases[] = {
      {QuickForm::kIncrement, {"1"}, QuickForm::kAdd, 1, 1, "", 0, ""},
      {QuickForm::kDecrement, {" 7"}, QuickForm::kAdd, 7, -1, "", 0, ""},
      {QuickForm::kAdd, {"3", "xyz"}, QuickForm::kAdd, 3, 0, "xyz", 0, ""},
      {QuickForm::kSubtract,
       {"3", "-2147483648"},
       QuickForm::kAdd,
       3,
       2147483648,
       "-2147483648",
       INT32_MIN,
       ""},
      {QuickForm::kAssign, {"x", "0x10"}, QuickForm::kAssign, 0, 0, "0x10", 16, ""},
      {QuickForm::kAssign, {"2"}, QuickForm::kAssign, 2, 0, "", 0, ""},
      {QuickForm::kJumpIfLess,
       {"1", "1000", "volta", "x"},
       QuickForm::kJumpIfLess,
       1,
       0,
       "1000",
       1000,
       "volta"},
      {QuickForm::kJumpIfEqual, {"1", "007"}, QuickForm::kJumpIfEqual, 1, 0, "007", 7, ""},
      {QuickForm::kJump, {"fim", "outro"}, QuickForm::kJump, 0, 0, "outro", 0, "fim"},
      {QuickForm::kJump, {}, QuickForm::kJump, 0, 0, "", 0, ""},
      // References to registers leave the line to its handler...
      {QuickForm::kAssign, {"1", "#5"}, QuickForm::kNone, 0, 0, "", 0, ""},
      {QuickForm::kAssign, {"#1", "5"}, QuickForm::kNone, 0, 0, "", 0, ""},
      {QuickForm::kAssign, {"1", "$nome"}, QuickForm::kNone, 0, 0, "", 0, ""},
      {QuickForm::kJumpIfLess, {"1", "5", "$alvo"}, QuickForm::kNone, 0, 0, "", 0, ""},
      {QuickForm::kJump, {"$alvo"}, QuickForm::kNone, 0, 0, "", 0, ""},
      // ... even in an argument the command does not use: it is still read.
      {QuickForm::kIncrement, {"1", "#300"}, QuickForm::kNone, 0, 0, "", 0, ""},
      {QuickForm::kNone, {"1"}, QuickForm::kNone, 0, 0, "", 0, ""},
  };
  for (const auto& c : kCases) {
    const QuickLine quick = PrepareQuickLine(c.row, c.args);
    SCOPED_TRACE(::testing::PrintToString(c.args));
    EXPECT_EQ(quick.form, c.form);
    if (quick.form == QuickForm::kNone) continue;
    EXPECT_FALSE(quick.reg_by_name);
    EXPECT_EQ(quick.reg, c.reg);
    EXPECT_EQ(quick.amount, c.amount);
    EXPECT_EQ(quick.text, c.text);
    EXPECT_EQ(quick.number, c.number);
    EXPECT_EQ(quick.label, c.label);
  }
  // A register named in argument 1 is looked up as it runs.
  const QuickLine named = PrepareQuickLine(QuickForm::kAdd, {"$ chave ", "2"});
  EXPECT_EQ(named.form, QuickForm::kAdd);
  EXPECT_TRUE(named.reg_by_name);
  EXPECT_EQ(named.reg_name, "chave");
}

TEST(QuickLine, RowsOfTheRegisterAndFlowCommandsHaveTheirForms) {
  CommandTable table;
  RegisterRegisterCommands(table);
  RegisterFlowCommands(table);
  const struct {
    const char* word;
    QuickForm form;
  } kCases[] = {
      {"reg+", QuickForm::kAdd},
      {"reg-", QuickForm::kSubtract},
      {"inc", QuickForm::kIncrement},
      {"dec", QuickForm::kDecrement},
      {"reg=", QuickForm::kAssign},
      {"ifreg=", QuickForm::kJumpIfEqual},
      {"ifreg#", QuickForm::kJumpIfDiffer},
      {"ifreg>", QuickForm::kJumpIfGreater},
      {"ifreg<", QuickForm::kJumpIfLess},
      {"goto", QuickForm::kJump},
      {"reg*", QuickForm::kNone},
      {"if=", QuickForm::kNone},
      {"gosub", QuickForm::kNone},
  };
  for (const auto& c : kCases) EXPECT_EQ(table.Find(c.word)->quick, c.form) << c.word;
  // Another table with the same handler under other words has the same form.
  CommandTable other;
  other.Add({"add"}, table.Find("reg+")->handler);
  EXPECT_EQ(other.Find("add")->quick, QuickForm::kAdd);
}

// A game whose interpreter's trace is read, so every line runs its handler,
// or one whose is not, so the interpreter runs the quick lines itself.
class Game : public testing::ScriptTest {
 public:
  explicit Game(bool tracing) : ScriptTest(tracing) {}
  void TestBody() override {}
  using ScriptTest::errors;
  using ScriptTest::game;
  using ScriptTest::Run;
  using ScriptTest::WriteScript;
};

TEST(QuickLine, EndsAsItsHandlerDoes) {
  const char* const kScripts[] = {
      // Values that read as numbers in other forms, or as none.
      "reg= 1, 7\ninc 1\nreg= 2,007\nreg+ 2,1\nreg= 3,-0\ndec 3\nreg= 4,2147483648\ninc 4\n"
      "reg= 5,0x10\nreg- 5,-2147483648\nreg= 6,$10\ninc 6\nreg= 7,abc\nreg+ 7,3\n"
      "reg= 8,12 ,x\ninc 8\nreg= 9,2147483647\nreg+ 9,1\nreg= 10,$1F\nreg- 10,1",
      // Text comparisons see "007" and "7" apart; order reads them as numbers.
      "reg= 1,007\nifreg= 1,7,a\nreg= 2,differ\n:a\nifreg# 1,007,b\nreg= 3,same\n:b\n"
      "ifreg> 1,6,c\nreg= 4,no\n:c\nifreg< 1,8,d\nreg= 5,no\n:d",
      "reg= 1,abc\nifreg< 1,1,a\nreg= 2,no\n:a\nifreg> 1,-1,b\nreg= 3,no\n:b",
      "reg= 1,0\n:volta\ninc 1\nifreg< 1,50,volta\nreg= 2,#1",
      "goto nada\nreg= 1,on\ngoto fim\nreg= 2,no\n:fim",
      "ifreg= 1,,\nreg= 1,skipped\n:\nreg= 2,after",  // an empty label finds ":"
      // Out of range does nothing; a negative index has no entry and ends the run.
      "reg= 21,x\ninc 21\nifreg= 21,,a\nreg= 1,on\n:a\ninc -1\nreg= 2,never",
      "reg= -1,x",
      "ifreg< -1,1,a",
      // A name that moves to another register between two runs of one line.
      "clearnomeregs\ndefreg 3,chave\n:volta\ninc $chave\ndefreg 3,x\ndefreg 5,chave\n"
      "inc 9\nifreg< 9,2,volta\nreg+ $nada,4\nreg= $ 12 ,doze",
      // Quick lines around lines run by their handlers.
      "reg= 1,5\nreg* 1,3\ninc 1\ngosub :s\nreg= 3,back\nfim\n:s\nreg= 2,in\nreturn",
      "script outro\nreg= 1,never",
  };
  for (const char* script : kScripts) {
    SCOPED_TRACE(script);
    Game traced(true), quiet(false);
    for (Game* game : {&traced, &quiet}) {
      game->WriteScript("outro", "reg= 4,skipped\n:a\ninc 4\nifreg< 4,3,a\ngoto b\n:b\nreg= 5,out");
      game->Run(script);
    }
    EXPECT_EQ(quiet.game.registers.Values(), traced.game.registers.Values());
    EXPECT_EQ(quiet.errors, traced.errors);
  }
}

}  // namespace
}  // namespace velora
