#pragma once
// Reading a script file into its lines: plain, or scrambled.
#include <string>
#include <vector>

namespace velora {

// Plain scripts are Windows-1252 (one saved as UTF-8 is taken as meant);
// scrambled ones are decoded. Throws PlatformError when it cannot be read.
std::vector<std::string> ReadScriptFile(const std::string& folder, const std::string& file,
                                        bool scrambled);

}  // namespace velora
