// Plays the demo game from its opening to its ending, as a person would.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "e2e/player_process.h"
#include "platform/bitmap.h"

namespace velora {
namespace {

using testing::ConfigLines;
using testing::TempDir;

// Window coordinates: the scene starts at (20, 20), the panel at (600, 20).
const char kPlaythrough[] = R"(dblclick 400 250
idle
# the storm's rain falls on the quay while the player looks
wait 300
shot {dir}quay-rain.png
# the compass below the frame's right corner goes along when the window is
# dragged by its frame; a click on it writes where the lighthouse lies
press 8 250
move 158 250
release 158 250
idle
click 740 560
idle
shot {dir}compass.png float1
# take the cloth on the quay, go east to the boat
click 126 200
idle
click 734 320
idle
# read the log book on the boat's bench to its end, where a link closes it
click 75 345
idle
shot {dir}boat-log.png
wheel 300 200 -1
wheel 300 200 -1
wheel 300 200 -1
wheel 300 200 -1
shot {dir}boat-log-end.png
click 130 335
idle
# take the can, which the closed book no longer covers; back west
click 360 270
idle
click 646 320
idle
# north to the cliff path; turn the stone, take the key
click 690 276
idle
click 440 300
idle
click 426 286
idle
shot {dir}path.png
# the map excerpt on the panel opens the map, and closes it again
click 732 262
idle
shot {dir}map.png
click 732 262
idle
# north to the door; hold the key and use it on the lock; go in
click 690 276
idle
click 630 76
idle
click 345 270
idle
click 690 320
idle
# open the drawer: a letter lies on the matches; read it to its end and
# make the promise it asks for, which leads back to the stairs
click 160 265
idle
shot {dir}letter.png
wheel 300 300 -1
click 112 410
idle
# take the matches, dry them with the cloth
click 146 180
idle
click 736 76
idle
click 630 76
idle
# up to the lamp; up again to the gallery round it, where the boat far out
# at sea answers a click and a drag to the right turns the view past it;
# back down to the lamp: fill it, light it
click 690 276
idle
click 690 276
idle
shot {dir}gallery.png
click 465 200
idle
press 140 200
move 240 200
move 340 200
release 340 200
idle
shot {dir}gallery-turned.png
click 690 344
idle
click 683 76
idle
click 304 230
idle
click 630 76
idle
click 304 230
idle
shot {dir}ending.png
quit
)";

TEST(Demo, PlaysFromTheOpeningToTheEnding) {
  TempDir dir;
  std::filesystem::copy(std::string(VELORA_SOURCE_DIR) + "/games/demo", dir.path(),
                        std::filesystem::copy_options::recursive);
  std::string events = kPlaythrough;
  for (size_t at; (at = events.find("{dir}")) != std::string::npos;)
    events.replace(at, 5, dir.path());
  testing::WriteBytes(dir / "events.txt", events);
  setenv("SDL_AUDIODRIVER", "dummy", 1);  // the demo plays music; there may be no sound card
  const auto run =
      testing::RunProgram({VELORA_BINARY, dir / "Farol.ini", "--events", dir / "events.txt"}, dir);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(run.errors.find("velora:"), std::string::npos) << run.errors;

  const auto registers = ConfigLines(dir / "Farol.rgs");
  ASSERT_EQ(registers.size(), 251u);
  EXPECT_EQ(registers[30], "aberta");  // the door
  EXPECT_EQ(registers[31], "movida");  // the stone
  EXPECT_EQ(registers[32], "sim");     // the lamp filled
  EXPECT_EQ(registers[33], "sim");     // and lit
  EXPECT_EQ(registers[37], "feita");   // the promise, a link below the letter's first view
  // The gallery's view turned 200 pixels of its 2272: still facing north,
  // in the second eighth, the position the next visit starts from.
  EXPECT_EQ(registers[40], "0");
  EXPECT_EQ(registers[43], "1");
  EXPECT_EQ(registers[42], "342");
  EXPECT_EQ(registers[44], "avistado");  // the boat clicked
  EXPECT_EQ(registers[45], "1");         // the compass, which followed the window's drag
  const auto objects = ConfigLines(dir / "Farol.obx");
  ASSERT_EQ(objects.size(), 40u);
  for (size_t first = 0; first < objects.size(); first += 8)
    EXPECT_EQ(objects[first + 3], "usado") << objects[first];  // everything found was used
  EXPECT_EQ(ConfigLines(dir / "Farol.ini")[10], "lanterna");   // where the game ended
  EXPECT_GT(std::filesystem::file_size(dir / "path.png"), 1000u);
  // The map so far: the quay, the boat and the path found, the door not
  // yet, the marker on the path. The map page starts at (20, 20).
  Bitmap map;
  ASSERT_NO_THROW(map.LoadImageFile(dir / "map.png"));
  const Color found = 0xB0D9E8, unknown = 0x24303A, marker = 0x2B39C0;  // BBGGRR
  EXPECT_EQ(map.Pixel(20 + 228, 20 + 344), found);                      // quay
  EXPECT_EQ(map.Pixel(20 + 398, 20 + 344), found);                      // boat
  EXPECT_EQ(map.Pixel(20 + 228, 20 + 274), found);                      // path
  EXPECT_EQ(map.Pixel(20 + 228, 20 + 204), unknown);                    // door
  EXPECT_EQ(map.Pixel(20 + 284, 20 + 274), marker);
  EXPECT_GT(std::filesystem::file_size(dir / "ending.png"), 1000u);

  // The rain over the quay: the streaks of its picture, wherever they have
  // fallen to, in their own colour on the scene (a few under the caption).
  Bitmap rain, quay;
  ASSERT_NO_THROW(rain.LoadImageFile(dir / "chuva.bmp"));
  ASSERT_NO_THROW(quay.LoadImageFile(dir / "quay-rain.png"));
  const Color streak = 0xF2E8DF;  // BBGGRR
  int streaks = 0, seen = 0;
  for (int y = 0; y < rain.Height(); ++y)
    for (int x = 0; x < rain.Width(); ++x) {
      streaks += rain.Pixel(x, y) == streak;
      seen += quay.Pixel(20 + x, 20 + y) == streak;
    }
  EXPECT_GT(streaks, 1000);
  EXPECT_GT(seen, streaks * 8 / 10);

  // The boat's log book in its box over the scene, its tide picture beside
  // the text, its thumb at the top of the track; four wheel steps take the
  // thumb to the track's bottom. The box starts at (84, 70), its bar at x 514.
  const Color parchment = 0xC0DCE8, tide_paper = 0xD2EAF3, thumb = 0x3C6F8C, track = 0xA8CBD8;
  Bitmap log, log_end;
  ASSERT_NO_THROW(log.LoadImageFile(dir / "boat-log.png"));
  ASSERT_NO_THROW(log_end.LoadImageFile(dir / "boat-log-end.png"));
  EXPECT_EQ(log.Pixel(84, 70), parchment);
  EXPECT_EQ(log.Pixel(110, 160), tide_paper);
  EXPECT_EQ(log.Pixel(518, 70), thumb);
  EXPECT_EQ(log.Pixel(518, 359), track);
  EXPECT_EQ(log_end.Pixel(518, 70), track);
  EXPECT_EQ(log_end.Pixel(518, 359), thumb);
  // The letter's page: the keeper's 200 x 150 sketch at (20, 48) on its
  // canvas, which the page shows from (20, 20).
  Bitmap letter;
  ASSERT_NO_THROW(letter.LoadImageFile(dir / "letter.png"));
  const Color sketch_paper = 0xC0DCE8, page = 0x33241A;
  EXPECT_EQ(letter.Pixel(40, 68), sketch_paper);
  EXPECT_EQ(letter.Pixel(239, 217), sketch_paper);
  EXPECT_EQ(letter.Pixel(240, 218), page);
  // The compass's own window: the needle, and what the click wrote below it.
  Bitmap compass;
  ASSERT_NO_THROW(compass.LoadImageFile(dir / "compass.png"));
  EXPECT_EQ(compass.Width(), 120);
  EXPECT_EQ(compass.Pixel(60, 30), 0x2B39C0u);  // the red needle, BBGGRR
  EXPECT_EQ(compass.Pixel(32, 92), 0x33241Au);  // the label's dark ground
  // The boat on the gallery's panorama, 400 pixels into it, moves left by
  // the 200 the drag turned the view.
  Bitmap gallery, turned;
  ASSERT_NO_THROW(gallery.LoadImageFile(dir / "gallery.png"));
  ASSERT_NO_THROW(turned.LoadImageFile(dir / "gallery-turned.png"));
  const Color hull = 0x30527A;
  EXPECT_EQ(gallery.Pixel(20 + 445, 20 + 198), hull);
  EXPECT_NE(turned.Pixel(20 + 445, 20 + 198), hull);
  EXPECT_EQ(turned.Pixel(20 + 245, 20 + 198), hull);
}

// The storm: the runtime timer plays a thunder every 30 seconds while the
// player stands on the quay; time passes on the manual clock. Without a sound
// card the player says so once and plays on in silence.
TEST(Demo, ThunderRollsEveryHalfMinuteWithOrWithoutSound) {
  for (const char* driver : {"dummy", "nenhum"}) {
    TempDir dir;
    std::filesystem::copy(std::string(VELORA_SOURCE_DIR) + "/games/demo", dir.path(),
                          std::filesystem::copy_options::recursive);
    testing::WriteBytes(dir / "events.txt", "dblclick 400 250\nidle\nwait 65000\nquit\n");
    setenv("SDL_AUDIODRIVER", driver, 1);  // "nenhum": no such driver, no sound card
    const auto run =
        testing::RunProgram({VELORA_BINARY, dir / "Farol.ini", "--events", dir / "events.txt",
                             "--manual-clock", "--trace", dir / "trace.txt"},
                            dir);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(ConfigLines(dir / "Farol.rgs")[36], "2") << driver;
    const std::string trace = testing::ReadBytes(dir / "trace.txt");
    EXPECT_NE(trace.find("play mar.wav"), std::string::npos) << driver;
    EXPECT_NE(trace.find("playsnd trovao.wav"), std::string::npos) << driver;
    const bool silent = std::string(driver) == "nenhum";
    EXPECT_EQ(trace.find("no sound:") != std::string::npos, silent) << driver;
    EXPECT_EQ(run.errors.find("velora: no sound:") != std::string::npos, silent) << run.errors;
  }
}

// A typed command opens the keeper's logbook, an HTML page; its link opens
// an answer box over the scene, and the answer comes back on the page.
TEST(Demo, TheKeepersLogbookTakesTheTypedNameBack) {
  TempDir dir;
  std::filesystem::copy(std::string(VELORA_SOURCE_DIR) + "/games/demo", dir.path(),
                        std::filesystem::copy_options::recursive);
  // The browser paints and reports a followed link a moment after the run.
  testing::WriteBytes(
      dir / "events.txt",
      "dblclick 400 250\nidle\ntype diario\nkey Return\nidle\nwait 1500\n"
      "shot " +
          dir /
              "page.png\n"
              "click 75 230\nwait 1500\nidle\ntype Maria\nkey Return\nidle\nquit\n");
  const auto run =
      testing::RunProgram({VELORA_BINARY, dir / "Farol.ini", "--events", dir / "events.txt"}, dir);
  ASSERT_EQ(run.status, 0) << run.errors;
  // Nothing the player did not ask for, the browser's start included.
  EXPECT_EQ(run.errors, "");
  EXPECT_EQ(ConfigLines(dir / "Farol.rgs")[35], "Maria");
  const std::string page = testing::ReadBytes(dir / "tmp.htm");
  EXPECT_NE(page.find("De guarda esta noite: Maria\r\n"), std::string::npos) << page;
  EXPECT_GT(std::filesystem::file_size(dir / "page.png"), 1000u);
}

// Asked for, the browser engine's messages come back.
TEST(Demo, TheLogbookPageSaysMoreWhenVerbose) {
  TempDir dir;
  std::filesystem::copy(std::string(VELORA_SOURCE_DIR) + "/games/demo", dir.path(),
                        std::filesystem::copy_options::recursive);
  testing::WriteBytes(dir / "events.txt",
                      "dblclick 400 250\nidle\ntype diario\nkey Return\nidle\nwait 1500\nquit\n");
  const auto run = testing::RunProgram(
      {VELORA_BINARY, dir / "Farol.ini", "--events", dir / "events.txt", "--verbose"}, dir);
  ASSERT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.errors, "");
}

