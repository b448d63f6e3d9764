#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/error.h"
#include "platform/text_codec.h"
#include "support/fixtures.h"

namespace velora {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

TEST(GameFiles, LookupIgnoresCaseAndTakesBackslashes) {
  TempDir dir;
  std::filesystem::create_directory(dir / "Sons");
  WriteBytes(dir / "Sons/Porta.WAV", "x");
  WriteBytes(dir / "Castelo.ini", "x");
  EXPECT_EQ(ResolveGamePath(dir / "castelo.INI"), dir / "Castelo.ini");
  EXPECT_EQ(ResolveGamePath(dir / "sons\\porta.wav"), dir / "Sons/Porta.WAV");
  EXPECT_TRUE(GameFileExists(dir / "SONS\\PORTA.wav"));
  EXPECT_FALSE(GameFileExists(dir / "sons\\janela.wav"));
  EXPECT_FALSE(GameFileExists(""));
  // A new file in a folder that exists under another case lands in that folder.
  EXPECT_EQ(ResolveGamePath(dir / "SONS\\nova.wav"), dir / "Sons/nova.wav");
}

TEST(GameFiles, ExactMatchWinsOverOtherCases) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "lower");
  WriteBytes(dir / "A.txt", "upper");
  EXPECT_EQ(ResolveGamePath(dir / "A.txt"), dir / "A.txt");
  EXPECT_EQ(ResolveGamePath(dir / "a.TXT"), dir / "A.txt");  // first in name order
}

TEST(GameFiles, Windows1252NamesFindUtf8Files) {
  TempDir dir;
  WriteBytes(dir / "A\xC3\xA7\xC3\xA3o.bmp", "x");  // "Ação.bmp" on disk
  EXPECT_TRUE(GameFileExists(dir / "a\xE7\xE3o.bmp"));  // "ação.bmp" from a script
  EXPECT_TRUE(GameFileExists(dir / "A\xC7\xC3O.BMP"));  // "AÇÃO.BMP"
}

TEST(LineFiles, ReadsEveryLineBreakStyle) {
  TempDir dir;
  WriteBytes(dir / "f.txt", "a\r\nb\rc\n\r\nd");
  EXPECT_EQ(ReadLineFile(dir / "f.txt"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
  WriteBytes(dir / "g.txt", "a\r\n");
  EXPECT_EQ(ReadLineFile(dir / "g.txt"), (std::vector<std::string>{"a"}));
  WriteBytes(dir / "h.txt", "");
  EXPECT_TRUE(ReadLineFile(dir / "h.txt").empty());
  EXPECT_THROW(ReadLineFile(dir / "missing.txt"), PlatformError);
}

TEST(LineFiles, WritesCrLfAndReplacesWhole) {
  TempDir dir;
  WriteBytes(dir / "Jogo.rgs", "old contents that are longer\r\n");
  WriteLineFile(dir / "jogo.RGS", {"um", "", "tr\xEAs"});
  EXPECT_EQ(ReadBytes(dir / "Jogo.rgs"), "um\r\n\r\ntr\xEAs\r\n");
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  EXPECT_EQ(files, 1);  // no temporary left beside it
}

TEST(LineFiles, FailedWriteKeepsTheOldFile) {
  TempDir dir;
  WriteBytes(dir / "jogo.rgs", "saved\r\n");
  std::filesystem::create_directory(dir / "jogo.rgs.velora-tmp");  // the temporary cannot be made
  EXPECT_THROW(WriteLineFile(dir / "jogo.rgs", {"new"}), PlatformError);
  EXPECT_EQ(ReadBytes(dir / "jogo.rgs"), "saved\r\n");
}

TEST(TextCodec, Windows1252RoundTrip) {
  const std::string text = "Ol\xE1 \x80 \x93\x94 \xA7";
  EXPECT_EQ(Win1252ToUtf8(text), "Ol\xC3\xA1 \xE2\x82\xAC \xE2\x80\x9C\xE2\x80\x9D \xC2\xA7");
  EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(text)), text);
  EXPECT_EQ(Utf8ToWin1252("\xE4\xB8\xAD"), "?");
  EXPECT_FALSE(IsValidUtf8("\xE1"));
}

}  // namespace
}  // namespace velora
