#include "platform/wave_length.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace velora {
namespace {

uint32_t Little(const char* bytes, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

// The bytes from here to the end of the stream.
uint64_t BytesLeft(std::istream& in) {
  const std::streampos here = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streamoff left = in.tellg() - here;
  return left > 0 ? static_cast<uint64_t>(left) : 0;
}

}  // namespace

int WaveLengthMs(std::istream& in) {
  char riff[12];
  if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE")
    return 0;
  uint32_t bytes_per_second = 0;
  char head[8];
  // Chunks in any order; the data chunk's size over the format's byte rate.
  while (in.read(head, 8)) {
    const std::string id(head, 4);
    const uint32_t size = Little(head + 4, 4);
    if (id == "fmt ") {
      char format[16];
      if (size < 16 || !in.read(format, 16)) return 0;
      bytes_per_second = Little(format + 8, 4);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (id == "data") {
      // A file cut short plays what it holds, not what its header promised.
      const uint64_t held = std::min<uint64_t>(size, BytesLeft(in));
      return bytes_per_second ? static_cast<int>(held * 1000 / bytes_per_second) : 0;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  return 0;
}

}  // namespace velora
