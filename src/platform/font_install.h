#pragma once
// A game's own TrueType font, registered for the rest of the program's life.
#include <string>

namespace velora {

// Text asking for the font `name` gets the font in the file at `path`. A
// file that is no font, not a regular file or over 64 MiB is not
// registered: throws PlatformError saying why.
void InstallFontFile(const std::string& name, const std::string& path);

}  // namespace velora
