#include "script/script_file.h"

#include "platform/files.h"
#include "platform/text_codec.h"
#include "script/scramble.h"

namespace velora {
namespace {

// Scripts are Windows-1252 text. One saved as UTF-8 by a newer editor is
// taken as meant: it is valid UTF-8 with accents, which 1252 text with
// accents practically never is.
std::vector<std::string> AsWindows1252(std::vector<std::string> lines) {
  bool accented = false, utf8 = true;
  for (const std::string& line : lines) {
    for (unsigned char c : line) accented |= c >= 0x80;
    utf8 = utf8 && IsValidUtf8(line);
  }
  if (accented && utf8)
    for (std::string& line : lines) line = Utf8ToWin1252(line);
  return lines;
}

}  // namespace

std::vector<std::string> ReadScriptFile(const std::string& folder, const std::string& file,
                                        bool scrambled) {
  std::vector<std::string> lines = ReadLineFile(folder + file);
  return scrambled ? DecodeScrambled(lines, file) : AsWindows1252(std::move(lines));
}

}  // namespace velora
