#include "script/game_file_reader.h"

#include <algorithm>
#include <ctime>

#include "platform/clock.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/http.h"
#include "script/trace.h"

namespace velora {
namespace {

// A file may be large; a list or a date is a few lines. A server that is
// merely slow stays within both totals.
constexpr HttpTimeouts kFileTimeouts{5000, 5000, 120'000};
constexpr HttpTimeouts kListTimeouts{5000, 5000, 30'000};

// On the server, folders are separated by "/" only.
std::string ServerPath(std::string name) {
  std::replace(name.begin(), name.end(), '\\', '/');
  return name;
}

// The local date of a file's last write, as the server writes dates.
std::string LocalDateText(int64_t modified_ns) {
  const std::time_t seconds = static_cast<std::time_t>(modified_ns / 1'000'000'000);
  std::tm local{};
  localtime_r(&seconds, &local);
  char text[16];
  std::strftime(text, sizeof text, "%d/%m/%Y", &local);
  return text;
}

// The bound a list has reached, as the trace tells it; empty within them all.
std::string ReachedBound(const FileListBounds& bounds, size_t names, uint64_t bytes, uint64_t ms) {
  const auto note = [](uint64_t bound, const char* unit) {
    return "file list stopped at its bound of " + std::to_string(bound) + " " + unit;
  };
  if (names >= bounds.names) return note(bounds.names, "names");
  if (bytes >= bounds.bytes) return note(bounds.bytes, "bytes");
  if (ms >= bounds.ms) return note(bounds.ms, "ms");
  return {};
}

}  // namespace

bool IsPictureName(const std::string& name) {
  for (const char* extension : {".gif", ".png", ".jpg", ".bmp"})
    if (name.find(extension) != std::string::npos) return true;
  return false;
}

bool NamesLinkPicture(const std::string& name) {
  for (const char* extension : {".gif", ".jpg", ".png"})
    if (name.find(extension) != std::string::npos) return true;
  return false;
}

GameFileReader::GameFileReader(Http& http, MessagePump& pump, std::string server,
                               const ConfigTable& config, std::string prefix,
                               const std::string& game_folder, const std::string& image_folder,
                               TraceSink* trace)
    : http_(http),
      pump_(pump),
      server_(std::move(server)),
      config_(config),
      prefix_(std::move(prefix)),
      game_folder_(game_folder),
      image_folder_(image_folder),
      trace_(trace) {}

std::string GameFileReader::GameFile(const std::string& name) {
  FetchBeforeUse(name);
  return game_folder_ + name;
}

std::string GameFileReader::Picture(const std::string& name) {
  FetchBeforeUse(name);
  return image_folder_ + name;
}

std::vector<std::string> GameFileReader::ReadLines(const std::string& name) {
  return ReadLineFile(GameFile(name));
}

void GameFileReader::FetchBeforeUse(const std::string& name) {
  if (config_.IsOn(kFetchBeforeUse)) Fetch(name);
}

void GameFileReader::FetchFileList(const Clock& real_time, const FileListBounds& bounds) {
  if (server_.empty()) return;
  const uint64_t start = real_time.Now();
  pump_.Pump();
  http_.UseHeaders(HttpHeaders::kBrowser);
  std::vector<std::string> names;
  try {
    names = SplitLines(http_.Get(
        server_ + "velora/kamru/ONlstarq.php?Pfx=" + PercentEncoded(prefix_), kListTimeouts));
  } catch (const PlatformError& error) {
    return Trace(std::string("file list not fetched: ") + error.what());
  }
  if (names.empty() || names.front() != "Ok!")
    return Trace("file list not fetched: the reply does not start with \"Ok!\"");
  uint64_t bytes = 0;
  for (size_t i = 1; i < names.size() && !pump_.QuitRequested(); ++i) {
    const std::string bound = ReachedBound(bounds, i - 1, bytes, real_time.Now() - start);
    if (!bound.empty()) return Trace(bound);
    bytes += Fetch(names[i]);
  }
}

// The events that came meanwhile are handled first, as before any wait.
size_t GameFileReader::Fetch(const std::string& name) {
  if (server_.empty() || name.empty()) return 0;
  if (!StaysInsideFolder(name)) {
    Trace("file name refused: " + name);
    return 0;
  }
  if (config_.IsOn(kCompareDates) && !ServerCopyIsNewer(name)) return 0;
  pump_.Pump();
  http_.UseHeaders(HttpHeaders::kBrowser);
  std::string bytes;
  try {
    bytes = http_.Get(server_ + "html/quillon/" + PercentEncoded(prefix_) + "/" +
                          PercentEncoded(ServerPath(name), "/"),
                      kFileTimeouts);
  } catch (const PlatformError& error) {
    Trace("file not fetched: " + name + ": " + error.what());
    return 0;
  }
  // The local copy, if any, stays as it is when the new one cannot be saved.
  try {
    const std::string path = (IsPictureName(name) ? image_folder_ : game_folder_) + name;
    CreateFoldersFor(path);
    WriteWholeFile(path, bytes);
  } catch (const PlatformError& error) {
    Trace("file not saved: " + std::string(error.what()));
    return 0;
  }
  return bytes.size();
}

// Dates are compared as texts, as the server and the games always have.
bool GameFileReader::ServerCopyIsNewer(const std::string& name) {
  const auto stamp = GameFileStamp(game_folder_ + name);
  if (!stamp) return true;
  std::string server_date;
  try {
    server_date = http_.Get(server_ + "velora/kamru/ONdatarq.php?Pfx=" + PercentEncoded(prefix_) +
                                "&Arq=" + PercentEncoded(name),
                            kListTimeouts);
  } catch (const PlatformError& error) {
    // No date is no later than any: the local copy stays.
    Trace("file date not fetched: " + name + ": " + error.what());
  }
  return server_date > LocalDateText(stamp->modified_ns);
}

void GameFileReader::Trace(const std::string& note) {
  if (trace_ && trace_->Enabled()) trace_->Write(note);
}

}  // namespace velora
