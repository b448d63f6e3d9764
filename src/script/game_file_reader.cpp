#include "script/game_file_reader.h"

#include <algorithm>
#include <ctime>

#include "platform/application.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/http.h"
#include "script/trace.h"

namespace velora {
namespace {

constexpr HttpTimeouts kFetchTimeouts{5000, 5000};

// A name from the server or a script stays inside the folder it is saved
// in: no root, no drive, no step up.
bool StaysInside(const std::string& name) {
  if (name.front() == '/' || name.front() == '\\' || name.find(':') != std::string::npos)
    return false;
  size_t start = 0;
  while (start <= name.size()) {
    const size_t end = std::min(name.find_first_of("/\\", start), name.size());
    if (name.compare(start, end - start, "..") == 0 && end - start == 2) return false;
    start = end + 1;
  }
  return true;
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

}  // namespace

bool IsPictureName(const std::string& name) {
  for (const char* extension : {".gif", ".png", ".jpg", ".bmp"})
    if (name.find(extension) != std::string::npos) return true;
  return false;
}

GameFileReader::GameFileReader(Http& http, std::string server, const ConfigTable& config,
                               std::string prefix, const std::string& game_folder,
                               const std::string& image_folder, TraceSink* trace)
    : http_(http),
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
  if (config_.IsOn(103)) Fetch(name);
}

void GameFileReader::FetchFileList() {
  if (server_.empty()) return;
  PumpMessages();
  const HttpReply reply =
      http_.Get(server_ + "velora/kamru/ONlstarq.php?Pfx=" + prefix_, kFetchTimeouts);
  if (!reply.ok) return;
  const std::vector<std::string> names = SplitLines(reply.body);
  if (names.empty() || names.front() != "Ok!") return;
  for (size_t i = 1; i < names.size(); ++i) Fetch(names[i]);
}

// The events that came meanwhile are handled first, as before any wait.
bool GameFileReader::Fetch(const std::string& name) {
  if (server_.empty() || name.empty()) return false;
  if (!StaysInside(name)) {
    if (trace_ && trace_->Enabled()) trace_->Write("file name refused: " + name);
    return false;
  }
  if (config_.IsOn(105) && !ServerCopyIsNewer(name)) return false;
  PumpMessages();
  const HttpReply reply =
      http_.Get(server_ + "html/quillon/" + prefix_ + "/" + name, kFetchTimeouts);
  if (!reply.ok) return false;
  try {
    WriteWholeFile((IsPictureName(name) ? image_folder_ : game_folder_) + name, reply.body);
  } catch (const PlatformError&) {
    return false;  // the local copy, if any, is used as it is
  }
  return true;
}

// Dates are compared as texts, as the server and the games always have.
bool GameFileReader::ServerCopyIsNewer(const std::string& name) {
  const auto stamp = GameFileStamp(game_folder_ + name);
  if (!stamp) return true;
  const HttpReply reply = http_.Get(
      server_ + "velora/kamru/ONdatarq.php?Pfx=" + prefix_ + "&Arq=" + name, kFetchTimeouts);
  return reply.body > LocalDateText(stamp->modified_ns);
}

}  // namespace velora
