/*
 * Script commands for music, sound effects and font installation. Each reads its arguments from
 * the interpreter line, notes them for the trace and acts on the running game's Sound. File names
 * go through SoundPath or the same folder check before any file is touched. The looping flag is
 * read only when PlayMusic starts a track, which sets the timer accordingly.
 */
#include "sound/sound_commands.h"

#include <optional>

#include "platform/audio.h"
#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/font_install.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "sound/sound.h"

namespace velora {
namespace {

// Music and sounds are named from the game folder, where the Windows player
// was always started; a name that leaves it is refused.
std::optional<std::string> SoundPath(Interpreter& line, const std::string& file) {
  if (!StaysInsideFolder(file)) {
    line.Note(kRefused);
    return std::nullopt;
  }
  return line.game.game_folder + file;
}

void PlayMusic(Interpreter& line) {
  Sound& sound = SoundOf(line);
  const std::string file = line.Value(1);
  line.Note(file);
  if (file == "off") {
    sound.audio.StopMusic();
    sound.idle.TurnOff(sound.looping_timer);
    return;
  }
  const std::optional<std::string> path = SoundPath(line, file);
  if (!path) return;
  if (!GameFileExists(*path)) return line.Note(" <--- arquivo n\xE3o existe");
  sound.audio.PlayMusic(*path);
  // The previous track may have stretched the interval to its own remaining time.
  sound.idle.SetInterval(sound.looping_timer, Sound::kLoopingCheckMs);
  if (sound.looping)
    sound.idle.TurnOn(sound.looping_timer);
  else
    sound.idle.TurnOff(sound.looping_timer);
}

void Volume(Interpreter& line) {
  const std::string text = line.Value(1);
  const int32_t volume = StrToInt(text.empty() ? "0" : text);
  line.Note(volume);
  SoundOf(line).audio.SetMusicVolume(volume);
}

void Looping(Interpreter& line) {
  // Any value but "on" turns looping off; the change takes effect at the next track started.
  SoundOf(line).looping = line.Value(1) == "on";
}

void PlaySound(Interpreter& line) {
  Audio& audio = SoundOf(line).audio;
  const std::string file = line.Value(1), mode = line.Value(2);
  if (file.empty()) return line.Note(" <--- n\xE3o definiu nome de arquivo .wav");
  line.Note(file);
  if (file == "off") {
    line.Note(",", mode);
    audio.StopSounds();
    return;
  }
  const std::optional<std::string> path = SoundPath(line, file);
  if (!path) return;
  // A mode other than empty or "on" plays nothing.
  if (mode.empty()) {
    audio.PlaySound(*path);
  } else if (mode == "on") {
    audio.PlaySoundAndWait(*path);
    line.Note(",", mode);
    line.host.ScriptClock().Messages().Pump();
  }
}

void InstallFont(Interpreter& line) {
  const std::string name = line.Value(1);
  std::string file = line.Value(2);
  if (name.empty()) return;
  if (file.empty()) file = "arial.ttf";
  // A name containing ".ttf" anywhere is kept as it is; otherwise the extension is added, so
  // "titulo" becomes "titulo.ttf".
  if (file.find(".ttf") == std::string::npos) file += ".ttf";
  if (!StaysInsideFolder(file)) return line.Note(kRefused);
  const std::string path = line.game.game_folder + file;
  if (!GameFileExists(path)) return;
  try {
    InstallFontFile(name, path);
  } catch (const PlatformError& error) {
    // A failed install is noted on the line instead of ending the run.
    line.Note(" <--- ", error.what());
  }
  line.host.ScriptClock().Messages().Pump();
}

}  // namespace

void RegisterSoundCommands(CommandTable& table) {
  // Each command has two names; the first argument of play and playsnd is marked as a sound.
  table.Add({"playmusic", "play"}, PlayMusic);
  table.Name({"playmusic", "play"}, 1, ArgumentKind::kSound);
  table.Add({"volume="}, Volume);
  table.Add({"looping="}, Looping);
  table.Add({"playsnd", "playsound"}, PlaySound);
  table.Name({"playsnd", "playsound"}, 1, ArgumentKind::kSound);
  table.Add({"instalfonte", "instalfont"}, InstallFont);
}

}  // namespace velora
