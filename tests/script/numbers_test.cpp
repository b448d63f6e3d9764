/*
 * Checks two integer readers: ReadInt gives an optional 32-bit value from decimal or hexadecimal
 * text, and nothing for text it cannot read whole. StrToInt gives the number or throws
 * PlatformError quoting the text.
 */
#include "script/numbers.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace velora {
namespace {

// Hex is read as a 32-bit pattern, so $FFFFFFFF is -1, while decimal must fit: 2147483648 is one
// past INT32_MAX and is refused. Leading spaces and zeros are skipped but a trailing space is not,
// and a sign may not come before a hex prefix.
TEST(ReadInt, Cases) {
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"42", 42},
      {"  -7", -7},
      {"+5", 5},
      {"0", 0},
      {"$1F", 31},
      {"x10", 16},
      {"X10", 16},
      {"0x10", 16},
      {"  0XfF", 255},
      {"$FFFFFFFF", -1},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"$100000000", std::nullopt},
      {"", std::nullopt},
      {" ", std::nullopt},
      {"12 ", std::nullopt},
      {"1a", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"0x", std::nullopt},
      {"- 1", std::nullopt},
      {"-$10", std::nullopt},
      // Around the nine-digit shortcut and the ten-digit bound.
      {"999999999", 999999999},
      {"1000000000", 1000000000},
      {"00000000000012", 12},
      {"-00000000002147483648", INT32_MIN},
      {"4294967295", std::nullopt},
      {"99999999999", std::nullopt},
      {"0000000000a", std::nullopt},
      {"00", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadInt(c.text), c.value) << '"' << c.text << '"';
}

TEST(StrToInt, ThrowsTheConversionError) {
  EXPECT_EQ(StrToInt("12"), 12);
  const struct {
    std::string text, message;
  } cases[] = {
      {"abc", "'abc' is not a valid integer value"},
      // Control bytes are shown, not swallowed: a NUL would end the message.
      {"1" + std::string(1, '\0') + "2\t\x7F\xE9",
       "'1\\x002\\x09\\x7f\xE9' is not a valid integer value"},
  };
  // Escapes use two lowercase hex digits: here NUL, tab and 0x7F are escaped while 0xE9 stays a
  // raw byte.
  for (const auto& c : cases) {
    try {
      StrToInt(c.text);
      ADD_FAILURE() << c.message;
    } catch (const PlatformError& e) {
      EXPECT_STREQ(e.what(), c.message.c_str());
    }
  }
}

}  // namespace
}  // namespace velora
