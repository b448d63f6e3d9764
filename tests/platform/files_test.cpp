/*
 * Tests the game-file layer: lookup that ignores case and accepts backslashes and Windows-1252
 * names, the check that a name stays inside its folder, a save overlay that sends writes into a
 * data folder, and line files saved through a temporary and a rename. The fsync defined above
 * takes every flush the process makes, because the test binary defines the symbol itself. It
 * forwards each call to the next definition found by dlsym(RTLD_NEXT). While g_flushes points at a
 * vector, each call also records the flushed path and what the watched file held. A test sets
 * g_watched_file, then g_flushes, and clears g_flushes once the save returns.
 */
#include "platform/files.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

#include "platform/error.h"
#include "platform/text_codec.h"
#include "support/fixtures.h"

// Every fsync of this program passes here: while a test listens, it notes
// what was flushed and what the game file held at that moment.
struct FlushNote {
  // flushed is the path behind the descriptor, or "?" when it can't be read; file_then is the
  // watched file's bytes at the moment of the flush.
  std::string flushed, file_then;
};
// Null means nobody listens. A test points it at a local vector only for one save and resets it
// before that vector goes out of scope.
static std::vector<FlushNote>* g_flushes = nullptr;
static std::string g_watched_file;

extern "C" int fsync(int fd) {
  if (g_flushes) {
    // readlink does not add a terminator, so one byte is kept spare and the string is built from
    // the returned length n.
    char target[4096] = {};
    const ssize_t n =
        readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), target, sizeof target - 1);
    g_flushes->push_back(
        {n > 0 ? std::string(target, n) : "?", velora::testing::ReadBytes(g_watched_file)});
  }
  // Looked up once. It is the next fsync after this one in symbol search order, so the flush still
  // happens.
  static const auto real = reinterpret_cast<int (*)(int)>(dlsym(RTLD_NEXT, "fsync"));
  return real(fd);
}

namespace velora {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Masks to permission and special bits, dropping the file-type bits. On a failed stat the zeroed
// struct gives mode 0 after the expectation reports the path.
mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
  return st.st_mode & 07777;
}

// Counts every entry, folders included, so a leftover temporary of any kind shows up as a second
// entry.
int FilesIn(const TempDir& dir) {
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++files;
  return files;
}

TEST(GameFiles, LookupIgnoresCaseAndTakesBackslashes) {
  TempDir dir;
  std::filesystem::create_directory(dir / "Sons");
  WriteBytes(dir / "Sons/Porta.WAV", "x");
  WriteBytes(dir / "Castelo.ini", "x");
  EXPECT_EQ(ResolveGamePath(dir / "castelo.INI"), dir / "Castelo.ini");
  EXPECT_EQ(ResolveGamePath(dir / "sons\\porta.wav"), dir / "Sons/Porta.WAV");
  EXPECT_TRUE(GameFileExists(dir / "SONS\\PORTA.wav"));
  EXPECT_FALSE(GameFileExists(dir / "sons\\janela.wav"));
  // An empty name matches nothing.
  EXPECT_FALSE(GameFileExists(""));
  // A new file in a folder that exists under another case lands in that folder.
  EXPECT_EQ(ResolveGamePath(dir / "SONS\\nova.wav"), dir / "Sons/nova.wav");
}

TEST(GameFiles, ExactMatchWinsOverOtherCases) {
  TempDir dir;
  WriteBytes(dir / "a.txt", "lower");
  WriteBytes(dir / "A.txt", "upper");
  EXPECT_EQ(ResolveGamePath(dir / "A.txt"), dir / "A.txt");
  // With no exact match, the first name in byte order wins: "A.txt" sorts before "a.txt" because
  // uppercase letters have lower codes than lowercase ones.
  EXPECT_EQ(ResolveGamePath(dir / "a.TXT"), dir / "A.txt");  // first in name order
}

