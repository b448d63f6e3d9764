// The idle driver fed by the event loop: it ticks when the loop would block,
// not while a run is in progress, and not from pumps that do not wait.
#include <gtest/gtest.h>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/idle_driver.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

TEST(LoopIdleDriver, TicksWhenTheLoopWouldBlockAndNotDuringARun) {
  ManualClock clock{testing::GuiPump()};
  const auto idle = MakeLoopIdleDriver(clock);
  bool running = false;
  idle->SetBusy([&] { return running; });
  int ticks = 0;
  const auto timer = idle->Add(0, false, [&] { ++ticks; });
  idle->TurnOn(timer);
  testing::GuiPump().Pump();  // a pump that does not wait is no idle moment
  EXPECT_EQ(ticks, 0);
  // The driver keeps the loop waking while a timer is driven, so these return.
  testing::GuiPump().WaitForMessages();
  testing::GuiPump().WaitForMessages();
  EXPECT_GE(ticks, 1);
  running = true;
  const int before = ticks;
  clock.CallLater(0, [] {});  // something to wake the loop, since nothing else will
  testing::GuiPump().WaitForMessages();
  EXPECT_EQ(ticks, before);
  running = false;
  idle->TurnOff(timer);
  clock.CallLater(0, [] {});
  testing::GuiPump().WaitForMessages();
  EXPECT_EQ(ticks, before);
}

TEST(NullIdleDriver, TheLoopDoesNotFeedIt) {
  ManualClock clock{testing::GuiPump()};
  NullIdleDriver idle(clock);
  int ticks = 0;
  idle.TurnOn(idle.Add(0, false, [&] { ++ticks; }));
  clock.CallLater(0, [] {});
  testing::GuiPump().WaitForMessages();
  EXPECT_EQ(ticks, 0);
  idle.Pass(true);
  EXPECT_EQ(ticks, 1);
}

}  // namespace
}  // namespace velora
