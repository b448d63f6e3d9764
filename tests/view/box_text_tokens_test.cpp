// How box text is cut up for drawing: words with their trailing space, "§"
// on its own, links whole.
#include <gtest/gtest.h>

#include "view/text_markers.h"

namespace velora {
namespace {

using Tokens = std::vector<std::string>;

TEST(BoxTextTokens, WordsMarkersAndLinks) {
  const std::string long_word(300, 'w');
  const struct {
    std::string text;
    Tokens tokens;
  } cases[] = {
      {"", {}},
      {"palavra", {"palavra"}},
      {"fim ", {"fim "}},
      {"um dois tres", {"um ", "dois ", "tres"}},
      {"antes " + long_word + " depois", {"antes ", long_word + " ", "depois"}},
      {"um \xA7\xA7"
       "dois tres\xA7",
       {"um ", "\xA7", "\xA7", "dois ", "tres\xA7"}},
      {"abra a @porta|porta| agora", {"abra ", "a ", "@porta|porta", " ", "agora"}},
      {"ir @norte|norte fim", {"ir ", "@norte|norte fim"}},  // no closing bar: the rest
      {"e@mail @ x", {"e@mail ", "@ ", "x"}},                // no bar: plain words
      {"a|b @c d", {"a|b ", "@c ", "d"}},                    // the only bar lies behind
      {"@um|1|@dois|2| fim", {"@um|1", "@dois|2", " ", "fim"}},
  };
  for (const auto& c : cases) EXPECT_EQ(BoxTextTokens(c.text), c.tokens) << c.text;
}

}  // namespace
}  // namespace velora
