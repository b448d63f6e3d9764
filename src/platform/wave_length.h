#pragma once
// Reading a WAV's length from its header, shared by the silent audio and
// the mixer's module.
#include <istream>

namespace velora {

// The length in milliseconds of the sound a PCM WAV holds: what its header
// declares, or less when the file ends first; 0 for one that is not a WAV.
int WaveLengthMs(std::istream& wave);

}  // namespace velora