// Makes a folder read-only for the player: by its mode, or where the mode
// does not stop the user (root), by a read-only view of it in a mount
// namespace of the player's own.
class ReadOnlyFolder {
 public:
  ReadOnlyFolder(std::string folder, const TempDir& work)
      : folder_(std::move(folder)), work_(work), script_(work / "read-only.sh") {
    ::chmod(folder_.c_str(), 0555);
    if (::access(folder_.c_str(), W_OK) != 0) return;
    testing::WriteBytes(script_,
                        "folder=$1; shift\n"
                        "exec unshare -m sh -c 'mount --bind \"$0\" \"$0\" && "
                        "mount -o remount,bind,ro \"$0\" && exec \"$@\"' \"$folder\" \"$@\"\n");
    mounted_ = true;
  }
  ~ReadOnlyFolder() { ::chmod(folder_.c_str(), 0755); }
  // Whether the player would see the folder read-only.
  bool Holds() const {
    return !mounted_ ||
           testing::RunProgram(Wrap({"/bin/sh", "-c", "test ! -w \"$0\"", folder_}), work_)
                   .status == 0;
  }
  std::vector<std::string> Wrap(std::vector<std::string> args) const {
    if (mounted_) args.insert(args.begin(), {"/bin/sh", script_, folder_});
    return args;
  }

