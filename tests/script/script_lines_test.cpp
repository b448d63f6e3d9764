/*
 * Checks ScriptLines. Replace loads the lines, and FindLabel gives the index of the first line
 * that is ':' plus exactly the name, after whitespace around the line is trimmed. It returns -1
 * when there is no such line. ListLabels skips labels that contain spaces, and LabelReferences
 * lists every line that names a label. Copies share a Serial, and each Replace gives a new one.
 */
#include "script/script_lines.h"

#include <gtest/gtest.h>

namespace velora {
namespace {

// Replace takes the vector by value, so moving into it avoids a copy.
ScriptLines Script(std::vector<std::string> lines) {
  ScriptLines s;
  s.Replace(std::move(lines));
  return s;
}

TEST(Labels, FirstOccurrenceWinsAndMatchIsExact) {
  // "  :a  " is found at index 0 after trimming. ": fim" can be found only as " fim", with its
  // space, because case and spaces must match exactly.
  const auto s = Script({"  :a  ", "msg= x", ":a", ": fim", ":Fim"});
  EXPECT_EQ(s.FindLabel("a"), 0);
  EXPECT_EQ(s.FindLabel("fim"), -1);  // neither ": fim" nor ":Fim"
  EXPECT_EQ(s.FindLabel(" fim"), 3);
  EXPECT_EQ(s.FindLabel("Fim"), 4);
}

TEST(Labels, ReloadForgetsOldLabels) {
  auto s = Script({":um"});
  EXPECT_EQ(s.FindLabel("um"), 0);
  s.Replace({"x", ":dois"});
  EXPECT_EQ(s.FindLabel("um"), -1);
  EXPECT_EQ(s.FindLabel("dois"), 1);
}

TEST(Lines, CopiesShareTheSerialAndEveryReplaceGivesANewOne) {
  auto s = Script({":um"});
  const ScriptLines copy = s;
  EXPECT_EQ(copy.Serial(), s.Serial());
  const uint64_t first = s.Serial();
  s.Replace({":um"});
  EXPECT_NE(s.Serial(), first);
  EXPECT_NE(Script({}).Serial(), Script({}).Serial());
}

TEST(Labels, ListingSkipsLabelsWithSpaces) {
  // "\t:c" is listed as ":c" once the tab is trimmed, while ": b" is left out because its name has
  // a space.
  EXPECT_EQ(Script({":a", "goto a", ": b", "\t:c"}).ListLabels(), ":a :c ");
  EXPECT_EQ(Script({"msg= oi"}).ListLabels(), "Este script n\xE3o tem labels!");
}

TEST(Labels, References) {
  const auto s = Script({":porta", "goto porta", "msg= nada", "ifreg= 1,2,porta"});
  EXPECT_EQ(s.LabelReferences(":porta"), "3x nas linhas: 0 1 3 ");
  EXPECT_EQ(Script({":so"}).LabelReferences(" :so "), "Refer\xEAncia na linha: 0 ");
  EXPECT_EQ(Script({":x"}).LabelReferences(":y"), "N\xE3o encontrei refer\xEAncia a este label!");
}

}  // namespace
}  // namespace velora
