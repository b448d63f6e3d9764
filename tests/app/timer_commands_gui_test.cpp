// The runtime timer and the trigger, on the manual clock: time passes only
// as scripts wait or as a test moves it.
#include <gtest/gtest.h>

#include "platform/application.h"
#include "support/engine_fixture.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

using testing::EngineTest;

class TimerCommands : public EngineTest {
 protected:
  TimerCommands() { WriteScript("tick", "inc 1"); }
  // Time passes with nothing running; due ticks run.
  void Idle(int milliseconds) {
    services.clock.Advance(milliseconds);
    testing::GuiPump().Pump();
  }
};

TEST_F(TimerCommands, TheRuntimeScriptInterruptsAWaitingRunWhichGoesOn) {
  Run("runtime 5,tick\npausa 1200\nreg= 2,fim");
  EXPECT_EQ(R(1), "2");  // at 5 and 10 seconds of the 12-second pause
  EXPECT_EQ(R(2), "fim");
  EXPECT_EQ(main_window->script.name, "t");
  EXPECT_TRUE(errors.empty());
  Idle(3000);  // 15 seconds
  EXPECT_EQ(R(1), "3");
  Run("runtime off");
  Idle(20'000);
  EXPECT_EQ(R(1), "3");
}

TEST_F(TimerCommands, RuntimeTable) {
  const struct {
    const char* script;
    int idle_ms;
    const char* ticks;
  } cases[] = {
      {"runtime 2,tick", 6000, "3"},
      {"runtime 2,tick\nruntime", 6000, ""},
      {"runtime 2,tick\nruntime 1,nada", 6000, "3"},  // a missing script changes nothing
      {"runtime x,tick", 3000, "3"},                  // no number: one second
      {"runtime 0,tick", 60'000, ""},
      {"runtime -4,tick", 60'000, ""},
      {"runtime 9999999,tick", 60'000, ""},  // beyond what the timer counts: its longest
      {"runtime 3", 6000, ""},               // "ak7mg1t" is not there
  };
  for (const auto& c : cases) {
    main_window->game.registers.Reset(20);
    Run(c.script);
    for (int t = 0; t < c.idle_ms; t += 1000) Idle(1000);
    EXPECT_EQ(R(1), c.ticks) << c.script;
    Run("runtime off");
  }
}

TEST_F(TimerCommands, ARuntimeScriptLongerThanItsIntervalDoesNotPileUp) {
  WriteScript("lento", "inc 1\npausa 1000");
  Run("runtime 1,lento");
  Idle(1000);
  EXPECT_EQ(R(1), "1");  // the ticks during its 10 seconds were let go
  Idle(1000);
  EXPECT_EQ(R(1), "2");
  EXPECT_TRUE(errors.empty());
}

TEST_F(TimerCommands, TheDefaultScriptAndAGameStartStoppingTheTimer) {
  WriteScript("ak7mg1t", "inc 1");
  Run("runtime 1");
  Idle(1000);
  EXPECT_EQ(R(1), "1");
  main_window->StartGame();
  EXPECT_FALSE(main_window->RuntimeTimerOn());
}

TEST_F(TimerCommands, TriggerTable) {
  WriteScript("armadilha", "reg= 3,disparou");
  WriteScript("a", "inc 1");
  const struct {
    const char* arm;
    int requests;
    const char* counted;  // register 1: requests that ran as asked
    const char* fired;
    int left;
  } cases[] = {
      {"trigger 3,armadilha", 3, "2", "disparou", 0},
      {"gatilho= 3,armadilha", 2, "2", "", 1},
      {"trigger 0,armadilha", 3, "3", "", 0},
      {"trigger x,armadilha", 3, "3", "", 0},
      {"trigger 3,nada", 3, "3", "", 0},
      {"trigger 3,armadilha\ntrigger", 3, "3", "", 0},
      {"trigger 1,armadilha", 1, "", "disparou", 0},
  };
  for (const auto& c : cases) {
    main_window->game.registers.Reset(20);
    Run(c.arm);
    for (int i = 0; i < c.requests; ++i) runner->RunRequest("a", -1);
    EXPECT_EQ(R(1), c.counted) << c.arm;
    EXPECT_EQ(R(3), c.fired) << c.arm;
    EXPECT_EQ(main_window->trigger_count, c.left) << c.arm;
    Run("trigger");
  }
}

TEST_F(TimerCommands, GetTriggerStoresTheCount) {
  WriteScript("armadilha", "");
  Run("trigger 5,armadilha\ngettrig 4\ngetrig $n");
  EXPECT_EQ(R(4), "5");
  EXPECT_EQ(R(0), "5");
  Run("trigger 0,armadilha\ngettrig 4");
  EXPECT_EQ(R(4), "0");
}

}  // namespace
}  // namespace velora