TEST(GameFiles, Windows1252NamesFindUtf8Files) {
  TempDir dir;
  WriteBytes(dir / "A\xC3\xA7\xC3\xA3o.bmp", "x");      // "Ação.bmp" on disk
  EXPECT_TRUE(GameFileExists(dir / "a\xE7\xE3o.bmp"));  // "ação.bmp" from a script
  // Matching an all-caps script name against a mixed-case disk name shows that case folding
  // reaches accented letters, not just ASCII.
  EXPECT_TRUE(GameFileExists(dir / "A\xC7\xC3O.BMP"));  // "AÇÃO.BMP"
}

TEST(GameFiles, NamesThatLeaveTheirFolder) {
  const struct {
    const char* name;
    bool inside;
  } cases[] = {
      {"", true},           {"a.bmp", true},         {"sub/a.bmp", true}, {"sub\\a.bmp", true},
      {"..a/b..", true},    {"a/./b", true},         {"..", false},       {"../a", false},
      {"a/../../b", false}, {"a\\..\\..\\b", false}, {"sub/..", false},   {"/tmp/x", false},
      {"\\x", false},       {"C:x", false},
  };
  // ".." leaves only as a whole component, so "..a/b.." stays inside. Both slash kinds separate
  // components. Absolute paths, a leading backslash and a drive prefix all count as leaving, and
  // so does "sub/..", which ends at the folder itself.
  for (const auto& c : cases) EXPECT_EQ(StaysInsideFolder(c.name), c.inside) << c.name;
}

// A game folder with a data folder laid over it, for one test.
class SaveOverlayTest : public ::testing::Test {
 protected:
  // The body runs after game and data are built, so their paths are valid here. The overlay is
  // process-wide, so the destructor clears it before the next test.
  SaveOverlayTest() { SetSaveOverlay(SaveOverlay{game.path(), data.path() + "Farol/"}); }
  ~SaveOverlayTest() override { SetSaveOverlay(std::nullopt); }
  TempDir game, data;
};

TEST_F(SaveOverlayTest, WritesLandInTheDataFolderAndAreReadFromThereFirst) {
  WriteBytes(game / "Farol.rgs", "old\r\n");
  WriteBytes(game / "start.scp", "msg= a\r\n");
  // The write uses the caller's spelling inside the data folder, leaves the game copy untouched,
  // and a later read under another case finds the data copy first.
  WriteLineFile(game / "farol.RGS", {"new"});
  EXPECT_EQ(ReadBytes(data / "Farol/farol.RGS"), "new\r\n");
  EXPECT_EQ(ReadBytes(game / "Farol.rgs"), "old\r\n");
  EXPECT_EQ(ReadLineFile(game / "Farol.rgs"), std::vector<std::string>{"new"});
  // What the game never wrote is read where it lies.
  EXPECT_EQ(ResolveGamePath(game / "START.scp"), game / "start.scp");
  EXPECT_FALSE(GameFileExists(game / "nada.txt"));
}

TEST_F(SaveOverlayTest, FoldersAndLogsFollowIntoTheDataFolder) {
  WriteWholeFile(game / "Mapas\\mapa.bmp", "BM");
  EXPECT_EQ(ReadBytes(data / "Farol/Mapas/mapa.bmp"), "BM");
  EXPECT_TRUE(GameFileExists(game / "mapas/MAPA.bmp"));
  WriteBytes(game / "pedidos.txt", "um\r\n");
  // Appending to a file the game holds starts from the game's copy in the data folder; the
  // original keeps its single line.
  AppendLineToFile(game / "pedidos.txt", "dois");
  EXPECT_EQ(ReadBytes(data / "Farol/pedidos.txt"), "um\r\ndois\r\n");
  EXPECT_EQ(ReadBytes(game / "pedidos.txt"), "um\r\n");
}

TEST_F(SaveOverlayTest, OnlyPathsInsideTheGameFolderAreRedirected) {
  const std::string data_folder = data.path() + "Farol/";
  const struct {
    std::string path;
    bool redirected;
  } cases[] = {
      {game / "Farol.ini", true},           {game / "sub/../Farol.ini", true},
      {game / "sub\\x.txt", true},          {game / "../fora.txt", false},
      {game / "sub/../../fora.txt", false}, {game / "..\\..\\fora.txt", false},
      {data / "outro.txt", false},          {game.path(), false},
  };
  for (const auto& c : cases) {
    const std::string real = ResolveGameWritePath(c.path);
    // rfind with position 0 tests whether the result starts with the data folder.
    EXPECT_EQ(real.rfind(data_folder, 0) == 0, c.redirected) << c.path << " -> " << real;
  }
}

