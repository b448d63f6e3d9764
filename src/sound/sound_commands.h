#pragma once
// Music, sound effects and game fonts: "play", "volume=", "looping=",
// "playsnd", "instalfonte".
namespace velora {

class CommandTable;
void RegisterSoundCommands(CommandTable& table);

}  // namespace velora
