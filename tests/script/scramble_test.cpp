#include "script/scramble.h"

#include <gtest/gtest.h>

#include "platform/error.h"

namespace velora {
namespace {

TEST(Scramble, KeyPositionRunsOnAcrossLines) {
  // Key digits 1 to 3 are 3, 9, 3.
  const auto lines = DecodeScrambled({"065066", "067"});
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string({char(65 - 3), char(66 - 9), ' '}));
  EXPECT_EQ(lines[1], std::string({char(67 - 3), ' '}));
}

TEST(Scramble, EmptyLineDecodesToOneSpace) {
  EXPECT_EQ(DecodeScrambled({"", "100"}), (std::vector<std::string>{" ", std::string({char(97), ' '})}));
}

TEST(Scramble, KeyWrapsAfterOneHundredGroups) {
  std::string line;
  for (int i = 0; i < 101; ++i) line += "100";
  const auto decoded = DecodeScrambled({line});
  EXPECT_EQ(decoded[0][0], decoded[0][100]);  // both use key position 1
  EXPECT_EQ(static_cast<unsigned char>(decoded[0][100]), 100 - 3);
}

TEST(Scramble, BelowZeroWrapsModulo256) {
  // Position 9 of the key holds 5: 000 - 5 gives 251.
  const auto decoded = DecodeScrambled({"000000000000000000000000000"});
  EXPECT_EQ(static_cast<unsigned char>(decoded[0][8]), 251);
}

TEST(Scramble, MalformedLinesFail) {
  EXPECT_THROW(DecodeScrambled({"0650"}), PlatformError);
  EXPECT_THROW(DecodeScrambled({"06a"}), PlatformError);
}

TEST(Scramble, EncodeIsTheReverse) {
  const std::vector<std::string> script = {"msg= Ol\xE1!", "", ":fim", "goto fim"};
  const auto decoded = DecodeScrambled(EncodeScrambled(script));
  ASSERT_EQ(decoded.size(), script.size());
  for (size_t i = 0; i < script.size(); ++i) EXPECT_EQ(decoded[i], script[i] + " ");
}

}  // namespace
}  // namespace velora
