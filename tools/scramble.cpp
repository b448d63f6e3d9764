// velora-scramble: turns a plain script (.scp) into the scrambled form (.scx)
// the player decodes when configuration line 91 is "x", and back.
#include "script/scramble.h"

#include <cstdio>
#include <string>

#include "platform/error.h"
#include "platform/files.h"

using namespace velora;

int main(int argc, char** argv) {
  const std::string mode = argc == 4 ? argv[1] : "";
  if (mode != "encode" && mode != "decode") {
    std::fputs(
        "Usage: velora-scramble encode|decode INPUT OUTPUT\n"
        "  encode  a plain script (.scp) into a scrambled one (.scx)\n"
        "  decode  a scrambled script back into plain text\n",
        stderr);
    return 2;
  }
  try {
    const auto lines = ReadLineFile(argv[2]);
    if (mode == "encode") {
      WriteLineFile(argv[3], EncodeScrambled(lines));
    } else {
      auto decoded = DecodeScrambled(lines, argv[2]);
      for (auto& line : decoded) line.pop_back();  // the space decoding adds
      WriteLineFile(argv[3], decoded);
    }
  } catch (const PlatformError& e) {
    std::fprintf(stderr, "velora-scramble: %s\n", e.what());
    return 1;
  }
  return 0;
}
