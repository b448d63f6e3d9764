#include "platform/event_player.h"

#include <gtest/gtest.h>

namespace velora {
namespace {

using Kind = InputEvent::Kind;

TEST(InputEvents, EveryKindParses) {
  std::string error;
  const auto events = ParseInputEvents(
      "# comment\n\ndblclick 10 20\nclick 1 2 right\npress 3 4\nrelease 3 4 middle\r\n"
      "move 5 6\nkey Return\ntype ola mundo\nwait 50\nidle\nshot a.png\nquit\n",
      &error);
  ASSERT_TRUE(events) << error;
  ASSERT_EQ(events->size(), 11u);
  EXPECT_EQ((*events)[0].kind, Kind::DoubleClick);
  EXPECT_EQ((*events)[0].y, 20);
  EXPECT_EQ((*events)[1].button, 3);
  EXPECT_EQ((*events)[3].button, 2);
  EXPECT_EQ((*events)[6].text, "ola mundo");
  EXPECT_EQ((*events)[7].number, 50);
  EXPECT_EQ((*events)[9].text, "a.png");
  EXPECT_EQ((*events)[10].kind, Kind::Quit);
  EXPECT_EQ((*events)[10].line, 13);
}

TEST(InputEvents, BadLinesNameTheirNumber) {
  for (const char* bad : {"click 1", "click 1 2 sideways", "jump 1 2", "wait -1", "key", "idle now",
                          "key NoSuchKeyName"}) {
    std::string error;
    EXPECT_FALSE(ParseInputEvents(std::string("idle\n") + bad + "\n", &error)) << bad;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace velora