TEST(LineFiles, ReadsEveryLineBreakStyle) {
  TempDir dir;
  // CR LF, a lone CR and a lone LF each end a line, so "\n\r\n" holds one empty line. A final line
  // without a break still counts, and a trailing break adds no empty line.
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
  // The existing file's spelling is used. Every line, the last included, ends in CR LF, and bytes
  // are written as given with no transcoding.
  WriteLineFile(dir / "jogo.RGS", {"um", "", "tr\xEAs"});
  EXPECT_EQ(ReadBytes(dir / "Jogo.rgs"), "um\r\n\r\ntr\xEAs\r\n");
  EXPECT_EQ(FilesIn(dir), 1);  // no temporary left beside it
}

TEST(LineFiles, ATemporaryLeftByAKillIsTakenOver) {
  TempDir dir;
  WriteBytes(dir / "jogo.rgs", "saved\r\n");
  // The temporary is the target's name plus ".velora-tmp". A stale one is overwritten and renamed
  // away, not refused.
  WriteBytes(dir / "jogo.rgs.velora-tmp", "half of an older save that was cut off");
  WriteLineFile(dir / "jogo.rgs", {"new"});
  EXPECT_EQ(ReadBytes(dir / "jogo.rgs"), "new\r\n");
  EXPECT_EQ(FilesIn(dir), 1);
}

TEST(LineFiles, RewriteKeepsTheFilesMode) {
  TempDir dir;
  WriteBytes(dir / "jogo.rgs", "saved\r\n");
  ASSERT_EQ(::chmod((dir / "jogo.rgs").c_str(), 0640), 0);
  WriteLineFile(dir / "jogo.rgs", {"new"});
  EXPECT_EQ(ReadBytes(dir / "jogo.rgs"), "new\r\n");
  // The replacement keeps the old file's permissions instead of the default for a new file.
  EXPECT_EQ(ModeOf(dir / "jogo.rgs"), 0640u);
}

// Read-only as Windows marks it: nobody may write. Root could, so the mode
// is what is checked, not whether the system refuses.
TEST(LineFiles, ReadOnlyFileIsNotReplaced) {
  TempDir dir;
  WriteBytes(dir / "jogo.rgs", "saved\r\n");
  ASSERT_EQ(::chmod((dir / "jogo.rgs").c_str(), 0444), 0);
  try {
    WriteLineFile(dir / "jogo.rgs", {"new"});
    ADD_FAILURE() << "a read-only file was replaced";
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + dir / "jogo.rgs" + "\". Permission denied");
  }
  EXPECT_EQ(ReadBytes(dir / "jogo.rgs"), "saved\r\n");
  EXPECT_EQ(ModeOf(dir / "jogo.rgs"), 0444u);
  EXPECT_EQ(FilesIn(dir), 1);
}

TEST(LineFiles, FullDiskKeepsTheOldFile) {
  TempDir dir;
  WriteBytes(dir / "jogo.rgs", "saved\r\n");
  // Writes through this link to /dev/full fail with "No space left on device". The count of 1
  // shows the failed save also removes the temporary's name.
  std::filesystem::create_symlink("/dev/full", dir / "jogo.rgs.velora-tmp");  // writes find no room
  try {
    WriteLineFile(dir / "jogo.rgs", {"new"});
    ADD_FAILURE() << "a write to a full disk succeeded";
  } catch (const PlatformError& e) {
    EXPECT_NE(std::string(e.what()).find("No space left on device"), std::string::npos) << e.what();
  }
  EXPECT_EQ(ReadBytes(dir / "jogo.rgs"), "saved\r\n");
  EXPECT_EQ(FilesIn(dir), 1);
}

