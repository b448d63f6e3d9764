#pragma once
// Game files as a game written on Windows expects them: "\" separates
// folders, names match without regard to letter case, lines end in CR LF.
#include <string>
#include <string_view>
#include <vector>

namespace velora {

// The real path of a game file. "\" counts as "/"; at each folder level an
// exact match wins, else the first case-insensitive match in name order.
// Parts that match nothing are kept (as UTF-8), so the result can be created.
std::string ResolveGamePath(std::string_view path);
bool GameFileExists(std::string_view path);

// Lines of a text file; a line ends at CR LF, CR or LF, and a last line
// without a break still counts. Throws PlatformError when it cannot be read.
std::vector<std::string> ReadLineFile(std::string_view path);
// The whole file as bytes. Throws PlatformError when it cannot be read.
std::string ReadWholeFile(std::string_view path);
std::vector<std::string> SplitLines(std::string_view text);

// Writes every line followed by CR LF, through a temporary file renamed over
// the old one, so a failed write never leaves a half-written game file.
// Throws PlatformError on failure.
void WriteLineFile(std::string_view path, const std::vector<std::string>& lines);
void WriteWholeFile(std::string_view path, std::string_view bytes);
// Appends one CR LF line, creating the file when it does not exist.
void AppendLineToFile(std::string_view path, std::string_view line);

}  // namespace velora
