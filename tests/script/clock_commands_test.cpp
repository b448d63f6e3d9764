// The clock marks: what "sethoje" and "setagora" note, the span "diftime"
// and "diftime#" store, and the texts "showdate" and "showtime" store.
#include <gtest/gtest.h>

#include "script/date_time.h"
#include "support/script_fixture.h"

namespace velora {
namespace {

using ClockCommands = testing::ScriptTest;

// The two marks are 23.5 hours apart, so diftime gives 0 days and 23:30:00.
constexpr char kMarks[] = "sethoje 01/01/2024 10:00:00\nsetagora 02/01/2024 09:30:00\n";
// These are the same marks with today and now exchanged. The table expects the same 23:30:00 from
// them, so the span is stored without a sign.
constexpr char kSwapped[] = "sethoje 02/01/2024 09:30:00\nsetagora 01/01/2024 10:00:00\n";

// With one register n, diftime puts the time in n+1. In "diftime# 10,,x", the empty argument and
// the x count as the registers that follow, 11 and 12, and the missing fourth is 13. From
// 01/01/2024 00:00 to 03/03/2024 12:00:01 is 31 + 29 + 2 = 62 days and 12:00:01. A time-only mark
// falls on 30/12/1899. The words "ontem" and "Agora" match nothing and store an empty text. In the
// last case, $t names register 3 and #3 reads its 7, so the hours land in register 7.
TEST_F(ClockCommands, Table) {
  const struct {
    std::string script;
    int reg;
    const char* value;
  } cases[] = {
      {std::string(kMarks) + "diftime 5,6", 5, "0"},
      {std::string(kMarks) + "diftime 5,6", 6, "23:30:00"},
      {std::string(kSwapped) + "diftime 5,6", 6, "23:30:00"},
      {std::string(kMarks) + "diftime# 5,6,7,8", 6, "23"},
      {std::string(kMarks) + "diftime# 5,6,7,8", 7, "30"},
      {std::string(kMarks) + "diftime# 5,6,7,8", 8, "0"},
      {std::string(kMarks) + "diftime 10", 11, "23:30:00"},
      {std::string(kMarks) + "diftime# 10,,x", 13, "0"},
      {std::string(kMarks) + "diftime# 10,,x", 12, "30"},
      {std::string(kMarks) + "diftime", 1, "23:30:00"},
      {"sethoje 01/01/2024\nsetagora 03/03/2024 12:00:01\ndiftime 1,2", 1, "62"},
      {"sethoje 01/01/2024\nsetagora 03/03/2024 12:00:01\ndiftime 1,2", 2, "12:00:01"},
      {"sethoje 03/02/2024 07:05:09\nshowdate 1,hoje", 1, "03/02/2024"},
      {"sethoje 03/02/2024 07:05:09\nshowtime 1,today", 1, "07:05:09"},
      {"setnow 5/6/24 8:09\nshowdate 1,now", 1, "05/06/2024"},
      {"setnow 5/6/24 8:09\nshowtime 1,agora", 1, "08:09:00"},
      {"settoday 10:20\nshowdate 1,hoje", 1, "30/12/1899"},
      {"reg= 1,x\nshowdate 1,ontem", 1, ""},
      {"reg= 1,x\nshowtime 1,Agora", 1, ""},
      // What cannot be read is the present: the clock's 02/03/2024 11:12:13.
      {"sethoje 31/04/2024 10:00\nshowdate 1,hoje", 1, "02/03/2024"},
      {"sethoje lixo\nshowtime 1,hoje", 1, "11:12:13"},
      {"setagora\nshowtime 1,agora", 1, "11:12:13"},
      {"reg= 3,7\nsethoje 1/1/2024\nsetagora 1/1/2024 0:0:7\ndiftime# $t,#3", 7, "0"},
  };
  // Every case starts from 20 empty registers with register 3 named "t". The clock is also set to
  // a known present, which is what unreadable marks fall back to.
  for (const auto& c : cases) {
    game.registers.Reset(20);
    std::vector<std::string> names(21);
    names[3] = "t";
    game.registers.SetNames(names);
    host.clock.SetLocalTime(*ReadDateTime("02/03/2024 11:12:13"));
    errors.clear();
    Run(c.script);
    EXPECT_EQ(R(c.reg), c.value) << c.script;
    EXPECT_TRUE(errors.empty()) << c.script;
  }
}

// setagora notes the clock once, when it runs. Advancing 65 s leaves showtime on the old mark
// until setagora runs again, and then 11:12:13 + 65 s gives 11:13:18.
TEST_F(ClockCommands, ShowTimeShowsTheMarkNotTheClock) {
  host.clock.SetLocalTime(*ReadDateTime("02/03/2024 11:12:13"));
  Run("setagora");
  host.clock.Advance(65'000);
  Run("showtime 1,agora");
  EXPECT_EQ(R(1), "11:12:13");
  Run("setagora\nshowtime 1,agora");
  EXPECT_EQ(R(1), "11:13:18");
}

// Register 900 lies beyond the 20 set up. Each command must raise exactly one error and stop the
// run, so the following "reg= 5" never stores anything.
TEST_F(ClockCommands, ARegisterOutOfRangeEndsTheRun) {
  for (const char* command : {"diftime 900", "diftime 1,900", "diftime# 1,2,3,900",
                              "showdate 900,hoje", "showtime 900,x"}) {
    game.registers.Reset(20);
    errors.clear();
    Run(std::string(command) + "\nreg= 5,after");
    EXPECT_EQ(errors.size(), 1u) << command;
    EXPECT_EQ(R(5), "") << command;
  }
}

// Each of these commands must appear in the trace, and none of its lines may carry a "<-" note
// after it.
TEST_F(ClockCommands, TheyNoteNothingButTheirWord) {
  Run("sethoje 1/1/2024\nshowdate 1,hoje\ndiftime 2");
  for (const char* word : {"sethoje", "showdate", "diftime"}) {
    bool found = false;
    for (const std::string& l : Trace())
      if (l.find(word) != std::string::npos) {
        found = true;
        EXPECT_EQ(l.find("<-"), std::string::npos) << l;
      }
    EXPECT_TRUE(found) << word;
  }
}

}  // namespace
}  // namespace velora
