#pragma once
// A game's own TrueType font, registered for the rest of the program's life.
#include <string>

namespace velora {

// Text asking for the font `name` gets the font in the file at `path`; a
// file that is no font, not a regular file or over 64 MiB is ignored.
// Returns whether it was registered.
bool InstallFontFile(const std::string& name, const std::string& path);

}  // namespace velora
