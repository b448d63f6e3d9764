#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/error.h"
#include "platform/text_codec.h"

namespace velora {
namespace {

namespace fs = std::filesystem;

bool PathExists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

// A name as Windows-1252, whether it came from the disk (UTF-8) or a script.
std::string As1252(const std::string& name) {
  return IsValidUtf8(name) ? Utf8ToWin1252(name) : name;
}

std::string AsUtf8(const std::string& name) {
  return IsValidUtf8(name) ? name : Win1252ToUtf8(name);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The entry of `folder` that `name` stands for, or empty when none does.
std::string MatchInFolder(const std::string& folder, const std::string& name) {
  const std::string utf8 = AsUtf8(name);
  if (PathExists(JoinPath(folder, utf8))) return utf8;
  std::error_code ec;
  std::vector<std::string> entries;
  for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, ec))
    entries.push_back(entry.path().filename().string());
  std::sort(entries.begin(), entries.end());
  const std::string wanted = As1252(name);
  for (const auto& entry : entries) {
    if (EqualsIgnoreCase1252(As1252(entry), wanted)) return entry;
  }
  return {};
}

std::string ErrorText(const std::string& verb, std::string_view path, int error = errno) {
  return verb + " \"" + EscapeUnprintable(path) + "\". " + std::strerror(error);
}

bool g_flush_saves = true;
std::optional<SaveOverlay> g_overlay;

// The path inside the overlay's data folder that stands for `path`, when
// the path lies inside its game folder. The path is made plain first, so
// that no ".." leads out of the data folder.
std::optional<std::string> InOverlay(std::string_view path) {
  if (!g_overlay) return std::nullopt;
  std::string plain(path);
  std::replace(plain.begin(), plain.end(), '\\', '/');
  plain = fs::path(plain).lexically_normal().string();
  const std::string& game_folder = g_overlay->game_folder;
  if (plain.size() <= game_folder.size() || plain.compare(0, game_folder.size(), game_folder) != 0)
    return std::nullopt;
  return g_overlay->data_folder + plain.substr(game_folder.size());
}

// Windows will not replace a file marked read-only, that is one nobody may
// write. Checked by hand: permission bits do not stop root.
bool IsMarkedReadOnly(const struct stat& st) {
  return (st.st_mode & 0222) == 0;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// The bytes on the disk, taking the mode of the file they will replace.
// Closes the file; returns 0, or the errno of the step that failed.
int WriteAndClose(int fd, std::string_view bytes, const struct stat* old) {
  const bool written = (!old || ::fchmod(fd, old->st_mode & 07777) == 0) && WriteAll(fd, bytes) &&
                       (!g_flush_saves || ::fsync(fd) == 0);
  const int error = written ? 0 : errno;
  if (::close(fd) != 0 && written) return errno;
  return error;
}

// Whether the file holds these bytes already: writing them again would cost
// two flushes to the disk and change nothing. Every save at a run's end and
// at exit writes each game file, most of them unchanged.
bool HoldsAlready(const std::string& path, const struct stat& st, std::string_view bytes) {
  if (!S_ISREG(st.st_mode) || static_cast<uint64_t>(st.st_size) != bytes.size()) return false;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::string held(bytes.size(), '\0');
  size_t got = 0;
  while (got < held.size()) {
    const ssize_t n = ::read(fd, held.data() + got, held.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  return got == held.size() && held == bytes;
}

// A rename reaches the disk only with its folder. Best effort: the file is in
// place already, and some file systems cannot flush a folder.
void FlushFolderOf(const std::string& path) {
  if (!g_flush_saves) return;
  const std::string folder = fs::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string ResolveInPlace(std::string_view path) {
  std::string normal(path);
  std::replace(normal.begin(), normal.end(), '\\', '/');
  if (normal.empty() || PathExists(normal)) return normal;

  std::string resolved = normal.front() == '/' ? "/" : "";
  bool matching = true;
  size_t start = 0;
  while (start <= normal.size()) {
    size_t end = normal.find('/', start);
    if (end == std::string::npos) end = normal.size();
    const std::string part = normal.substr(start, end - start);
    start = end + 1;
    if (part.empty()) continue;
    std::string actual;
    if (matching && part != "." && part != "..") actual = MatchInFolder(resolved, part);
    if (actual.empty()) {
      matching = part == "." || part == "..";
      actual = AsUtf8(part);
    }
    resolved = JoinPath(resolved, actual);
  }
  if (!normal.empty() && normal.back() == '/' && resolved.back() != '/') resolved += '/';
  return resolved;
}

}  // namespace

std::string ResolveGamePath(std::string_view path) {
  if (const auto saved = InOverlay(path)) {
    std::string real = ResolveInPlace(*saved);
    if (PathExists(real)) return real;
  }
  return ResolveInPlace(path);
}

std::string ResolveGameWritePath(std::string_view path) {
  const auto saved = InOverlay(path);
  return ResolveInPlace(saved ? *saved : path);
}

namespace {

// The real path to write `path` to. The overlay's folders are made as its
// files need them: what a game's folder has, its data folder lacks at first.
std::string PathToWrite(std::string_view path) {
  const std::string real = ResolveGameWritePath(path);
  if (InOverlay(path)) {
    std::error_code ignored;  // the write that follows says what went wrong
    fs::create_directories(fs::path(real).parent_path(), ignored);
  }
  return real;
}

}  // namespace

void SetSaveOverlay(std::optional<SaveOverlay> overlay) {
  g_overlay = std::move(overlay);
}

bool FolderWritable(const std::string& folder) {
  return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

std::optional<FileStamp> GameFileStamp(std::string_view path) {
  struct stat st;
  if (path.empty() || ::stat(ResolveGamePath(path).c_str(), &st) != 0) return std::nullopt;
  auto ns = [](const timespec& t) { return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec; };
  return FileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                   static_cast<uint64_t>(st.st_size), ns(st.st_mtim), ns(st.st_ctim)};
}

int64_t FileClockNs() {
  timespec now;
  ::clock_gettime(CLOCK_REALTIME, &now);
  return int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

bool GameFileExists(std::string_view path) {
  return !path.empty() && PathExists(ResolveGamePath(path));
}

bool StaysInsideFolder(std::string_view name) {
  if (name.empty()) return true;
  if (name.front() == '/' || name.front() == '\\' || name.find(':') != std::string_view::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find_first_of("/\\", start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::vector<std::string> SplitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.emplace_back(text.substr(start));
  return lines;
}

std::string ReadWholeFile(std::string_view path) {
  const std::string real = ResolveGamePath(path);
  FILE* f = std::fopen(real.c_str(), "rb");
  if (!f) throw PlatformError(ErrorText("Cannot open file", path));
  std::string bytes;
  char buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, n);
  const bool failed = std::ferror(f);
  std::fclose(f);
  if (failed) throw PlatformError(ErrorText("Cannot read file", path));
  return bytes;
}

std::vector<std::string> ReadLineFile(std::string_view path) {
  return SplitLines(ReadWholeFile(path));
}

void WriteWholeFile(std::string_view path, std::string_view bytes) {
  const std::string real = PathToWrite(path);
  struct stat old;
  const bool exists = ::stat(real.c_str(), &old) == 0;
  if (exists && IsMarkedReadOnly(old))
    throw PlatformError(ErrorText("Cannot create file", path, EACCES));
  if (exists && HoldsAlready(real, old, bytes)) return;
  // A temporary left by a kill is taken over here and renamed away.
  const std::string temp = real + ".velora-tmp";
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) throw PlatformError(ErrorText("Cannot create file", path));
  int error = WriteAndClose(fd, bytes, exists ? &old : nullptr);
  if (error == 0 && std::rename(temp.c_str(), real.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temp.c_str());
    throw PlatformError(ErrorText("Cannot write file", path, error));
  }
  FlushFolderOf(real);
}

void SetSavesFlushed(bool flushed) {
  g_flush_saves = flushed;
}

void SaveBatch::Write(const std::function<void()>& write) {
  try {
    write();
  } catch (const PlatformError& e) {
    failures_.push_back(e.what());
  }
}

void SaveBatch::Finish() const {
  if (failures_.empty()) return;
  std::string text;
  for (const std::string& failure : failures_) text += (text.empty() ? "" : "\n") + failure;
  throw PlatformError(text);
}

void WriteLineFile(std::string_view path, const std::vector<std::string>& lines) {
  size_t size = 0;
  for (const auto& line : lines) size += line.size() + 2;
  std::string bytes;
  bytes.reserve(size);
  for (const auto& line : lines) {
    bytes += line;
    bytes += "\r\n";
  }
  WriteWholeFile(path, bytes);
}

std::vector<std::string> ReadValueFile(std::string_view path) {
  std::vector<std::string> values = ReadLineFile(path);
  for (std::string& value : values)
    for (char& c : value) c = c == kSavedCr ? '\r' : c == kSavedLf ? '\n' : c;
  return values;
}

void WriteValueFile(std::string_view path, const std::vector<std::string>& values) {
  const auto has_break = [](const std::string& v) {
    return v.find_first_of("\r\n") != std::string::npos;
  };
  if (std::none_of(values.begin(), values.end(), has_break)) return WriteLineFile(path, values);
  std::vector<std::string> saved = values;
  for (std::string& value : saved)
    for (char& c : value) c = c == '\r' ? kSavedCr : c == '\n' ? kSavedLf : c;
  WriteLineFile(path, saved);
}

void AppendLineToFile(std::string_view path, std::string_view line) {
  const std::string real = PathToWrite(path);
  // A log begun beside a game goes on in its saved copy.
  if (const std::string now = ResolveGamePath(path); now != real && PathExists(now))
    WriteWholeFile(path, ReadWholeFile(path));
  struct stat old;
  if (::stat(real.c_str(), &old) == 0 && IsMarkedReadOnly(old))
    throw PlatformError(ErrorText("Cannot open file", path, EACCES));
  FILE* f = std::fopen(real.c_str(), "ab");
  if (!f) throw PlatformError(ErrorText("Cannot open file", path));
  std::string bytes(line);
  bytes += "\r\n";
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  if (std::fclose(f) != 0 || !written) throw PlatformError(ErrorText("Cannot write file", path));
}

}  // namespace velora