// The new contents reach the disk before they replace the old, and the
// rename itself reaches it with the folder.
TEST(LineFiles, SaveIsFlushedBeforeAndAfterTheRename) {
  TempDir dir;
  WriteBytes(dir / "jogo.rgs", "old\r\n");
  std::vector<FlushNote> flushes;
  // Set before g_flushes so the first note already reads the right file.
  g_watched_file = dir / "jogo.rgs";
  g_flushes = &flushes;
  WriteLineFile(dir / "jogo.rgs", {"new"});
  g_flushes = nullptr;
  // canonical matches what /proc reports, which is the resolved path without a trailing slash.
  const std::string folder = std::filesystem::canonical(dir.path()).string();
  // The temporary is flushed while the target still holds the old bytes; the folder is flushed
  // after the rename, when the target already holds the new ones.
  ASSERT_EQ(flushes.size(), 2u);
  EXPECT_EQ(flushes[0].flushed, folder + "/jogo.rgs.velora-tmp");
  EXPECT_EQ(flushes[0].file_then, "old\r\n");
  EXPECT_EQ(flushes[1].flushed, folder);
  EXPECT_EQ(flushes[1].file_then, "new\r\n");
}

// A save that would change nothing costs no flush and leaves the file as it
// was; a change of a single byte or of the length is written.
TEST(LineFiles, SaveOfTheSameBytesLeavesTheFileAlone) {
  const struct {
    std::vector<std::string> lines;
    bool written;
  } cases[] = {
      {{"um", "dois"}, false},
      {{"um", "doiS"}, true},
      {{"um", "dois", ""}, true},
      {{"um"}, true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteBytes(dir / "jogo.rgs", "um\r\ndois\r\n");
    struct stat before {};
    ASSERT_EQ(::stat((dir / "jogo.rgs").c_str(), &before), 0);
    std::vector<FlushNote> flushes;
    g_watched_file = dir / "jogo.rgs";
    g_flushes = &flushes;
    WriteLineFile(dir / "jogo.rgs", c.lines);
    g_flushes = nullptr;
    struct stat after {};
    ASSERT_EQ(::stat((dir / "jogo.rgs").c_str(), &after), 0);
    EXPECT_EQ(flushes.size(), c.written ? 2u : 0u) << c.lines.back();
    // The rename puts a new inode in place, so an unchanged inode proves the file was never
    // replaced.
    EXPECT_EQ(after.st_ino != before.st_ino, c.written) << c.lines.back();
    EXPECT_EQ(FilesIn(dir), 1);
  }
}

TEST(SaveBatch, TriesEveryFileAndReportsTheFailuresTogether) {
  TempDir dir;
  for (const char* name : {"a.rgs", "c.obx"})
    std::filesystem::create_directory(dir / name + ".velora-tmp");
  SaveBatch save;
  for (const char* name : {"a.rgs", "b.ini", "c.obx", "d.nrg"})
    save.Write([&] { WriteLineFile(dir / name, {name}); });
  try {
    save.Finish();
    ADD_FAILURE() << "the failures were not reported";
  } catch (const PlatformError& e) {
    const std::string text = e.what();
    const size_t break_at = text.find('\n');
    ASSERT_NE(break_at, std::string::npos) << text;
    // Finish joins the messages in Write order with a newline, and each names the target file, not
    // its temporary.
    EXPECT_EQ(text.substr(0, break_at), "Cannot create file \"" + dir / "a.rgs\". Is a directory");
    EXPECT_EQ(text.substr(break_at + 1), "Cannot create file \"" + dir / "c.obx\". Is a directory");
  }
  EXPECT_EQ(ReadBytes(dir / "b.ini"), "b.ini\r\n");
  EXPECT_EQ(ReadBytes(dir / "d.nrg"), "d.nrg\r\n");
  SaveBatch nothing_failed;
  // A batch with no failure finishes without throwing.
  nothing_failed.Write([] {});
  EXPECT_NO_THROW(nothing_failed.Finish());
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
  // Converting to UTF-8 and back restores the input exactly.
  EXPECT_EQ(Utf8ToWin1252(Win1252ToUtf8(text)), text);
  // A character outside the code page becomes "?".
  EXPECT_EQ(Utf8ToWin1252("\xE4\xB8\xAD"), "?");
  // A UTF-8 lead byte with no continuation bytes is rejected.
  EXPECT_FALSE(IsValidUtf8("\xE1"));
}

}  // namespace
}  // namespace velora
