// Date and time texts as games write them, and the forms a script may type.
#include "script/date_time.h"

#include <gtest/gtest.h>

namespace velora {
namespace {

// Only day/month/year with an optional h:m or h:m:s, or a time alone, is read. Two-digit years
// land in the 2000s for 24 and in the 1900s for 99. Spaces around the parts are allowed.
// Impossible calendar days are refused, such as 29/02 in a non-leap year or 31/04. So are hour 24,
// minute 60, an hour without minutes, more than four year digits and a fourth date part.
TEST(DateTime, ReadsTheShortFormsAndNothingElse) {
  const struct {
    const char* text;
    const char* date;  // null: not read
    const char* time;
  } cases[] = {
      {"08/12/2024 07:05:09", "08/12/2024", "07:05:09"},
      {" 8/12/2024  7:05 ", "08/12/2024", "07:05:00"},
      {"29/02/2024", "29/02/2024", "00:00:00"},
      {"1/1/24", "01/01/2024", "00:00:00"},
      {"1/1/99", "01/01/1999", "00:00:00"},
      {"1/1/0001", "01/01/0001", "00:00:00"},
      {"10:20", "30/12/1899", "10:20:00"},
      {"23:59:59", "30/12/1899", "23:59:59"},
      {"29/02/2023", nullptr, nullptr},
      {"31/04/2024", nullptr, nullptr},
      {"0/1/2024", nullptr, nullptr},
      {"1/13/2024", nullptr, nullptr},
      {"1/1", nullptr, nullptr},
      {"1/1/2024/5", nullptr, nullptr},
      {"1/1/99999", nullptr, nullptr},
      {"1/1/2024 24:00", nullptr, nullptr},
      {"1/1/2024 10", nullptr, nullptr},
      {"10:60", nullptr, nullptr},
      {"1/1/2024 x", nullptr, nullptr},
      {"-1/1/2024", nullptr, nullptr},
      {"amanhã", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  // ASSERT rather than EXPECT, so a moment that was wrongly not read is never dereferenced.
  for (const auto& c : cases) {
    const auto moment = ReadDateTime(c.text);
    ASSERT_EQ(moment.has_value(), c.date != nullptr) << c.text;
    if (!moment) continue;
    EXPECT_EQ(DateText(*moment), c.date) << c.text;
    EXPECT_EQ(TimeText(*moment), c.time) << c.text;
  }
}

// Day 0 is 1 Jan 1970, so 30/12/1899 is 25569 days earlier. 2024 is a leap year, so 28 Feb to 1
// Mar is 2 days. One unit before the epoch falls on the previous day at 23:59:59, so negative
// moments round down rather than toward zero.
TEST(DateTime, DaysCountFromTheCommonEpochBothWays) {
  EXPECT_EQ(DaysFromCivil(1970, 1, 1), 0);
  EXPECT_EQ(DaysFromCivil(2024, 3, 1) - DaysFromCivil(2024, 2, 28), 2);
  EXPECT_EQ(DaysFromCivil(1899, 12, 30), -25'569);
  EXPECT_EQ(DateText(-1), "31/12/1969");
  EXPECT_EQ(TimeText(-1), "23:59:59");
}

}  // namespace
}  // namespace velora
