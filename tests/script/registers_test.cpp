/*
 * Tests Registers, a list of text values whose numbers are read from the text, held beside a list
 * of names. Reset(n) leaves entries 0 through n, all cleared. "#N" and "$name" references resolve
 * against these entries. The range test depends only on the count, while a missing entry throws
 * PlatformError. Values and names round-trip through CRLF files.
 */
#include "script/registers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/error.h"
#include "script/numbers.h"
#include "support/fixtures.h"

namespace velora {
namespace {

using testing::TempDir;

class RegistersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    r.Reset(250);
    r.SetValue(0, "zero");
    r.SetValue(12, "doze");
    r.SetValue(249, "ultimo");
    r.SetValue(250, "alto");
  }
  Registers r;
};

TEST_F(RegistersTest, NumberReferences) {
  const struct {
    const char* argument;
    const char* result;
  } cases[] = {
      {"#12", "doze"}, {"#249", "ultimo"}, {"#250", "250"},  // register N is out of reach
      {"#999", "999"}, {"#-5", "-5"},      {"#abc", "zero"}, {"#", "zero"}, {"12", "12"}, {"", ""},
  };
  // #250 gives back its digits although register 250 holds alto, since references reach only
  // indices 0 to 249. Anything after # that is not a number resolves to register 0, and text
  // without # comes back unchanged.
  for (const auto& c : cases) EXPECT_EQ(r.ResolveNumberRef(c.argument), c.result) << c.argument;
  EXPECT_EQ(r.Value(250), "alto");
}

TEST_F(RegistersTest, NameReferences) {
  // The first register carrying a name wins, and spaces or tabs around the name are dropped. An
  // unknown name comes back without its $. A bare $ finds the first empty name: index 1 here,
  // since register 0 is named.
  std::vector<std::string> names(251);
  names[12] = "chave";
  names[30] = "chave";  // shadowed by the first
  names[0] = "primeiro";
  r.SetNames(names);
  EXPECT_EQ(r.NameAsValue("$chave"), "doze");
  EXPECT_EQ(r.NameAsValue("$ chave \t"), "doze");
  EXPECT_EQ(r.NameAsIndex("$chave"), "12");
  EXPECT_EQ(r.NameAsValue("$nada"), "nada");
  EXPECT_EQ(r.NameAsIndex("$nada"), "nada");
  EXPECT_EQ(r.NameAsIndex("$"), "1");  // the first unnamed register
  EXPECT_EQ(r.NameAsValue("chave"), "chave");
  r.SetName(12, "");
  EXPECT_EQ(r.NameAsIndex("$chave"), "30");  // renaming is seen at once
}

TEST_F(RegistersTest, NamesBeyondTheCountAreNotSearched) {
  std::vector<std::string> names(300);
  names[260] = "longe";
  r.SetNames(names);
  // The names list has 300 entries, but only indices up to the count of 250 are searched, so longe
  // comes back as the bare name.
  EXPECT_EQ(r.NameAsIndex("$longe"), "longe");
}

TEST_F(RegistersTest, MissingEntriesRaiseTheListError) {
  r.SetValues({"a", "b"});
  EXPECT_THROW(r.ResolveNumberRef("#5"), PlatformError);
  EXPECT_THROW(r.Number(2), PlatformError);
  EXPECT_THROW(r.SetValue(-1, "x"), PlatformError);
  EXPECT_THROW(r.SetNumber(2, 1), PlatformError);
  // InRange still answers by the count of 250, not by the two entries left, and it accepts -1.
  EXPECT_TRUE(r.InRange(-1));
  EXPECT_TRUE(r.InRange(250));
  EXPECT_FALSE(r.InRange(251));
}

