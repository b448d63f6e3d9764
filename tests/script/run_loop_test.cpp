// The run loop with hooks of the test's own and no window, as the arcade's
// interpreter will run it.
#include "script/run_loop.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>

#include "platform/clock.h"
#include "platform/message_pump.h"
#include "script/flow_commands.h"
#include "script/interpreter.h"
#include "script/register_commands.h"
#include "script/trace.h"
#include "support/no_host.h"

namespace velora {
namespace {

// Scripts by name; each run's steps in the order the loop took them.
class OwnLoop : public ::testing::Test, public RunHooks {
 protected:
  // Each command is a lambda that reaches this fixture only through g_test, so g_test is set
  // before any command is added. The lambdas read their arguments from line.args. For example,
  // "recall 3,b" gives args[1] "3" and args[2] "b".
  OwnLoop() {
    g_test = this;
    game.registers.SetCount(10);
    table.Add({"note"}, [](Interpreter& line) { g_test->steps.push_back("note " + line.args[1]); });
    table.Add({"ask"}, [](Interpreter& line) { g_test->loop.RunRequest(line.args[1], -1); });
    table.Add({"fail"}, [](Interpreter&) { throw std::runtime_error("falhou"); });
    table.Add({"say"}, [](Interpreter& line) { TextOf(line).ShowParagraph(line.args[1]); });
    table.Add({"quit"}, [](Interpreter&) { g_test->host.pump.RequestQuit(0); });
    table.Add({"fim"}, [](Interpreter& line) { line.script.end_after_run = true; });
    table.Add({"recall"}, [](Interpreter& line) {
      // The interpreter is left holding a pending delayed run. The loop starts recall_script only
      // after the current run has ended, and the wait spends recall_ticks on the clock.
      line.recall_ticks = std::stoi(line.args[1]);
      line.recall_script = line.args[2];
    });
    // Asks for itself again until it has run `deeper_runs` times.
    table.Add({"deeper"}, [](Interpreter&) {
      // Every run asks for "deep" again from inside itself, so without a nesting bound 41 runs
      // would be open at once.
      if (++g_test->deeper_runs < 41) g_test->loop.RunRequest("deep", -1);
    });
  }

  // RunStarting is recorded for every request, including a resume. A start_line of -1 means a
  // fresh start; a resume is followed by no StartScript.
  void RunStarting(std::string& request, int& start_line) override {
    steps.push_back("starting " + request + " " + std::to_string(start_line));
  }
  // StartScript loads the named script from the map and counts the runs open now. It records the
  // greatest depth in deepest. An unknown name gets an empty script, because operator[] inserts
  // one.
  void StartScript(std::string& request) override {
    steps.push_back("start " + request);
    script.name = request;
    script.lines.Replace(scripts[request]);
    deepest = std::max(deepest, ++open_runs);
  }
  // The loop skips EndOfRun after a fault or a quit, so open_runs returns to zero only when every
  // run ended normally.
  void EndOfRun() override {
    --open_runs;
    steps.push_back("end");
  }
  void EndProgram() override { steps.push_back("end program"); }
  void Report(const std::string& text) override { steps.push_back("error " + text); }

