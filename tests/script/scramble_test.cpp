/*
 * Checks DecodeScrambled, which turns lines of three-digit decimal groups into bytes. It subtracts
 * a key digit per group, and the key position carries on from one line to the next and wraps after
 * 100 positions. Results below zero wrap modulo 256, and each decoded line gains a trailing space.
 * A malformed line raises PlatformError naming the file and the line. EncodeScrambled is checked
 * as its inverse.
 */
#include "script/scramble.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace velora {
namespace {

// The file name is passed only so that it shows up in error messages.
std::vector<std::string> Decode(const std::vector<std::string>& lines) {
  return DecodeScrambled(lines, "start.scx");
}

TEST(Scramble, KeyPositionRunsOnAcrossLines) {
  // Key digits 1 to 3 are 3, 9, 3.
  const auto lines = Decode({"065066", "067"});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string({char(65 - 3), char(66 - 9), ' '}));
  EXPECT_EQ(lines[1], std::string({char(67 - 3), ' '}));
}

TEST(Scramble, EmptyLineDecodesToOneSpace) {
  // The empty line uses no key position, so "100" on the next line still takes position 1: 100 - 3
  // = 97.
  EXPECT_EQ(Decode({"", "100"}), (std::vector<std::string>{" ", std::string({char(97), ' '})}));
}

TEST(Scramble, KeyWrapsAfterOneHundredGroups) {
  std::string line;
  for (int i = 0; i < 101; ++i) line += "100";
  const auto decoded = Decode({line});
  EXPECT_EQ(decoded[0][0], decoded[0][100]);  // both use key position 1
  EXPECT_EQ(static_cast<unsigned char>(decoded[0][100]), 100 - 3);
}

TEST(Scramble, BelowZeroWrapsModulo256) {
  // Position 9 of the key holds 5: 000 - 5 gives 251.
  const auto decoded = Decode({"000000000000000000000000000"});
  EXPECT_EQ(static_cast<unsigned char>(decoded[0][8]), 251);
}

TEST(Scramble, MalformedLinesNameTheFileAndTheLine) {
  const struct {
    std::vector<std::string> lines;
    std::string message;
  } cases[] = {
      {{"065", "0650"}, "start.scx, line 2: the line is not made of three-digit groups"},
      {{"06a"}, "start.scx, line 1: '06a' is not a valid integer value"},
      {{"065", "", std::string("06\0", 3)},
       "start.scx, line 3: '06\\x00' is not a valid integer value"},
  };
  for (const auto& c : cases) {
    try {
      Decode(c.lines);
      // This is reached only if Decode did not throw.
      ADD_FAILURE() << c.message;
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.what(), c.message);
    }
  }
}

TEST(Scramble, EncodeIsTheReverse) {
  const std::vector<std::string> script = {"msg= Ol\xE1!", "", ":fim", "goto fim"};
  const auto decoded = Decode(EncodeScrambled(script));
  ASSERT_EQ(decoded.size(), script.size());
  // Decoding appends a space to every line, so each line is compared against the original plus "
  // ". This includes the empty line and the byte \xE1.
  for (size_t i = 0; i < script.size(); ++i) EXPECT_EQ(decoded[i], script[i] + " ");
}

}  // namespace
}  // namespace velora
