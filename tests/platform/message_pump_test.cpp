// The null message pump of the tests without windows: it has no events, but
// runs what is posted to it as the toolkit's loop would.
#include "platform/message_pump.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace velora {
namespace {

TEST(NullMessagePump, PostedCallbacksRunAtThePumpAfterInTheirOrder) {
  NullMessagePump pump;
  std::string ran;
  pump.Post([&] {
    ran += "a";
    pump.Post([&] { ran += "c"; });  // waits for the next pump
  });
  pump.Post([&] { ran += "b"; });
  EXPECT_EQ(ran, "");
  pump.Pump();
  EXPECT_EQ(ran, "ab");
  pump.WaitForMessages();
  EXPECT_EQ(ran, "abc");
  pump.Pump();
  EXPECT_EQ(ran, "abc");
}

// Pumping until a condition holds ends once it holds, or once nothing is
// left that could make it hold.
TEST(NullMessagePump, PumpingUntilEndsWhenDoneOrWhenNothingIsPosted) {
  NullMessagePump pump;
  int runs = 0;
  std::function<void()> again = [&] {
    if (++runs < 5) pump.Post(again);
  };
  pump.Post(again);
  EXPECT_TRUE(pump.PumpUntil([&] { return runs == 2; }, 0));
  EXPECT_EQ(runs, 2);
  EXPECT_FALSE(pump.PumpUntil([] { return false; }, 0));
  EXPECT_EQ(runs, 5);
}

}  // namespace
}  // namespace velora
