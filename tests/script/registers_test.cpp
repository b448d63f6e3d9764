#include "script/registers.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/error.h"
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
  for (const auto& c : cases) EXPECT_EQ(r.ResolveNumberRef(c.argument), c.result) << c.argument;
  EXPECT_EQ(r.Value(250), "alto");
}

TEST_F(RegistersTest, NameReferences) {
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
  EXPECT_EQ(r.NameAsIndex("$longe"), "longe");
}

TEST_F(RegistersTest, MissingEntriesRaiseTheListError) {
  r.SetValues({"a", "b"});
  EXPECT_THROW(r.ResolveNumberRef("#5"), PlatformError);
  EXPECT_THROW(r.SetValue(-1, "x"), PlatformError);
  EXPECT_TRUE(r.InRange(-1));
  EXPECT_TRUE(r.InRange(250));
  EXPECT_FALSE(r.InRange(251));
}

// A value holding line breaks (a web reply) stays one register, and every
// register after it stays in its place.
TEST_F(RegistersTest, RgsRoundTripKeepsValuesWithLineBreaksWhole) {
  TempDir dir;
  r.SaveValues(dir / "plain.rgs");
  const std::string plain = testing::ReadBytes(dir / "plain.rgs");
  EXPECT_EQ(plain.substr(0, 6), "zero\r\n");
  EXPECT_EQ(plain.substr(plain.size() - 6), "alto\r\n");
  EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 251);

  r.SetValue(3, "um\r\ndois\ntr\xEAs\r");
  r.SaveValues(dir / "jogo.rgs");
  const std::string bytes = testing::ReadBytes(dir / "jogo.rgs");
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 251);
  Registers loaded;
  loaded.LoadValues(dir / "jogo.rgs");
  EXPECT_EQ(loaded.Values(), r.Values());
}

TEST_F(RegistersTest, NamesFileRoundTrip) {
  TempDir dir;
  r.SetNames({"a", "", "c"});
  r.SaveNames(dir / "jogo.nrg");
  EXPECT_EQ(testing::ReadBytes(dir / "jogo.nrg"), "a\r\n\r\nc\r\n");
  Registers loaded;
  loaded.LoadNames(dir / "jogo.nrg");
  EXPECT_EQ(loaded.Names(), r.Names());
}

}  // namespace
}  // namespace velora