// Each value's number is the value read as a whole number, 0 for none,
// however the value was written.
TEST_F(RegistersTest, NumbersFollowEveryWayOfWriting) {
  const std::vector<std::string> kTexts = {
      " 7",  "007",  "-0",     "+5", "2147483648", "-2147483648", "99999999999",
      "$10", "0x10", "  0XfF", "",   "abc",        "12 ",         "1a",
  };
  TempDir dir;
  const auto rgs = dir / "jogo.rgs";
  std::string file;
  for (const std::string& text : kTexts) file += text + "\r\n";
  testing::WriteBytes(rgs, file);
  const struct {
    const char* way;
    std::function<void(Registers&)> write;
  } kWays[] = {
      {"one at a time",
       [&](Registers& regs) {
         for (size_t i = 0; i < kTexts.size(); ++i) regs.SetValue(i, kTexts[i]);
       }},
      {"all at once", [&](Registers& regs) { regs.SetValues(kTexts); }},
      {"from the file", [&](Registers& regs) { regs.LoadValues(rgs); }},
  };
  for (const auto& way : kWays) {
    Registers regs;
    // Starting every entry at 1000 makes any number left over from before show up as a mismatch.
    for (size_t i = 0; i < kTexts.size(); ++i) regs.SetNumber(i, 1000);  // what must not stay
    way.write(regs);
    for (size_t i = 0; i < kTexts.size(); ++i) {
      EXPECT_EQ(regs.Value(i), kTexts[i]) << way.way;
      // Numbers follow ReadIntOr with 0 on failure: 007 gives 7 and $10 gives 16, while
      // 2147483648, "12 " and abc give 0.
      EXPECT_EQ(regs.Number(i), ReadIntOr(kTexts[i], 0)) << way.way << " '" << kTexts[i] << "'";
    }
  }
}

TEST_F(RegistersTest, NumbersWrittenAsDecimalTextAndClearedByReset) {
  for (const int32_t n : {0, -1, 42, INT32_MIN, INT32_MAX}) {
    r.SetNumber(5, n);
    EXPECT_EQ(r.Value(5), std::to_string(n));
    EXPECT_EQ(r.Number(5), n);
  }
  r.Reset(3);
  for (int i = 0; i <= 3; ++i) EXPECT_EQ(r.Number(i), 0) << i;
  EXPECT_THROW(r.Number(4), PlatformError);
}

// A value holding line breaks (a web reply) stays one register, and every
// register after it stays in its place.
TEST_F(RegistersTest, RgsRoundTripKeepsValuesWithLineBreaksWhole) {
  TempDir dir;
  r.SaveValues(dir / "plain.rgs");
  const std::string plain = testing::ReadBytes(dir / "plain.rgs");
  EXPECT_EQ(plain.substr(0, 6), "zero\r\n");
  EXPECT_EQ(plain.substr(plain.size() - 6), "alto\r\n");
  // 251 registers give 251 CRLF lines, one per register.
  EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 251);

  r.SetValue(3, "um\r\ndois\ntr\xEAs\r");
  r.SaveValues(dir / "jogo.rgs");
  const std::string bytes = testing::ReadBytes(dir / "jogo.rgs");
  // With CR, LF and CRLF inside register 3, the file still has 251 line feeds. So the breaks are
  // not written as line feeds, and loading puts every value back in its place.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 251);
  Registers loaded;
  loaded.LoadValues(dir / "jogo.rgs");
  EXPECT_EQ(loaded.Values(), r.Values());
}

TEST_F(RegistersTest, NamesFileRoundTrip) {
  TempDir dir;
  r.SetNames({"a", "", "c"});
  r.SaveNames(dir / "jogo.nrg");
  // An empty name is written as an empty line, and the last name also ends with CRLF.
  EXPECT_EQ(testing::ReadBytes(dir / "jogo.nrg"), "a\r\n\r\nc\r\n");
  Registers loaded;
  loaded.LoadNames(dir / "jogo.nrg");
  EXPECT_EQ(loaded.Names(), r.Names());
}

}  // namespace
}  // namespace velora
