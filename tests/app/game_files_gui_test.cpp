// The game's files as a player meets them going wrong: numbers a reader
// cannot take, and saves that only partly fit on the disk.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_window.h"
#include "platform/error.h"
#include "platform/null_services.h"
#include "support/engine_fixture.h"
#include "support/gui_pump.h"

namespace velora {
namespace {

using testing::ConfigLines;
using testing::EngineTest;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
using RunFiles = EngineTest;

// The save of this file fails: a folder stands where its temporary goes.
void BlockSaveOf(const std::string& path) {
  std::filesystem::create_directory(path + ".velora-tmp");
}

// Exactly eight lines, one whole record, so the table holds the single object "lanterna".
const std::vector<std::string> kObject = {"lanterna", "uma lanterna", "", "jog", "", "", "", ""};

TEST(ReaderErrors, ConfigurationNumbersNameTheFileAndTheLine) {
  const struct {
    int line;
    std::string value, message;
  } cases[] = {
      {5, "abc", "Teste.ini, line 6: 'abc' is not a valid integer value"},
      {11,
       std::string("4\0"
                   "00",
                   4),
       "Teste.ini, line 12: '4\\x0000' is not a valid integer value"},
      {5, "1000001", "Teste.ini, line 6: 1000001 is beyond the limits 0 to 1000000"},
      {5, "-1", "Teste.ini, line 6: -1 is beyond the limits 0 to 1000000"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    testing::WriteFixtureGame(dir.path(), {{c.line, c.value}});
    try {
      NullServices services{testing::GuiPump()};
      // The number is read while the window is built, so reaching the next line means nothing was
      // thrown.
      MainWindow main_window({dir.path(), "Teste"}, services.Get());
      ADD_FAILURE() << c.message;
    } catch (const PlatformError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

TEST(ReaderErrors, ConfigurationColoursNameTheFileAndTheLine) {
  // Background, text, memo, command line, its text and the exit caption.
  for (const int line : {18, 19, 34, 40, 43, 71}) {
    TempDir dir;
    testing::WriteFixtureGame(dir.path(), {{line, "verde"}});
    NullServices services{testing::GuiPump()};
    MainWindow main_window({dir.path(), "Teste"}, services.Get());
    try {
      // Unlike bad numbers, a bad colour goes unnoticed until StartGame reads it.
      main_window.StartGame();
      ADD_FAILURE() << line;
    } catch (const PlatformError& e) {
      EXPECT_EQ(std::string(e.what()), "Teste.ini, line " + std::to_string(line + 1) +
                                           ": '$erdve' is not a valid integer value");
    }
  }
}

TEST(ReaderErrors, TheLargestRegisterCountStarts) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path(), {{5, "1000000"}});
  NullServices services{testing::GuiPump()};
  MainWindow main_window({dir.path(), "Teste"}, services.Get());
  // The top of the range is accepted, and the register list holds one more entry than the count.
  EXPECT_EQ(main_window.game.registers.Values().size(), 1000001u);
}

TEST_F(RunFiles, ScrambledScriptErrorNamesTheFileAndTheLine) {
  main_window->config.Set(91, "x");
  // Three lines with the blank second one counted, so the third is the one named in the error.
  WriteBytes(dir / "t.scx", "065\r\n\r\n06a\r\n");
  runner->RunRequest("t", -1);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "t.scx, line 3: '06a' is not a valid integer value");
}

TEST_F(RunFiles, AFailedRegisterSaveStillSavesTheObjects) {
  main_window->game.objects = kObject;
  BlockSaveOf(dir / "Teste.rgs");
  Run("reg= 1,novo");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Cannot create file \"" + dir / "Teste.rgs\". Is a directory");
  EXPECT_EQ(ConfigLines(dir / "Teste.obx"), kObject);
  EXPECT_EQ(ConfigLines(dir / "Teste.rgs")[1], "");  // the old save stays whole
}

TEST(ProgramEnd, AFailedFileDoesNotKeepTheOthersFromTheDisk) {
  TempDir dir;
  testing::WriteFixtureGame(dir.path());
  NullServices services{testing::GuiPump()};
  MainWindow main_window({dir.path(), "Teste"}, services.Get());
  main_window.StartGame();
  main_window.game.registers.SetValue(1, "novo");
  main_window.game.objects = kObject;
  main_window.game.object_names = {"lanterna"};
  main_window.game.start_script = "volta";
  BlockSaveOf(dir / "Teste.rgs");
  BlockSaveOf(dir / "Teste.obz");
  try {
    // Both failures come back in one error, their messages joined by a newline, rgs first and then
    // obz. The other files are still written.
    main_window.WriteFilesAtExit();
    ADD_FAILURE() << "the failed files were not reported";
  } catch (const PlatformError& e) {
    EXPECT_EQ(std::string(e.what()),
              "Cannot create file \"" + dir / "Teste.rgs\". Is a directory\n" +
                  "Cannot create file \"" + dir / "Teste.obz\". Is a directory");
  }
  // Configuration line index 6 holds the start script set above.
  EXPECT_EQ(ConfigLines(dir / "Teste.ini")[6], "volta");
  EXPECT_EQ(ConfigLines(dir / "Teste.obx"), kObject);
  EXPECT_TRUE(std::filesystem::exists(dir / "Teste.nrg"));
  // The blocked ".obz" ends up empty; "lanterna" was not written to it.
  EXPECT_EQ(ReadBytes(dir / "Teste.obz"), "");
}

}  // namespace
}  // namespace velora