 private:
  std::string folder_;
  const TempDir& work_;
  std::string script_;
  bool mounted_ = false;
};

// The player as started on a game in `game`, the folder read-only, its
// data folder in `data`.
std::vector<std::string> ReadOnlyGameArgs(const ReadOnlyFolder& read_only, const TempDir& work,
                                          const TempDir& data, const std::string& ini,
                                          const std::string& events) {
  testing::WriteBytes(work / "events.txt", events);
  return read_only.Wrap({"/usr/bin/env", "XDG_DATA_HOME=" + data.path(), VELORA_BINARY, ini,
                         "--events", work / "events.txt"});
}

// Installed where the player may not write, a game keeps what it saves in
// the data folder and reads it from there at the next start.
TEST(ReadOnlyGame, SavesInTheDataFolderAndReadsThemBack) {
  TempDir work, data;
  const std::string game = work / "teste/";
  std::filesystem::create_directory(game);
  testing::WriteFixtureGame(game);
  testing::WriteBytes(game + "start.scp", "inc 1\r\n");
  const std::string registers_before = testing::ReadBytes(game + "Teste.rgs");
  const ReadOnlyFolder read_only(game, work);
  if (!read_only.Holds()) GTEST_SKIP() << "no way to make a folder read-only here";
  for (int run = 1; run <= 2; ++run) {
    const auto outcome = testing::RunProgram(
        ReadOnlyGameArgs(read_only, work, data, game + "Teste.ini", "dblclick 50 50\nidle\nquit\n"),
        work);
    ASSERT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_EQ(ConfigLines(data / "velora/Teste/Teste.rgs")[1], std::to_string(run));
  }
  EXPECT_EQ(testing::ReadBytes(game + "Teste.rgs"), registers_before);
}

