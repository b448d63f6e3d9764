// The WAV header check: the waves games bring are trusted with the length
// they hold, and the library is handed only their format and data.
#include "platform/wave_header.h"

#include <gtest/gtest.h>

#include <string>

#include "support/wave_bytes.h"

namespace velora {
namespace {

// Writes the low `bytes` bytes of `value`, least significant first, and drops any higher bits;
// Little(0x1234, 2) gives the byte 0x34 and then 0x12.
std::string Little(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The size field counts only `contents`. An odd size gets one zero pad byte after it so the next
// chunk starts on an even offset; 1103 data bytes give a size field of 1103 but take 1104 bytes.
std::string Chunk(const std::string& id, const std::string& contents) {
  return id + Little(static_cast<uint32_t>(contents.size()), 4) + contents +
         (contents.size() % 2 ? std::string(1, '\0') : "");
}

// The RIFF size covers the "WAVE" tag plus all the chunks, which is the whole file less its first
// 8 bytes.
std::string Riff(const std::string& chunks) {
  return "RIFF" + Little(static_cast<uint32_t>(4 + chunks.size()), 4) + "WAVE" + chunks;
}

// The byte rate is derived as rate * block_align; 48000 Hz with 3-byte blocks gives 144000.
// `extension` is appended as raw bytes, so its own length field must be included by the caller.
std::string Format(uint16_t format, uint16_t channels, uint32_t rate, uint16_t block_align,
                   uint16_t bits, const std::string& extension = "") {
  return Little(format, 2) + Little(channels, 2) + Little(rate, 4) + Little(rate * block_align, 4) +
         Little(block_align, 2) + Little(bits, 2) + extension;
}

TEST(WaveHeader, TheWavesGamesBringAreTrustedWithTheLengthTheyHold) {
  // The leading 22 counts the extension bytes that follow it: 2 + 4 + 2 + 14.
  const std::string float_subformat = Little(22, 2) + Little(32, 2) + Little(3, 4) + Little(3, 2) +
                                      std::string("\0\0\0\0\x10\0\x80\0\0\xAA\0\x38\x9B\x71", 14);
  // Every case lasts 100 ms except the cut one. For 24-bit, 14400 / 144000 bytes per second is 0.1
  // s. For 8-bit, 1103 / 11025 is just over 0.1 s and is still 100 ms. For the float case, 6400 /
  // (8000 * 8) is 0.1 s. In the last case only 2206 data bytes remain after the 44-byte head, and
  // it is expected to last 50 ms.
  const struct {
    const char* name;
    std::string bytes;
    int ms;
  } cases[] = {
      {"16-bit mono", testing::WaveBytes({}), 100},
      {"8-bit, odd data",
       Riff(Chunk("fmt ", Format(1, 1, 11025, 1, 8)) + Chunk("data", std::string(1103, '\0'))),
       100},
      {"24-bit",
       Riff(Chunk("fmt ", Format(1, 1, 48000, 3, 24)) + Chunk("data", std::string(14400, '\0'))),
       100},
      {"float, extensible",
       Riff(Chunk("fmt ", Format(0xFFFE, 2, 8000, 8, 32, float_subformat)) +
            Chunk("data", std::string(6400, '\0'))),
       100},
      {"IMA ADPCM",
       Riff(Chunk("fmt ", Format(0x11, 1, 8000, 256, 4, Little(2, 2) + Little(505, 2))) +
            Chunk("fact", Little(4000, 4)) + Chunk("data", std::string(400, '\0'))),
       100},
      {"chunks around the format",
       Riff(Chunk("LIST", "INFO" + Chunk("INAM", "farol")) +
            Chunk("fmt ", Format(1, 1, 22050, 2, 16)) + Chunk("smpl", std::string(36, '\0')) +
            Chunk("data", std::string(4410, '\0'))),
       100},
      {"data cut short", testing::WaveBytes({}).substr(0, 44 + 2206), 50},
  };
  // Each case must read with an empty problem text as well as the expected length.
  for (const auto& c : cases) {
    const WaveHeader wave = ReadWaveHeader(c.bytes);
    EXPECT_EQ(wave.problem, "") << c.name;
    EXPECT_EQ(wave.LengthMs(), c.ms) << c.name;
  }
}

TEST(WaveHeader, OnlyTheFormatAndTheDataHeldReachTheLibrary) {
  const std::string data(300, '\x55');
  // The data chunk declares 4410 bytes but only 300 follow, and LIST and smpl chunks surround the
  // format.
  std::string bytes =
      Riff(Chunk("LIST", "INFO") + Chunk("fmt ", Format(1, 1, 22050, 2, 16)) +
           Chunk("smpl", std::string(60, '\x7F')) + "data" + Little(4410, 4) + data);
  const WaveHeader wave = ReadWaveHeader(bytes);
  ASSERT_EQ(wave.problem, "");
  // The result is the plain head written for 300 data bytes followed by the data itself. The
  // declared 4410 gives way to the bytes actually held, and the LIST and smpl chunks are gone.
  EXPECT_EQ(KeepFormatAndData(bytes, wave), testing::WaveHead({.data_bytes = 300}) + data);
}

}  // namespace
}  // namespace velora
