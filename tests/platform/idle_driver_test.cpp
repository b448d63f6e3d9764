// The firing rules of the idle-time timers, passes made by hand on a manual clock.
#include "platform/idle_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/clock.h"

namespace velora {
namespace {

class IdleRules : public ::testing::Test {
 protected:
  IdleDriver::TimerId Add(char name, int interval, bool only_while_active = false) {
    return idle.Add(interval, only_while_active, [this, name] { ticks += name; });
  }
  NullMessagePump pump;
  ManualClock clock{pump};
  NullIdleDriver idle{clock};
  std::string ticks;
};

TEST_F(IdleRules, TicksOncePerPassWhenTheIntervalHasPassed) {
  const auto rain = Add('r', 100);
  idle.Pass(true);
  EXPECT_EQ(ticks, "");  // off
  idle.TurnOn(rain);
  idle.Pass(true);
  clock.Advance(99);
  idle.Pass(true);
  EXPECT_EQ(ticks, "");
  clock.Advance(1);
  idle.Pass(true);
  idle.Pass(true);
  EXPECT_EQ(ticks, "r");
  clock.Advance(250);  // late: one tick, not two
  idle.Pass(true);
  idle.Pass(true);
  EXPECT_EQ(ticks, "rr");
}

TEST_F(IdleRules, NoIntervalTicksAtEveryPass) {
  for (const int interval : {0, -5}) {
    ticks.clear();
    const auto timer = Add('t', interval);
    idle.TurnOn(timer);
    idle.Pass(true);
    idle.Pass(true);
    EXPECT_EQ(ticks, "tt") << interval;
    idle.TurnOff(timer);
  }
}

TEST_F(IdleRules, OnlyTheTimerTurnedOnLastIsDriven) {
  const auto rain = Add('r', 0), viewer = Add('v', 0);
  idle.TurnOn(rain);
  idle.TurnOn(viewer);
  idle.Pass(true);
  EXPECT_EQ(ticks, "v");
  EXPECT_TRUE(idle.IsOn(rain));  // still on, but not driven
  EXPECT_FALSE(idle.IsDriven(rain));
  idle.TurnOn(rain);  // already on: changes nothing
  idle.Pass(true);
  EXPECT_EQ(ticks, "vv");
  idle.TurnOff(viewer);  // leaves none driven, the rain's included
  idle.Pass(true);
  EXPECT_EQ(ticks, "vv");
  idle.TurnOff(rain);
  idle.TurnOn(rain);
  idle.Pass(true);
  EXPECT_EQ(ticks, "vvr");
  idle.TurnOff(viewer);  // off already: the rain stays driven
  idle.Pass(true);
  EXPECT_EQ(ticks, "vvrr");
}

TEST_F(IdleRules, NeverDuringARunNorWhileInactiveWhenAsked) {
  bool running = true;
  idle.SetBusy([&] { return running; });
  const auto looping = Add('m', 0, true);
  idle.TurnOn(looping);
  idle.Pass(true);
  EXPECT_EQ(ticks, "");
  running = false;
  idle.Pass(false);
  EXPECT_EQ(ticks, "");
  idle.Pass(true);
  EXPECT_EQ(ticks, "m");
  const auto rain = Add('r', 0);
  idle.TurnOn(rain);
  idle.Pass(false);  // the rain does not wait for the program to be active
  EXPECT_EQ(ticks, "mr");
}

TEST_F(IdleRules, ATickIsNotReenteredByThePassesItMakes) {
  int depth = 0, deepest = 0;
  const auto timer = idle.Add(0, false, [&] {
    deepest = std::max(deepest, ++depth);
    idle.Pass(true);
    --depth;
  });
  idle.TurnOn(timer);
  idle.Pass(true);
  EXPECT_EQ(deepest, 1);
}

}  // namespace
}  // namespace velora
