// The scrambled-script decoder, and its round trip with the encoder.
#include <cstdlib>

#include "platform/error.h"
#include "platform/files.h"
#include "script/scramble.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velora;
  const std::vector<std::string> lines =
      SplitLines(std::string_view(reinterpret_cast<const char*>(data), size));
  try {
    DecodeScrambled(lines, "fuzz.scx");
  } catch (const PlatformError&) {
  }
  // Any text scrambled and decoded comes back, each line followed by a space.
  const std::vector<std::string> decoded = DecodeScrambled(EncodeScrambled(lines), "fuzz.scx");
  if (decoded.size() != lines.size()) std::abort();
  for (size_t i = 0; i < lines.size(); ++i)
    if (decoded[i] != lines[i] + " ") std::abort();
  return 0;
}
