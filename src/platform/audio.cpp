/*
 * Silent playback with timing: WaveLengthMs reads a WAV file's length from its header, and
 * NullAudio sets an end time that far ahead on its clock, which MusicPlaying, MusicAtEnd and
 * MusicLeftMs compare against. Without a clock the music stays stopped and waits take no time.
 */
#include "platform/audio.h"

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/regular_file.h"
#include "platform/wave_header.h"

namespace velora {

int WaveLengthMs(const std::string& path) {
  try {
    return ReadWaveHeader(ReadRegularFile(ResolveGamePath(path), kMostMusicFileBytes)).LengthMs();
  } catch (const PlatformError&) {
    return 0;  // as long as silence
  }
}

uint64_t NullAudio::Now() const {
  return clock_ ? clock_->Now() : 0;
}

void NullAudio::PlayMusic(const std::string& file) {
  music_ = file;
  ReplayMusic();
}

void NullAudio::ReplayMusic() {
  if (music_.empty() || !clock_) return;
  music_stopped_ = false;
  // An unreadable file gives 0, so the music is at its end at once.
  music_ends_ = Now() + static_cast<uint64_t>(WaveLengthMs(music_));
}

bool NullAudio::MusicPlaying() const {
  return !music_stopped_ && Now() < music_ends_;
}

bool NullAudio::MusicAtEnd() const {
  return !music_stopped_ && Now() >= music_ends_;
}

int NullAudio::MusicLeftMs() const {
  return MusicPlaying() ? static_cast<int>(music_ends_ - Now()) : 0;
}

void NullAudio::PlaySoundAndWait(const std::string& file) {
  if (clock_) clock_->Sleep(WaveLengthMs(file));
}

}  // namespace velora
