// The interpreter on its own: a table and a script state of the test's own,
// no main window, as the arcade's second interpreter will run.
#include "script/interpreter.h"

#include <gtest/gtest.h>

#include "script/flow_commands.h"
#include "script/trace.h"
#include "support/no_host.h"

namespace velora {
namespace {

using testing::NoHost;

// What the test's own commands saw, one entry a command run.
std::vector<std::vector<std::string>> g_seen;

void Record(Interpreter& line) {
  std::vector<std::string> args;
  for (int i = 1; i <= 9 && !line.args[i].empty(); ++i) args.push_back(line.args[i]);
  g_seen.push_back(args);
}

void Jump(Interpreter& line) {
  line.Jump(line.args[1]);
}

class OwnInterpreter : public ::testing::Test {
 protected:
  OwnInterpreter() {
    g_seen.clear();
    game.registers.SetCount(10);
    game.registers.SetValue(3, "tres");
    table.Add({"split"}, Record);
    table.Add({"whole"}, Record, ArgumentMode::WholeText);
    table.Add({"salta"}, Jump);
  }
  // Runs every line as the runner does: one step, then the next line.
  void RunScript(Interpreter& engine, ScriptState& script, std::vector<std::string> lines) {
    script.lines.Replace(std::move(lines));
    for (script.line_index = 0; script.line_index < script.LineCount(); ++script.line_index)
      engine.RunLine();
  }

  GameState game;
  NoHost host;
  TraceSink trace;
  CommandTable table;
};

TEST_F(OwnInterpreter, RowsTakeTheirArgumentsAsTheirModeSays) {
  ScriptState script;
  Interpreter engine(script, game, host, table, trace);
  const struct {
    const char* line;
    std::vector<std::string> args;
  } kCases[] = {
      {"split a, b ,c", {"a", " b ", "c"}},
      {"whole a, b ,c", {"a, b ,c"}},
      {"split #3,x", {"tres", "x"}},
      {"whole #3", {"tres"}},  // the whole text names a register
      {"split 1,2,3,4,5,6,7,8,9,10", {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {"whole 1,2,3,4,5,6,7,8,9,10", {"1,2,3,4,5,6,7,8,9,10"}},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    g_seen.clear();
    RunScript(engine, script, {c.line});
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0], c.args);
  }
}

TEST_F(OwnInterpreter, TwoInstancesKeepTheirOwnPlaceAndShareTheRegisters) {
  ScriptState first_script, second_script;
  CommandTable other_table;  // knows only "whole"
  other_table.Add({"whole"}, Record, ArgumentMode::WholeText);
  Interpreter first(first_script, game, host, table, trace);
  Interpreter second(second_script, game, host, other_table, trace);

  first_script.lines.Replace({"salta fim", "split nao", ":fim", "split sim"});
  second_script.lines.Replace({"split a,b", "whole #3"});
  second_script.line_index = 1;
  first.RunLine();
  EXPECT_EQ(first_script.line_index, 2);  // on the label; the runner's step passes it
  EXPECT_EQ(second_script.line_index, 1);

  g_seen.clear();
  second_script.line_index = 0;
  second.RunLine();  // "split" is no row of the second table
  EXPECT_TRUE(g_seen.empty());
  game.registers.SetValue(3, "mudou");
  second_script.line_index = 1;
  second.RunLine();
  ASSERT_EQ(g_seen.size(), 1u);
  EXPECT_EQ(g_seen[0], std::vector<std::string>{"mudou"});
}

// Lines kept beside the script, as a floating window keeps its own, jump to
// the labels of the script run at the time, whichever it is by then.
TEST_F(OwnInterpreter, QuickJumpsFindTheLabelsOfTheScriptRunNow) {
  CommandTable flow;
  RegisterFlowCommands(flow);
  ScriptState script;
  Interpreter engine(script, game, host, flow, trace);
  ASSERT_FALSE(engine.tracing);  // so the interpreter jumps by itself
  ScriptLines window;
  window.Replace({"goto alvo"});
  const struct {
    std::vector<std::string> script;
    int landing;
  } kCases[] = {
      {{"x", ":alvo"}, 1},
      {{"x", "x", "x", ":alvo"}, 3},
      {{"x"}, 0},  // no such label: the index stays
      {{"x", ":alvo"}, 1},
  };
  for (const auto& c : kCases) {
    script.lines.Replace(c.script);
    script.line_index = 0;
    engine.RunLineOf(window);
    EXPECT_EQ(script.line_index, c.landing) << c.script.size();
  }
}

}  // namespace
}  // namespace velora
