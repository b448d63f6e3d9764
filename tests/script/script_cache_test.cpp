/*
 * Checks ScriptCache, whose Load returns a ScriptLines for a file in a folder. When the file is
 * unchanged and old enough, Load hands back the same parsed lines it read before. A file that
 * changed, was replaced, was written lately, or was dropped with Forget is read again. Scrambled
 * and plain readings of one file are kept as separate entries. A file that has vanished makes Load
 * throw.
 */
#include "script/script_cache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

#include "script/scramble.h"
#include "support/fixtures.h"

namespace velora {
namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;
using testing::TempDir;
using testing::WriteBytes;

// A file written now is trusted only once a later write could no longer
// leave the same stamp; these tests make theirs old at once.
void WriteOld(const std::string& path, const std::string& bytes,
              fs::file_time_type::duration age = 1h) {
  WriteBytes(path, bytes);
  // The write time is moved back by age, so the cache sees the file as old enough to trust.
  fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

class Scripts : public ::testing::Test {
 protected:
  std::vector<std::string> Load(bool scrambled = false) {
    return cache.Load(dir.path(), "s.scp", scrambled).Lines();
  }
  TempDir dir;
  ScriptCache cache;
};

TEST_F(Scripts, AnUnchangedFileIsKeptWithItsParsedLines) {
  WriteOld(dir / "s.scp", "goto x\r\n:x\r\n");
  const ScriptLines first = cache.Load(dir.path(), "s.scp", false);
  // Parsed(0) is called first so that the line is parsed; the address of that parse is then
  // compared with the second load's.
  first.Parsed(0);
  const ScriptLines second = cache.Load(dir.path(), "s.scp", false);
  EXPECT_EQ(&first.Parsed(0), &second.Parsed(0));  // not read and split again
  EXPECT_EQ(second.FindLabel("x"), 1);
}

TEST_F(Scripts, AChangedFileIsReadAgain) {
  const std::string path = dir / "s.scp";
  const struct {
    const char* name;
    void (*change)(const std::string& path);
  } kCases[] = {
      {"same size, another time", [](const std::string& p) { WriteOld(p, "reg= 1,b\r\n", 2h); }},
      {"replaced by another file of the same size and time",
       [](const std::string& p) {
         const auto time = fs::last_write_time(p);
         WriteBytes(p + ".new", "reg= 1,b\r\n");
         fs::last_write_time(p + ".new", time);
         fs::rename(p + ".new", p);
       }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // Every case starts again from an old file holding "a", and the load must see it before the
    // change is made.
    WriteOld(path, "reg= 1,a\r\n");
    ASSERT_EQ(Load(), std::vector<std::string>{"reg= 1,a"});
    c.change(path);
    EXPECT_EQ(Load(), std::vector<std::string>{"reg= 1,b"});
  }
}

TEST_F(Scripts, AFileChangedLatelyIsNotTrusted) {
  // Two writes within one step of the file clock can leave the same stamp.
  WriteBytes(dir / "s.scp", "reg= 1,a\r\n");
  const ScriptLines first = cache.Load(dir.path(), "s.scp", false);
  const ScriptLines second = cache.Load(dir.path(), "s.scp", false);
  EXPECT_NE(&first.Parsed(0), &second.Parsed(0));
}

TEST_F(Scripts, ScrambledAndPlainReadingsAreKeptApart) {
  const std::vector<std::string> scrambled = EncodeScrambled({"reg= 1,a"});
  std::string bytes;
  for (const std::string& line : scrambled) bytes += line + "\r\n";
  WriteOld(dir / "s.scp", bytes);
  // A scrambled reading decodes the digit groups and gains the trailing space. The plain reading
  // of the same file returns the raw groups, so the two cannot share one entry.
  EXPECT_EQ(Load(true), std::vector<std::string>{"reg= 1,a "});
  EXPECT_EQ(Load(false), scrambled);
}

TEST_F(Scripts, AForgottenOrVanishedFileIsReadAgain) {
  WriteOld(dir / "s.scp", "reg= 1,a\r\n");
  const ScriptLines first = cache.Load(dir.path(), "s.scp", false);
  cache.Forget(dir.path(), "s.scp");
  EXPECT_NE(&first.Parsed(0), &cache.Load(dir.path(), "s.scp", false).Parsed(0));
  std::remove((dir / "s.scp").c_str());
  // Once the file is removed, Load throws instead of serving the lines it kept.
  EXPECT_THROW(Load(), std::exception);
}

}  // namespace
}  // namespace velora