  // Only one fixture exists at a time, so one static pointer is enough for the commands to find
  // it.
  static inline OwnLoop* g_test = nullptr;
  std::map<std::string, std::vector<std::string>> scripts;
  std::vector<std::string> steps;
  int open_runs = 0, deepest = 0, deeper_runs = 0;
  GameState game;
  testing::NoHost host;
  TraceSink trace;
  CommandTable table;
  ScriptState script;
  // Members are built in declaration order. The interpreter and the loop come last, after every
  // object they take.
  Interpreter interpreter{script, game, host, table, trace};
  RunLoop loop{interpreter, host.clock, *this};
};

TEST_F(OwnLoop, ARequestRunsBetweenItsHooksAndAResumeSkipsTheStart) {
  scripts["a"] = {"note 1", "note 2"};
  loop.RunRequest("a", -1);
  loop.RunRequest("a", 1);
  EXPECT_EQ(steps, (std::vector<std::string>{"starting a -1", "start a", "note 1", "note 2", "end",
                                             "starting a 1", "note 2", "end"}));
  EXPECT_FALSE(loop.Busy());
  EXPECT_FALSE(script.running);
}

TEST_F(OwnLoop, HowARunEnds) {
  const struct {
    const char* what;
    std::vector<std::string> lines;
    std::vector<std::string> steps;
  } kCases[] = {
      {"a fault reports and skips the end of run and the delayed run",
       {"recall 1,b", "fail", "note no"},
       {"starting a -1", "start a", "error falhou"}},
      {"a part the game lacks ends the run, named",
       {"say oi", "note no"},
       {"starting a -1", "start a", "error \"say\" needs text shown, and this script has none"}},
      {"the program's end comes after the run",
       {"fim", "note still"},
       {"starting a -1", "start a", "note still", "end", "end program"}},
      {"the program's end comes after a fault too",
       {"fim", "fail"},
       {"starting a -1", "start a", "error falhou", "end program"}},
      {"a quit stops at the next line with no end of run",
       {"quit", "note no"},
       {"starting a -1", "start a"}},
  };
  // All cases share one fixture and one loop. The quit case must stay last, because after it no
  // request runs.
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.what);
    steps.clear();
    scripts["a"] = c.lines;
    loop.RunRequest("a", -1);
    EXPECT_EQ(steps, c.steps);
    EXPECT_FALSE(script.running);
  }
  steps.clear();
  loop.RunRequest("a", -1);  // after the quit nothing runs
  EXPECT_TRUE(steps.empty());
}

// The delayed run "b" begins only after "a" has reached its end of run, and its wait is spent on
// host.clock.
TEST_F(OwnLoop, ADelayedRunComesDueOnTheClock) {
  scripts["a"] = {"recall 3,b"};
  scripts["b"] = {"note b"};
  const uint64_t before = host.clock.Now();
  loop.RunRequest("a", -1);
  EXPECT_EQ(steps, (std::vector<std::string>{"starting a -1", "start a", "end", "starting b -1",
                                             "start b", "note b", "end"}));
  EXPECT_EQ(host.clock.Now() - before, 1500u);  // three half seconds
}

// After 41 chained requests the deepest nesting equals kMaxNesting, not 41. So requests beyond the
// bound waited and then ran. open_runs is back at zero, which shows that each started run ended.
TEST_F(OwnLoop, RequestsBeyondTheNestingBoundWaitAndRunInTurn) {
  scripts["deep"] = {"deeper"};
  loop.RunRequest("deep", -1);
  EXPECT_EQ(deeper_runs, 41);
  EXPECT_EQ(deepest, RunLoop::kMaxNesting);
  EXPECT_EQ(open_runs, 0);
  EXPECT_FALSE(loop.Busy());
}

// An end signal sets the quit from outside while a script runs; here it
// comes as the pump is asked for the `asks`-th time.
class SignalledPump final : public MessagePump {
 public:
  explicit SignalledPump(int asks) : asks_(asks) {}
  void Pump() override {}
  void WaitForMessages() override {}
  bool PumpUntil(const std::function<bool()>& done, int) override { return done(); }
  void Post(std::function<void()>) override {}
  // QuitRequested is const but counts every call through the mutable asked_. It answers true from
  // the asks-th call onward.
  bool QuitRequested() const override { return ++asked_ >= asks_; }
  void RequestQuit(int) override {}

 private:
  const int asks_;
  mutable int asked_ = 0;
};

// The script loops forever with no wait, so the only way out is the pump's quit check on its
// 1000th ask. The loop uses its own ManualClock over that pump instead of host.clock. A register
// above zero shows that the loop ran.
TEST_F(OwnLoop, AnEndSignalStopsALoopThatNeverWaits) {
  RegisterRegisterCommands(table);
  RegisterFlowCommands(table);
  SignalledPump pump(1000);
  ManualClock clock(pump);
  RunLoop signalled(interpreter, clock, *this);
  scripts["a"] = {":volta", "inc 1", "goto volta"};
  signalled.RunRequest("a", -1);
  EXPECT_GT(game.registers.Number(1), 0);
  EXPECT_EQ(steps, (std::vector<std::string>{"starting a -1", "start a"}));  // no end of run
}

}  // namespace
}  // namespace velora
