// Audio over SDL2_mixer, through SDL's file-writing and absent drivers and
// without its module, and the silent null audio.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/error.h"
#include "platform/system_clock.h"
#include "support/fixtures.h"
#include "support/gui_pump.h"
#include "support/wave_bytes.h"

namespace velora {
namespace {

bool HasSound(const std::string& bytes) {
  // True when any byte is non-zero; an empty or all-zero output counts as no sound.
  return bytes.find_first_not_of('\0') != std::string::npos;
}

TEST(MixerAudio, ASoundPlayedAndWaitedForReachesTheDevice) {
  testing::TempDir dir;
  const std::string output = dir / "saida.raw";
  // SDL's disk driver writes the mixed output to the file named in SDL_DISKAUDIOFILE.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
  testing::WriteWave(dir / "som.wav", 2205);
  SystemClock clock{testing::GuiPump()};
  int reports = 0;
  // Counts calls to the reporting callback; zero means no problem was reported.
  const auto count = [&](const std::string&) { ++reports; };
  {
    // audio is destroyed at the end of the block, before the output file is read.
    const auto audio = MakeMixerAudio(clock, count, VELORA_MODULE_DIR);
    audio->PlaySoundAndWait(dir / "som.wav");
  }
  EXPECT_EQ(reports, 0);
  EXPECT_TRUE(HasSound(testing::ReadBytes(output)));
}

TEST(MixerAudio, MusicPlaysUntilStoppedAndMissingFilesAreSilence) {
  testing::TempDir dir;
  // SDL's dummy driver accepts audio and plays it nowhere.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::WriteWave(dir / "musica.wav", 22050);
  SystemClock clock{testing::GuiPump()};
  int reports = 0;
  const auto count = [&](const std::string&) { ++reports; };
  const auto audio = MakeMixerAudio(clock, count, VELORA_MODULE_DIR);
  EXPECT_NO_THROW(audio->PlayMusic(dir / "musica.wav"));
  EXPECT_TRUE(audio->MusicPlaying());
  audio->SetMusicVolume(250);
  audio->StopMusic();
  EXPECT_FALSE(audio->MusicPlaying());
  EXPECT_FALSE(audio->MusicAtEnd());  // stopped, not ended
  // Missing music throws, while the missing sounds below are silent and report nothing.
  EXPECT_THROW(audio->PlayMusic(dir / "nada.mid"), PlatformError);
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
  SystemClock clock{testing::GuiPump()};
  // No reporter is passed, so only throws and the play state are checked.
  const auto audio = MakeMixerAudio(clock, nullptr, VELORA_MODULE_DIR);
  for (const char* file : {"texto.mid", "vazio.ogg"}) {
    // Music is started first each time, so the checks show that the failed call also closed the
    // earlier track.
    ASSERT_NO_THROW(audio->PlayMusic(dir / "musica.wav"));
    EXPECT_THROW(audio->PlayMusic(dir / file), PlatformError) << file;
    EXPECT_FALSE(audio->MusicPlaying()) << file;
    EXPECT_FALSE(audio->MusicAtEnd()) << file;  // nothing open to replay
  }
}

TEST(MixerAudio, AWaveWithADamagedOrAbsurdHeaderIsRefusedAsMusicAndIsSilentAsASound) {
  testing::TempDir dir;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // The default spec is a valid wave; the two cut cases end it at 30 and 36 bytes.
  const std::string sound = testing::WaveBytes({});
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"no channels", testing::WaveBytes({.channels = 0})},
      {"300 channels", testing::WaveBytes({.channels = 300, .block_align = 600})},
      {"no sample rate", testing::WaveBytes({.rate = 0, .byte_rate = 0})},
      {"4 GHz", testing::WaveBytes({.rate = 4'000'000'000u})},
      {"no block align", testing::WaveBytes({.block_align = 0})},
      {"block align of two channels", testing::WaveBytes({.block_align = 4})},
      {"no bits", testing::WaveBytes({.bits = 0})},
      {"12 bits", testing::WaveBytes({.bits = 12})},
      {"MP3 inside", testing::WaveBytes({.format = 0x55})},
      {"cut in the format chunk", sound.substr(0, 30)},
      {"no data chunk", sound.substr(0, 36)},
  };
  SystemClock clock{testing::GuiPump()};
  const auto audio = MakeMixerAudio(clock, nullptr, VELORA_MODULE_DIR);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::WriteBytes(dir / "ruim.wav", c.bytes);
    EXPECT_THROW(audio->PlayMusic(dir / "ruim.wav"), PlatformError);
    EXPECT_FALSE(audio->MusicPlaying());
    // Not wrapped in EXPECT_NO_THROW, yet any exception from either call would still fail the
    // test.
    audio->PlaySound(dir / "ruim.wav");
    audio->PlaySoundAndWait(dir / "ruim.wav");
  }
}

// A file that would hang the mixer or fill the memory is refused before it
// is read. Run apart, so that a hang ends in a failure instead of a stuck test.
TEST(MixerAudio, OnlyRegularFilesOfBoundedSizeAreReadAndNothingHangs) {
  // The threadsafe style runs the death test in a newly started copy of the test program instead
  // of a plain fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  testing::TempDir dir;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // A FIFO blocks whoever opens it to read, the link to /dev/zero never ends, and the directory is
  // not a file.
  ASSERT_EQ(mkfifo((dir / "fila.wav").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/zero", dir / "zero.wav");
  std::filesystem::create_directory(dir / "pasta.wav");
  // Silence that would last longer than any sound: six minutes in 64 MiB
  // and one more byte, and 12 minutes in a small file of 8-bit samples.
  const auto write_silence = [&](const std::string& name, const testing::WaveSpec& spec) {
    testing::WriteBytes(dir / name, testing::WaveHead(spec));
    // resize_file pads with zero bytes past the 44-byte header, so the data is silence of the
    // given length.
    std::filesystem::resize_file(dir / name, 44 + uint64_t{spec.data_bytes});
  };
  write_silence("grande.wav", {.channels = 2,
                               .rate = 44100,
                               .byte_rate = 176400,
                               .block_align = 4,
                               .data_bytes = kMostSoundFileBytes - 43});
  write_silence("longo.wav", {.rate = 11025,
                              .byte_rate = 11025,
                              .block_align = 1,
                              .bits = 8,
                              .data_bytes = 12 * 60 * 11025});
  write_silence("enorme.wav", {.data_bytes = kMostMusicFileBytes - 43});
  const auto refused = [&] {
    SystemClock clock{testing::GuiPump()};
    auto audio = MakeMixerAudio(clock, nullptr, VELORA_MODULE_DIR);
    bool all_refused = true;
    for (const char* music : {"fila.wav", "zero.wav", "pasta.wav", "enorme.wav"}) {
      try {
        audio->PlayMusic(dir / music);
        // Reached only when PlayMusic returns without throwing, so a single accepted file fails
        // the test.
        all_refused = false;
      } catch (const PlatformError&) {
      }
    }
    for (const char* sound : {"fila.wav", "zero.wav", "pasta.wav", "grande.wav", "longo.wav"}) {
      audio->PlaySound(dir / sound);
      audio->PlaySoundAndWait(dir / sound);
    }
    // Reset inside the child, which then leaves through _exit.
    audio.reset();
    return all_refused;
  };
  EXPECT_EXIT(
      {
        alarm(30);
        _exit(refused() ? 0 : 1);  // the toolkit is not ended twice
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(MixerAudio, WithoutADeviceItSaysSoOnceAndStaysSilent) {
  testing::TempDir dir;
  // "nenhum" names no SDL audio driver, so no device can open.
  setenv("SDL_AUDIODRIVER", "nenhum", 1);
  testing::WriteWave(dir / "som.wav", 22050);
  SystemClock clock{testing::GuiPump()};
  std::string said;
  int reports = 0;
  const auto audio = MakeMixerAudio(
      clock,
      [&](const std::string& text) {
        said = text;
        ++reports;
      },
      VELORA_MODULE_DIR);
  EXPECT_NO_THROW(audio->PlayMusic(dir / "som.wav"));
  audio->PlaySound(dir / "som.wav");
  audio->PlaySoundAndWait(dir / "som.wav");
  audio->SetMusicVolume(50);
  EXPECT_FALSE(audio->MusicPlaying());
  // Four calls yet one report: the lack of a device is reported only once.
  EXPECT_EQ(reports, 1);
  EXPECT_NE(said.find("no sound"), std::string::npos);
}

TEST(MixerAudio, WithoutItsModuleItSaysSoOnceAndStaysSilent) {
  testing::TempDir dir;
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  testing::WriteWave(dir / "som.wav", 22050);
  SystemClock clock{testing::GuiPump()};
  std::vector<std::string> said;
  const auto note = [&](const std::string& text) { said.push_back(text); };
  // The temporary folder holds no audio module, so loading it fails.
  const auto audio = MakeMixerAudio(clock, note, dir.path());
  audio->StopSounds();
  // StopSounds runs first and reports nothing; the report comes from a later call.
  EXPECT_TRUE(said.empty()) << "stopping needs no sound card";
  EXPECT_NO_THROW(audio->PlayMusic(dir / "som.wav"));
  audio->PlaySoundAndWait(dir / "som.wav");
  audio->SetMusicVolume(50);
  EXPECT_FALSE(audio->MusicPlaying());
  ASSERT_EQ(said.size(), 1u);
  EXPECT_NE(said[0].find("no sound"), std::string::npos) << said[0];
  // The report names the module file that could not be loaded.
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
  // Keeps the 44-byte header and 4410 bytes of data, so the length follows the data actually
  // present rather than the size the header declares.
  testing::WriteBytes(dir / "curta.wav",
                      testing::ReadBytes(dir / "curta.wav").substr(0, 44 + 4410));
  testing::WriteBytes(dir / "texto.wav", "RIFF....WAVE");
  ASSERT_EQ(mkfifo((dir / "fila.wav").c_str(), 0600), 0);
  const struct {
    const char* file;
    int ms;
  } cases[] = {{"inteira.wav", 1000},
               {"curta.wav", 100},
               {"texto.wav", 0},
               {"nada.wav", 0},
               {"fila.wav", 0}};
  // A header with no format, a missing file and a FIFO each give 0; the FIFO case also shows the
  // call returns instead of blocking.
  for (const auto& c : cases) EXPECT_EQ(WaveLengthMs(dir / c.file), c.ms) << c.file;
}

}  // namespace
}  // namespace velora