// The HTML page is written there too, and shown from there.
TEST(ReadOnlyGame, TheDemosLogbookPageWorksFromTheDataFolder) {
  TempDir work, data;
  const std::string game = work / "farol/";
  std::filesystem::copy(std::string(VELORA_SOURCE_DIR) + "/games/demo", game,
                        std::filesystem::copy_options::recursive);
  const ReadOnlyFolder read_only(game, work);
  if (!read_only.Holds()) GTEST_SKIP() << "no way to make a folder read-only here";
  const auto run = testing::RunProgram(
      ReadOnlyGameArgs(read_only, work, data, game + "Farol.ini",
                       "dblclick 400 250\nidle\ntype diario\nkey Return\nidle\nwait 1500\n"
                       "click 75 230\nwait 1500\nidle\ntype Maria\nkey Return\nidle\nquit\n"),
      work);
  ASSERT_EQ(run.status, 0) << run.errors;
  const std::string saved = data / "velora/Farol/";
  EXPECT_EQ(ConfigLines(saved + "Farol.rgs")[35], "Maria");
  EXPECT_FALSE(std::filesystem::exists(game + "tmp.htm"));
  const std::string page = testing::ReadBytes(saved + "tmp.htm");
  EXPECT_NE(page.find("De guarda esta noite: Maria\r\n"), std::string::npos) << page;
}

