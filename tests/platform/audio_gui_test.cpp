// Audio over SDL2_mixer, through SDL's file-writing and absent drivers and
// without its module, and the silent null audio.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/clock.h"
#include "support/fixtures.h"

namespace velora {
namespace {

bool HasSound(const std::string& bytes) {
  return bytes.find_first_not_of('\0') != std::string::npos;
}

TEST(MixerAudio, ASoundPlayedAndWaitedForReachesTheDevice) {
  testing::TempDir dir;
  const std::string output = dir / "saida.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  testing::WriteWave(dir / "som.wav", 2205);
  SystemClock clock;
  int reports = 0;
  const auto count = [&](const std::string&) { ++reports; };
  {
    const auto audio = MakeMixerAudio(clock, count, VELORA_MODULE_DIR);
    audio->PlaySoundAndWait(dir / "som.wav");
  }
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(HasSound(testing::ReadBytes(output)));
}

TEST(MixerAudio, MusicPlaysUntilStoppedAndMissingFilesAreSilence) {
  testing::TempDir dir;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::WriteWave(dir / "musica.wav", 22050);
  SystemClock clock;
  int reports = 0;
  const auto count = [&](const std::string&) { ++reports; };
  const auto audio = MakeMixerAudio(clock, count, VELORA_MODULE_DIR);
  EXPECT_EQ(audio->PlayMusic(dir / "musica.wav"), "");
  EXPECT_TRUE(audio->MusicPlaying());
  audio->SetMusicVolume(250);
  audio->StopMusic();
  EXPECT_FALSE(audio->MusicPlaying());
  EXPECT_FALSE(audio->MusicAtEnd());  // stopped, not ended
  EXPECT_NE(audio->PlayMusic(dir / "nada.mid"), "");
  EXPECT_FALSE(audio->MusicPlaying());
  audio->PlaySound(dir / "nada.wav");
  audio->PlaySoundAndWait(dir / "nada.wav");
  EXPECT_EQ(reports, 0);
}

TEST(MixerAudio, AFileThatIsNotMusicIsAnErrorAndTheTrackBeforeIsClosed) {
  testing::TempDir dir;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::WriteWave(dir / "musica.wav", 22050);
  testing::WriteBytes(dir / "texto.mid", "isto n\xE3o \xE9 m\xFAsica");
  testing::WriteBytes(dir / "vazio.ogg", "");
  SystemClock clock;
  const auto audio = MakeMixerAudio(clock, nullptr, VELORA_MODULE_DIR);
  for (const char* file : {"texto.mid", "vazio.ogg"}) {
    ASSERT_EQ(audio->PlayMusic(dir / "musica.wav"), "");
    EXPECT_NE(audio->PlayMusic(dir / file), "") << file;
    EXPECT_FALSE(audio->MusicPlaying()) << file;
    EXPECT_FALSE(audio->MusicAtEnd()) << file;  // nothing open to replay
  }
}

TEST(MixerAudio, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  testing::TempDir dir;
  setenv("SDL_AUDIODRIVER", "nenhum", 1);
  testing::WriteWave(dir / "som.wav", 22050);
  SystemClock clock;
  std::string said;
  int reports = 0;
  const auto audio = MakeMixerAudio(
      clock,
      [&](const std::string& text) {
        said = text;
        ++reports;
      },
      VELORA_MODULE_DIR);
  EXPECT_EQ(audio->PlayMusic(dir / "som.wav"), "");
  audio->PlaySound(dir / "som.wav");
  audio->PlaySoundAndWait(dir / "som.wav");
  audio->SetMusicVolume(50);
  EXPECT_FALSE(audio->MusicPlaying());
  EXPECT_EQ(reports, 1);
  EXPECT_NE(said.find("no sound"), std::string::npos);
}

TEST(MixerAudio, WithoutItsModuleItSaysSoOnceAndStaysSilent) {
  testing::TempDir dir;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::WriteWave(dir / "som.wav", 22050);
  SystemClock clock;
  std::vector<std::string> said;
  const auto note = [&](const std::string& text) { said.push_back(text); };
  const auto audio = MakeMixerAudio(clock, note, dir.path());
  audio->StopSounds();
  EXPECT_TRUE(said.empty()) << "stopping needs no sound card";
  EXPECT_EQ(audio->PlayMusic(dir / "som.wav"), "");
  audio->PlaySoundAndWait(dir / "som.wav");
  audio->SetMusicVolume(50);
  EXPECT_FALSE(audio->MusicPlaying());
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("no sound"), std::string::npos) << said[0];
  EXPECT_NE(said[0].find("libvelora_audio_mixer.so"), std::string::npos) << said[0];
}

TEST(NullAudio, PlaysNothing) {
  testing::TempDir dir;
  testing::WriteWave(dir / "som.wav", 22050);
  NullAudio audio;
  audio.PlayMusic(dir / "som.wav");
  audio.PlaySoundAndWait(dir / "som.wav");
  EXPECT_FALSE(audio.MusicPlaying());
}

TEST(NullAudio, AWaveLastsWhatItHolds) {
  testing::TempDir dir;
  testing::WriteWave(dir / "inteira.wav", 22050);
  testing::WriteWave(dir / "curta.wav", 22050);
  testing::WriteBytes(dir / "curta.wav",
                      testing::ReadBytes(dir / "curta.wav").substr(0, 44 + 4410));
  testing::WriteBytes(dir / "texto.wav", "RIFF....WAVE");
  const struct {
    const char* file;
    int ms;
  } cases[] = {{"inteira.wav", 1000}, {"curta.wav", 100}, {"texto.wav", 0}, {"nada.wav", 0}};
  for (const auto& c : cases) EXPECT_EQ(WaveLengthMs(dir / c.file), c.ms) << c.file;
}

}  // namespace
}  // namespace velora
