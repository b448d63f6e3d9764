// The register files: values (.rgs) and names (.nrg), and every way a script
// argument refers to a register, with each entry read as such an argument.
#include "fuzz/fuzz_support.h"
#include "platform/error.h"
#include "script/registers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velora;
  const std::string path = fuzz::WriteScratchFile("Teste.rgs", data, size);
  Registers registers;
  try {
    registers.LoadValues(path);
    registers.LoadNames(path);
  } catch (const PlatformError&) {
    return 0;
  }
  registers.SetCount(static_cast<int>(registers.Values().size()) - 1);
  for (const std::string& entry : registers.Values()) {
    registers.FindName(entry);
    registers.ResolveNumberRef(entry);
    registers.NameAsValue(entry);
    registers.NameAsIndex(entry);
  }
  return 0;
}