// A typed command shows the boat through the keeper's spyglass on the
// monitor, enlarged over the whole screen (the toolkit's offscreen screen is
// 800 x 800: the 640 x 420 game is enlarged 1.25 times, 137 pixels below the
// top); its link brings the game back to the quay.
TEST(Demo, TheSpyglassShowsTheBoatOnTheMonitor) {
  TempDir dir;
  std::filesystem::copy(std::string(VELORA_SOURCE_DIR) + "/games/demo", dir.path(),
                        std::filesystem::copy_options::recursive);
  const std::string shot = dir / "spyglass.png";
  testing::WriteBytes(dir / "events.txt",
                      "dblclick 400 250\nidle\ntype luneta\nkey Return\nidle\n"
                      "shot " +
                          shot + "\nclick 670 641\nidle\nquit\n");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const auto run = testing::RunProgram({VELORA_BINARY, dir / "Farol.ini", "--events",
                                        dir / "events.txt", "--trace", dir / "trace.txt"},
                                       dir);
  ASSERT_EQ(run.status, 0) << run.errors;
  Bitmap spyglass;
  ASSERT_NO_THROW(spyglass.LoadImageFile(shot));
  ASSERT_EQ(spyglass.Width(), 800);
  EXPECT_EQ(spyglass.Pixel(5, 5), 0x26160E);  // the bars' colour, BBGGRR
  // The sail, at (310, 140) of the 568 x 280 picture stretched to the width.
  const Color sail = spyglass.Pixel(310 * 800 / 568, 137 + 140 * 394 / 280);
  EXPECT_NEAR(sail & 0xFF, 0xE8, 12);
  EXPECT_NEAR((sail >> 8) & 0xFF, 0xE0, 12);
  EXPECT_NEAR(sail >> 16, 0xCC, 12);
  const std::string trace = testing::ReadBytes(dir / "trace.txt");
  EXPECT_NE(trace.find("Executando script: voltar.scp"), std::string::npos);
  // And back on the quay.
  EXPECT_NE(trace.find("tela= cais.jpg", trace.find("voltar.scp")), std::string::npos);
}

// The fishing boat's way home ("guiar" typed) in the arcade window over the
// scene: each click on West, North or East moves the boat one cell. Straight
// north it runs onto the reef; through the two gaps it reaches the quay.
TEST(Demo, TheBoatMiniGameEndsOnTheRocksOrAtTheQuay) {
  // The buttons, in the main window's coordinates (the arcade lies at (20, 20)).
  const std::map<char, std::string> kButton = {
      {'O', "click 110 364"}, {'N', "click 310 364"}, {'L', "click 510 364"}};
  const struct {
    const char* moves;
    const char* outcome;
  } kCases[] = {{"NNN", "bateu"}, {"NNOOONNNNNLLLLLLLNNNOOONNNN", "chegou"}};
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const auto& c : kCases) {
    TempDir dir;
    std::filesystem::copy(std::string(VELORA_SOURCE_DIR) + "/games/demo", dir.path(),
                          std::filesystem::copy_options::recursive);
    const std::string shot = dir / "arcade.png";
    std::string events = "dblclick 400 250\nidle\ntype guiar\nkey Return\nwait 600\n";
    events += "shot " + shot + " arcade\n";
    for (const char* move = c.moves; *move; ++move) events += kButton.at(*move) + "\nwait 120\n";
    events += "wait 2500\nidle\nquit\n";
    testing::WriteBytes(dir / "events.txt", events);
    const auto run = testing::RunProgram(
        {VELORA_BINARY, dir / "Farol.ini", "--events", dir / "events.txt"}, dir);
    ASSERT_EQ(run.status, 0) << run.errors;
    EXPECT_EQ(ConfigLines(dir / "Farol.rgs")[48], c.outcome) << c.moves;
    // Before the first move: the boat's sail at its start cell (13, 14).
    Bitmap arcade;
    ASSERT_NO_THROW(arcade.LoadImageFile(shot));
    EXPECT_EQ(arcade.Dimensions(), (Size{560, 360}));
    const Color sail = arcade.Pixel(13 * 20 + 13, 14 * 20 + 12);
    EXPECT_GT(sail & 0xFF, 0xC0) << std::hex << sail;
  }
}

// A command's arguments are trimmed, so a space that ends a line is lost:
// "Você pegou " joined to a name reads "Você pegouuma lata".
TEST(Demo, NoScriptLineEndsInASpaceThatWouldBeTrimmed) {
  for (const auto& entry :
       std::filesystem::directory_iterator(std::string(VELORA_SOURCE_DIR) + "/games/demo")) {
    if (entry.path().extension() != ".scp") continue;
    std::istringstream lines(testing::ReadBytes(entry.path()));
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
      ++number;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      EXPECT_FALSE(!line.empty() && (line.back() == ' ' || line.back() == '\t'))
          << entry.path().filename() << " line " << number << ": " << line;
    }
  }
}

}  // namespace
}  // namespace velora
