#pragma once
// Game files as a game written on Windows expects them: "\" separates
// folders, names match without regard to letter case, lines end in CR LF.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velora {

// The real path of a game file. "\" counts as "/"; at each folder level an
// exact match wins, else the first case-insensitive match in name order.
// Parts that match nothing are kept (as UTF-8), so the result can be created.
std::string ResolveGamePath(std::string_view path);
bool GameFileExists(std::string_view path);
// The real path a game file is written to: as ResolveGamePath, but inside
// the save overlay's data folder when one lies over the path's folder.
std::string ResolveGameWritePath(std::string_view path);

// A game installed where the player may not write (a system folder, a
// read-only medium) keeps what it writes in a data folder of the user's laid
// over the game's folder: a write to a path inside `game_folder` goes to the
// same place inside `data_folder`, and a read finds a file there first. Both
// are absolute and end in "/". None: every path is its own.
struct SaveOverlay {
  std::string game_folder, data_folder;
};
void SetSaveOverlay(std::optional<SaveOverlay> overlay);
// Whether the player may create files in `folder`.
bool FolderWritable(const std::string& folder);
// Whether a name that a game or its server gives stays inside the folder it
// is joined to: no root, no drive, no step up (a backslash counts as "/").
bool StaysInsideFolder(std::string_view name);

// What tells one version of a file from another. Any write or replacement
// changes the change time, which nothing can set back.
struct FileStamp {
  uint64_t device = 0, inode = 0, size = 0;
  int64_t modified_ns = 0, changed_ns = 0;  // since the epoch
  bool operator==(const FileStamp&) const = default;
};
// The stamp of a game file (resolved as above); none when it does not exist.
std::optional<FileStamp> GameFileStamp(std::string_view path);
// The time file times are taken from, in nanoseconds since the epoch.
int64_t FileClockNs();

// Lines of a text file; a line ends at CR LF, CR or LF, and a last line
// without a break still counts. Throws PlatformError when it cannot be read.
std::vector<std::string> ReadLineFile(std::string_view path);
// The whole file as bytes. Throws PlatformError when it cannot be read.
std::string ReadWholeFile(std::string_view path);
std::vector<std::string> SplitLines(std::string_view text);

// Writes every line followed by CR LF, through a temporary file flushed to
// the disk and renamed over the old one, so neither a failed write nor a
// power cut leaves a half-written game file. The old file's mode stays; one
// marked read-only (no write bit for anyone) is not replaced. Throws
// PlatformError on failure.
void WriteLineFile(std::string_view path, const std::vector<std::string>& lines);
void WriteWholeFile(std::string_view path, std::string_view bytes);

// Files of values the game keeps (registers, objects, configuration) are line
// files whose values may hold line breaks (a web reply, a typed text): each CR
// and LF inside a value is written as the control character 0x1E and 0x1F and
// read back as the break, so one value never splits into two lines and shifts
// the rest. A file without such values is a plain line file.
inline constexpr char kSavedCr = '\x1E', kSavedLf = '\x1F';
std::vector<std::string> ReadValueFile(std::string_view path);
void WriteValueFile(std::string_view path, const std::vector<std::string>& values);
// Appends one CR LF line, creating the file when it does not exist.
void AppendLineToFile(std::string_view path, std::string_view line);

// Whether writes wait for the disk; only benchmarks turn it off, to show
// what the wait costs.
void SetSavesFlushed(bool flushed);

// The files of one save: each is tried even when one before it failed, so
// nothing that can be written is lost; Finish throws one PlatformError that
// lists every failure, one a line.
class SaveBatch {
 public:
  void Write(const std::function<void()>& write);
  void Finish() const;

 private:
  std::vector<std::string> failures_;
};

}  // namespace velora
