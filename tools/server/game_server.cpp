/*
 * Serves each game's files and the players' notes over HTTP, passing every prefix and file name a
 * client sends through GameFolder or GameFile before any disk access. Both resolve the games root
 * and the requested path with canonical, so links are followed before the check that the result
 * lies inside the root. The constructor sets the listener's limits and its error reply, then
 * AddRoutes registers handlers that share games_, notes_, limits_ and the per-address quota_. The
 * note routes check their query fields first, then the game, the note's size and the quota, and
 * only then touch the notes store.
 */
#include "game_server.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>
#include <iterator>
#include <vector>

namespace velora::server {
namespace fs = std::filesystem;
namespace {

constexpr const char* kText = "text/plain; charset=utf-8";

// A game's name is one plain folder name.
bool IsPlainPrefix(const std::string& prefix) {
  // The leading-dot test refuses "." and "..", and the separators keep the prefix to one folder
  // name.
  return !prefix.empty() && prefix.front() != '.' &&
         prefix.find_first_of("/\\:") == std::string::npos &&
         prefix.find('\0') == std::string::npos;
}

// A relative name of plain parts: no "..", no drive, no backslash, no root.
bool IsPlainName(const std::string& name) {
  if (name.empty() || name.front() == '/' || name.find_first_of("\\:") != std::string::npos ||
      name.find('\0') != std::string::npos)
    return false;
  // A trailing slash iterates as an empty last part, so "maps/" is refused as well as "maps/../x".
  for (const auto& part : fs::path(name))
    if (part.empty() || part == "." || part == "..") return false;
  return true;
}

bool IsInside(const fs::path& folder, const fs::path& file) {
  // The root itself gives ".", which counts as inside; a file elsewhere, such as /etc/x under /g,
  // gives "../etc/x".
  const auto relative = file.lexically_relative(folder);
  return !relative.empty() && *relative.begin() != "..";
}

// The file's last-write date as the player's systems show it: dd/mm/yyyy.
std::string DateText(const fs::path& file) {
  struct stat info {};
  // A file that cannot be stat'ed yields the empty date, the same reply as a missing file.
  if (stat(file.c_str(), &info) != 0) return {};
  std::tm local{};
  localtime_r(&info.st_mtime, &local);
  char text[16];
  // Sixteen bytes hold the ten characters of dd/mm/yyyy and the terminator.
  std::strftime(text, sizeof text, "%d/%m/%Y", &local);
  return text;
}

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The names under the game's folder that its file content serves, in name
// order.
std::vector<std::string> GameFileNames(const fs::path& games, const std::string& prefix,
                                       const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  // An iteration error ends the walk quietly with the names found so far; each name is checked
  // again by GameFile, so folders and links leading out are left out.
  for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const auto name = it->path().lexically_relative(folder).generic_string();
    if (GameFile(games, prefix, name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<long> ParseNumber(const std::string& text) {
  long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be the number: "12x" and " 12" are refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void Refuse(httplib::Response& response, int status, const std::string& why) {
  response.status = status;
  response.set_content(why, kText);
}

}  // namespace

std::optional<fs::path> GameFolder(const fs::path& games, const std::string& prefix) {
  if (!IsPlainPrefix(prefix)) return std::nullopt;
  std::error_code error;
  const auto root = fs::canonical(games, error);
  if (error) return std::nullopt;
  const auto folder = fs::canonical(root / prefix, error);
  if (error || !IsInside(root, folder) || !fs::is_directory(folder, error)) return std::nullopt;
  return folder;
}

std::optional<fs::path> GameFile(const fs::path& games, const std::string& prefix,
                                 const std::string& name) {
  if (!IsPlainPrefix(prefix) || !IsPlainName(name)) return std::nullopt;
  std::error_code error;
  const auto root = fs::canonical(games, error);
  if (error) return std::nullopt;
  const auto file = fs::canonical(root / prefix / name, error);
  if (error || !IsInside(root, file) || !fs::is_regular_file(file, error)) return std::nullopt;
  return file;
}

GameServer::GameServer(fs::path games, NotesStore& notes, Limits limits)
    : games_(std::move(games)),
      notes_(notes),
      limits_(limits),
      quota_(limits.notes_per_minute),
      http_(limits.threads, limits.head_bytes, limits.head_time) {
  // Bodies above request_bytes are refused by the library before any handler runs, and each kept
  // connection answers at most 100 requests.
  http_.set_payload_max_length(limits_.request_bytes);
  http_.set_keep_alive_max_count(100);
  // Exceptions thrown by handlers, such as a notes store that does not answer, become a 500 reply.
  http_.set_exception_handler([](const httplib::Request&, httplib::Response& response,
                                 std::exception_ptr) { Refuse(response, 500, "server error"); });
  AddRoutes();
}

void GameServer::AddRoutes() {
  // Every query value the notes need, refused when missing or too long.
  auto fields =
      [this](const httplib::Request& request, httplib::Response& response,
             std::initializer_list<const char*> keys) -> std::optional<std::vector<std::string>> {
    std::vector<std::string> values;
    for (const char* key : keys) {
      if (!request.has_param(key)) {
        Refuse(response, 400, std::string("missing ") + key);
        return std::nullopt;
      }
      values.push_back(request.get_param_value(key));
      // A value of 65 bytes under the default 64-byte limit gets 413.
      if (values.back().size() > limits_.field_bytes) {
        Refuse(response, 413, std::string(key) + " too long");
        return std::nullopt;
      }
    }
    // Every caller lists Pfx first, so front() is the prefix.
    if (!IsPlainPrefix(values.front())) {
      Refuse(response, 400, "bad game prefix");
      return std::nullopt;
    }
    return values;
  };

  http_.Get("/velora/kamru/ONdatarq.php", [this](const auto& request, auto& response) {
    // Missing Pfx or Arq read as empty strings, which GameFile refuses.
    const auto file =
        GameFile(games_, request.get_param_value("Pfx"), request.get_param_value("Arq"));
    // An empty date compares below every local one: the player keeps its copy.
    response.set_content(file ? DateText(*file) : std::string(), kText);
  });

  // The first capture is one path segment and the second may hold slashes; GameFile checks both.
  http_.Get(R"(/html/quillon/([^/]+)/(.+))", [this](const auto& request, auto& response) {
    const auto file = GameFile(games_, request.matches[1], request.matches[2]);
    if (!file) return Refuse(response, 404, "no such file");
    response.set_content(ReadBytes(*file), "application/octet-stream");
  });

  http_.Get("/velora/kamru/ONlstarq.php", [this](const auto& request, auto& response) {
    const auto prefix = request.get_param_value("Pfx");
    const auto folder = GameFolder(games_, prefix);
    if (!folder) return Refuse(response, 404, "no such game");
    // Every listing starts with "Ok!", so a game with no files replies with just that line.
    std::string reply = "Ok!";
    for (const auto& name : GameFileNames(games_, prefix, *folder)) reply += "\n" + name;
    response.set_content(reply, kText);
  });

  http_.Post("/velora/kamru/ONsavenota.php", [this, fields](const auto& request, auto& response) {
    const auto values = fields(request, response, {"Pfx", "Codx", "Autor", "Cat"});
    if (!values) return;
    if (!GameFolder(games_, (*values)[0])) return Refuse(response, 404, "no such game");
    if (!request.has_file("Nota")) return Refuse(response, 400, "missing Nota");
    auto text = request.get_file_value("Nota").content;
    if (text.size() > limits_.note_bytes) return Refuse(response, 413, "note too long");
    // The quota is taken only after every other check passes, so refused requests spend none of
    // it.
    if (!quota_.Take(request.remote_addr)) return Refuse(response, 429, "too many notes");
    // The values hold Pfx, Codx, Autor and Cat in that order, so the record gets prefix, Cat,
    // Autor, Codx and then the text.
    notes_.Save({(*values)[0], (*values)[3], (*values)[2], (*values)[1], std::move(text)});
    response.set_content("Ok!", kText);
  });

  http_.Get("/velora/kamru/ONqtdnotas.php", [this, fields](const auto& request, auto& response) {
    const auto values = fields(request, response, {"Pfx", "Cat"});
    if (!values) return;
    // No GameFolder check here: any plain prefix is counted.
    response.set_content(std::to_string(notes_.Count((*values)[0], (*values)[1])), kText);
  });

  http_.Get("/velora/kamru/ONloadnota.php", [this, fields](const auto& request, auto& response) {
    const auto values = fields(request, response, {"Pfx", "Cat", "Num"});
    if (!values) return;
    const auto number = ParseNumber((*values)[2]);
    // Negative numbers parse and are passed on to Load.
    if (!number) return Refuse(response, 400, "bad Num");
    const auto note = notes_.Load((*values)[0], (*values)[1], *number);
    if (!note) return Refuse(response, 404, "no such note");
    response.set_content(*note, kText);
  });
}

int GameServer::BindAnyPort(const std::string& host) {
  const int port = http_.bind_to_any_port(host);
  // The queue is lengthened only once a port is bound, since it re-listens on that socket.
  if (port > 0) http_.LengthenQueue();
  return port;
}
bool GameServer::Bind(const std::string& host, int port) {
  if (!http_.bind_to_port(host, port)) return false;
  http_.LengthenQueue();
  return true;
}
bool GameServer::Serve() {
  // Blocks until Stop is called.
  return http_.Serve();
}
void GameServer::Stop() {
  http_.stop();
}
bool GameServer::IsRunning() const {
  return http_.is_running();
}

}  // namespace velora::server
