// The clocks: the manual one moves only when told and hands callbacks to the
// message loop as they come due; the system one keeps real time.
#include <gtest/gtest.h>

#include <string>

#include "platform/application.h"
#include "platform/clock.h"
#include "platform/system_clock.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

TEST(ManualClock, CallbacksRunAtTheFirstPumpOnceDueInTheirOrder) {
  ManualClock clock{testing::GuiPump()};
  std::string ran;
  clock.CallLater(30, [&] { ran += "c"; });
  clock.CallLater(10, [&] { ran += "a"; });
  clock.CallLater(10, [&] { ran += "b"; });
  clock.Advance(9);
  testing::GuiPump().Pump();
  EXPECT_EQ(ran, "");
  clock.Sleep(1);
  EXPECT_EQ(ran, "");  // handed over, not run: only a pump runs them
  testing::GuiPump().Pump();
  EXPECT_EQ(ran, "ab");
  EXPECT_EQ(clock.Now(), 10u);
  clock.Advance(100);
  testing::GuiPump().Pump();
  EXPECT_EQ(ran, "abc");
  EXPECT_EQ(clock.Now(), 110u);
}

TEST(ManualClock, WaitingForEventsJumpsToTheNextCallback) {
  ManualClock clock{testing::GuiPump()};
  bool ran = false;
  clock.CallLater(250, [&] { ran = true; });
  clock.WaitForEvents();
  EXPECT_TRUE(ran);
  EXPECT_EQ(clock.Now(), 250u);
  clock.CallLater(0, [&] { ran = false; });  // due at once
  testing::GuiPump().Pump();
  EXPECT_FALSE(ran);
}

TEST(SystemClock, SleepsAndCallsBackInRealTime) {
  SystemClock clock{testing::GuiPump()};
  const uint64_t start = clock.Now();
  clock.Sleep(20);
  EXPECT_GE(clock.Now() - start, 20u);
  bool ran = false;
  clock.CallLater(1, [&] { ran = true; });
  while (!ran) clock.WaitForEvents();
  EXPECT_GE(clock.Now() - start, 21u);
}

}  // namespace
}  // namespace velora
