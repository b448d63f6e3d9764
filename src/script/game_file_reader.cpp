#include "script/game_file_reader.h"

#include "platform/application.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/http.h"

namespace velora {
namespace {

constexpr HttpTimeouts kFetchTimeouts{5000, 5000};

bool IsPictureName(const std::string& name) {
  for (const char* extension : {".bmp", ".gif", ".jpg", ".png"})
    if (name.find(extension) != std::string::npos) return true;
  return false;
}

}  // namespace

GameFileReader::GameFileReader(Http& http, std::string server, const ConfigTable& config,
                               std::string prefix, const std::string& game_folder,
                               const std::string& image_folder)
    : http_(http),
      server_(std::move(server)),
      config_(config),
      prefix_(std::move(prefix)),
      game_folder_(game_folder),
      image_folder_(image_folder) {}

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

}  // namespace velora
