// The configuration file, read as the player starts a game with it.
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  velora::fuzz::ScratchGame game({{"Teste.ini", data, size}});
  game.Start();
  return 0;
}
