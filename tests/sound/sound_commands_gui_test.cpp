// Music, sound effects and fonts as scripts drive them, on the recording
// audio and the manual clock: what each command notes, what it asks of the
// audio, how long a waited-for sound takes and when a track loops.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFont>
#include <QFontInfo>
#include <algorithm>
#include <filesystem>

#include "platform/application.h"
#include "support/engine_fixture.h"

namespace velora {
namespace {

using testing::EngineTest;

class SoundCommands : public EngineTest {
 protected:
  SoundCommands() {
    // By the lengths noted here, 22050 samples make one second, so efeito.wav lasts the 500 ms
    // that the waiting test checks.
    testing::WriteWave(dir / "musica.wav", 22050);  // a second
    testing::WriteWave(dir / "efeito.wav", 11025);  // half a second
    testing::WriteBytes(dir / "ruim.bad", "not music");
  }
  // The last trace line of `command`, after the line index.
  std::string TraceOf(const std::string& command) {
    const std::vector<std::string> lines = Trace();
    for (auto l = lines.rbegin(); l != lines.rend(); ++l)
      if (l->size() > 6 && l->compare(6, command.size(), command) == 0) return l->substr(6);
    return "(none)";
  }
  // Idle passes with the program active, `milliseconds` apart.
  void IdleFor(int milliseconds, int step = 10) {
    // With the default step, 3500 ms means 350 passes, each advancing the manual clock before the
    // idle timers run.
    for (int t = 0; t < milliseconds; t += step) {
      services.clock.Advance(step);
      services.idle.Pass(true);
    }
  }
};

TEST_F(SoundCommands, WhatEachCommandNotesAndAsks) {
  const std::string effect = dir / "efeito.wav";
  // Each case gives a line, the trace line it should leave, what the audio's music side is asked
  // and which effects are played. Paths that leave the game folder, by .. or as absolute paths
  // with either slash, are refused.
  const struct {
    std::string line;
    std::string noted;
    std::vector<std::string> music;
    std::vector<std::string> played;
  } cases[] = {
      {"play musica.wav", "play musica.wav", {"play " + dir / "musica.wav"}, {}},
      {"playmusic MUSICA.WAV", "playmusic MUSICA.WAV", {"play " + dir / "MUSICA.WAV"}, {}},
      {"play nada.mid", "play nada.mid <--- arquivo n\xC3\xA3o existe", {}, {}},
      {"play off", "play off", {"stop"}, {}},
      {"volume= 500", "volume= 500", {"volume 500"}, {}},
      {"volume=", "volume= 0", {"volume 0"}, {}},
      {"looping= on", "looping= ", {}, {}},
      {"play ../musica.wav", "play ../musica.wav <- refused", {}, {}},
      {"play " + dir / "musica.wav", "play " + dir / "musica.wav" + " <- refused", {}, {}},
      {"playsnd", "playsnd  <--- n\xC3\xA3o definiu nome de arquivo .wav", {}, {}},
      {"playsnd efeito.wav", "playsnd efeito.wav", {}, {effect}},
      {"playsnd sons\\trovao.wav", "playsnd sons\\trovao.wav", {}, {dir / "sons\\trovao.wav"}},
      {"playsound efeito.wav,on", "playsound efeito.wav,on", {}, {effect}},
      {"playsnd efeito.wav,off", "playsnd efeito.wav", {}, {}},
      {"playsnd ..\\efeito.wav", "playsnd ..\\efeito.wav <- refused", {}, {}},
      {"playsnd " + effect + ",on", "playsnd " + effect + " <- refused", {}, {}},
      {"playsnd C:\\efeito.wav", "playsnd C:\\efeito.wav <- refused", {}, {}},
      {"playsnd off,on", "playsnd off,on", {}, {"stop"}},
      {"playsnd off", "playsnd off,", {}, {"stop"}},
      {"instalfonte minha,minha", "instalfonte ", {}, {}},
      {"instalfonte minha,../minha", "instalfonte  <- refused", {}, {}},
  };
  for (const auto& c : cases) {
    // Cleared each round so that each case's expectations cover only its own line.
    audio.music.clear();
    audio.played.clear();
    errors.clear();
    Run(c.line);
    // The trace is looked up by the line's first word, the command itself.
    EXPECT_EQ(TraceOf(c.line.substr(0, c.line.find(' '))), c.noted) << c.line;
    EXPECT_EQ(audio.music, c.music) << c.line;
    EXPECT_EQ(audio.played, c.played) << c.line;
    EXPECT_TRUE(errors.empty()) << c.line;
  }
}

TEST_F(SoundCommands, ConversionAndOpenErrorsEndTheRun) {
  // Both scripts fail on their first line; R(1) staying empty shows the second line never ran.
  for (const char* script : {"volume= alto\nreg= 1,after", "play ruim.bad\nreg= 1,after"}) {
    errors.clear();
    Run(script);
    EXPECT_EQ(errors.size(), 1u) << script;
    EXPECT_EQ(R(1), "") << script;
  }
  // errors was cleared before the second script, so it holds only the open error from ruim.bad.
  EXPECT_EQ(errors[0], "not music");
}

TEST_F(SoundCommands, PlaySoundOnWaitsAsLongAsTheSound) {
  const uint64_t before = services.clock.Now();
  Run("playsnd efeito.wav,on");
  // The ",on" form blocks until the 500 ms effect ends, as the manual clock shows; without it no
  // time passes.
  EXPECT_EQ(services.clock.Now() - before, 500u);
  Run("playsnd efeito.wav");
  EXPECT_EQ(services.clock.Now() - before, 500u);
}

TEST_F(SoundCommands, ATrackLoopsOnlyWhenLoopingWasOnAtPlay) {
  const struct {
    const char* script;
    int replays;  // in three and a half seconds
  } cases[] = {
      {"looping= on\nplay musica.wav", 3},
      {"play musica.wav\nlooping= on", 0},  // on too late for this track
      {"looping= on\nplay musica.wav\nlooping= off", 0},
      {"looping= on\nplay musica.wav\nplay off", 0},
      {"looping= on\nplay musica.wav\nplay off\nplay musica.wav", 3},
      {"looping= on\nplay musica.wav\nlooping= x\nplay musica.wav", 0},
  };
  for (const auto& c : cases) {
    // Stops any track and turns looping off, so one case's track cannot replay during the next.
    Run("play off\nlooping= off");
    audio.music.clear();
    Run(c.script);
    IdleFor(3500);
    // musica.wav lasts a second, so a looping track replays at 1, 2 and 3 seconds within the 3500
    // ms.
    EXPECT_EQ(std::count(audio.music.begin(), audio.music.end(), "replay"), c.replays) << c.script;
  }
}

TEST_F(SoundCommands, AShorterTrackStartedWhileLoopingLoopsAtItsOwnEnd) {
  testing::WriteWave(dir / "curta.wav", 4410);  // a fifth of a second
  Run("looping= on\nplay musica.wav");
  // curta.wav lasts 200 ms, so 250 ms of idle brings exactly one replay; the one-second musica.wav
  // would have brought none.
  IdleFor(100);
  audio.music.clear();
  Run("play curta.wav");
  IdleFor(250);
  EXPECT_EQ(std::count(audio.music.begin(), audio.music.end(), "replay"), 1);
}

TEST_F(SoundCommands, AnotherIdleTimerTakesTheDriveFromLooping) {
  Run("looping= on\nplay musica.wav");
  // A second idle timer that is turned on is enough to stop the replays: musica.wav ends within
  // the 3000 ms and stays at its end.
  const auto rain = services.idle.Add(50, false, [] {});
  services.idle.TurnOn(rain);
  audio.music.clear();
  IdleFor(3000);
  EXPECT_TRUE(audio.music.empty());  // the track played to its end and stopped
  EXPECT_TRUE(audio.MusicAtEnd());
}

TEST_F(SoundCommands, NoReplayDuringARunNorWhileInactive) {
  Run("looping= on\nplay musica.wav");
  audio.music.clear();
  services.clock.Advance(1500);
  // Pass(false) means the program is inactive, so no replay comes even though the track is past
  // its end.
  services.idle.Pass(false);
  EXPECT_TRUE(audio.music.empty());
  // A busy check that returns true also holds the replay back; once it returns false, a single
  // replay follows.
  services.idle.SetBusy([] { return true; });
  services.idle.Pass(true);
  EXPECT_TRUE(audio.music.empty());
  services.idle.SetBusy([] { return false; });
  services.idle.Pass(true);
  EXPECT_EQ(audio.music, std::vector<std::string>{"replay"});
}

TEST_F(SoundCommands, AGameFontIsRegisteredUnderTheScriptsName) {
  // A font file that is no font, a missing one, a pipe and an endless
  // device are ignored; the trace says why, for all but the missing one.
  testing::WriteBytes(dir / "falsa.ttf", "not a font");
  // A FIFO gives nothing until a writer opens it, and /dev/zero never ends, so both must be
  // refused as not regular files.
  ASSERT_EQ(mkfifo((dir / "fila.ttf").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.ttf");
  Run("instalfonte Falsa,falsa\ninstalfont Nenhuma,nenhuma.ttf\ninstalfonte Fila,fila\n"
      "instalfonte Zero,zero\nreg= 1,ok");
  EXPECT_EQ(R(1), "ok");
  EXPECT_TRUE(errors.empty());
  std::vector<std::string> noted;
  for (const std::string& line : Trace())
    if (line.find("instalfont") != std::string::npos) noted.push_back(line);
  // A missing file leaves only the bare command in the trace, with no reason given.
  EXPECT_EQ(noted, (std::vector<std::string>{
                       "   0: instalfonte  <--- " + dir / "falsa.ttf" + ": not a font file",
                       "   1: instalfont ",
                       "   2: instalfonte  <--- " + dir / "fila.ttf" + ": not a regular file",
                       "   3: instalfonte  <--- " + dir / "zero.ttf" + ": not a regular file",
                   }));
  const std::string dejavu = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  ASSERT_TRUE(std::filesystem::exists(dejavu));
  // With no file named, the command uses arial.ttf from the game folder, as the family Qt reports
  // under the script's name shows.
  std::filesystem::copy_file(dejavu, dir / "arial.ttf");
  Run("instalfonte Fonte do Jogo");
  EXPECT_EQ(QFontInfo(QFont("Fonte do Jogo")).family(), "DejaVu Sans Mono");
}

}  // namespace
}  // namespace velora
