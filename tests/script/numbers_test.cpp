#include "script/numbers.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace velora {
namespace {

TEST(ReadInt, Cases) {
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"42", 42},          {"  -7", -7},          {"+5", 5},
      {"0", 0},            {"$1F", 31},           {"x10", 16},
      {"X10", 16},         {"0x10", 16},          {"  0XfF", 255},
      {"$FFFFFFFF", -1},   {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},               {"$100000000", std::nullopt},
      {"", std::nullopt},  {" ", std::nullopt},   {"12 ", std::nullopt},
      {"1a", std::nullopt}, {"-", std::nullopt},  {"$", std::nullopt},
      {"0x", std::nullopt}, {"- 1", std::nullopt}, {"-$10", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(StrToInt, ThrowsTheConversionError) {
  EXPECT_EQ(StrToInt("12"), 12);
  try {
    StrToInt("abc");
    FAIL();
  } catch (const PlatformError& e) {
    EXPECT_STREQ(e.what(), "'abc' is not a valid integer value");
  }
}

}  // namespace
}  // namespace velora
