// Script lines through the line parser and the interpreter, on a scratch game.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velora::fuzz::ScratchGame game({{"fuzz.scp", data, size}});
  if (game.Start()) game.RunScript("fuzz", 2000);
  return 0;
}
