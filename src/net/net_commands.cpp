#include "net/net_commands.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>
#include <vector>

#include "net/net_host.h"
#include "platform/error.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/network.h"
#include "script/command_table.h"
#include "script/interpreter.h"
#include "script/request.h"

namespace velora {
namespace {

// Web queries and notes block the player while they wait; a server that
// stalls or trickles costs at most this long.
constexpr HttpTimeouts kQueryTimeouts{5000, 10000, 30'000};

bool InRange(const Interpreter& line, int32_t r) {
  return r >= 0 && r < line.game.registers.Count();
}

// The label may carry jump parameters after "&", as every jump's may.
template <bool kWhenOnline>
void JumpOnConnection(Interpreter& line) {
  const std::string label = line.Value(1);
  const bool jumps = IsOnline() == kWhenOnline && !label.empty();
  line.JumpIf(jumps, jumps ? TakeRequestParameters(label, line.script.request_params) : label);
}

// A failed query leaves its registers as the script expects; the trace says why.
std::optional<std::string> Query(Interpreter& line) {
  try {
    return NetHostOf(line).NetHttp().Get(line.Value(2), kQueryTimeouts);
  } catch (const PlatformError& error) {
    line.Note(" <--- ", error.what());
    return std::nullopt;
  }
}

void GetData(Interpreter& line) {
  const int32_t r = line.Index(1);
  if (!InRange(line, r)) return;
  line.game.registers.SetValue(r, Query(line).value_or(""));
}

// The register file raises the error for a line beyond its last register.
void GetText(Interpreter& line) {
  const int32_t r = line.Index(1);
  if (!InRange(line, r)) return;
  const std::optional<std::string> reply = Query(line);
  if (!reply) return;
  const auto lines = SplitLines(*reply);
  for (size_t i = 0; i < lines.size(); ++i) line.game.registers.SetValue(r + int64_t(i), lines[i]);
}

// Asks the notes service's `page` with the game's prefix and the values of
// `query`, each escaped whatever it holds; posts `form` when there is one.
// A failure ends the run; its report names the page, not the player's code.
std::string AskNotes(Interpreter& line, const char* page,
                     std::initializer_list<std::pair<const char*, std::string>> query,
                     const std::vector<FormField>& form = {}) {
  NetHost& host = NetHostOf(line);
  if (host.NetServer().empty()) throw PlatformError("no game server for \"" + line.command + "\"");
  std::string address =
      host.NetServer() + "velora/kamru/" + page + "?Pfx=" + PercentEncoded(host.NetPrefix());
  for (const auto& [key, value] : query)
    address += std::string("&") + key + "=" + PercentEncoded(value);
  Http& http = host.NetHttp();
  try {
    return form.empty() ? http.Get(address, kQueryTimeouts)
                        : http.PostForm(address, form, kQueryTimeouts);
  } catch (const PlatformError& error) {
    throw PlatformError(std::string(page) + ": " + error.what());
  }
}

void SaveNote(Interpreter& line) {
  std::string author = line.Value(1);
  for (char& c : author)
    if (c == ' ') c = '_';
  // The notes service takes the player code without its "-571".
  const std::string& code = line.game.player_code;
  AskNotes(line, "ONsavenota.php",
           {{"Codx", code.substr(0, code.size() - std::min<size_t>(4, code.size()))},
            {"Autor", author},
            {"Cat", line.Value(2)}},
           {{"Nota", line.Value(3)}});
}

void CountNotes(Interpreter& line) {
  const int32_t r = line.Index(1);
  line.game.registers.SetValue(r, AskNotes(line, "ONqtdnotas.php", {{"Cat", line.Value(2)}}));
  line.game.registers.SetValue(int64_t{r} + 1, "0");
}

void LoadNote(Interpreter& line) {
  const int32_t r = line.Index(2);
  line.game.registers.SetValue(
      r, AskNotes(line, "ONloadnota.php", {{"Cat", line.Value(3)}, {"Num", line.Value(1)}}));
}

// No Windows version to tell here.
void WindowsVersion(Interpreter& line) {
  line.game.registers.SetValue(line.Index(1), "?");
}

// A log name is a plain file name: the log stays in the game folder.
bool IsPlainFileName(const std::string& name) {
  return !name.empty() && name != ".." && name.find_first_of("/\\:") == std::string::npos;
}

// A log that cannot be written would fail every request after it; the trace
// says why it was refused.
bool CanWriteLog(Interpreter& line, const std::string& path) {
  if (GameFileExists(path)) return true;
  try {
    WriteWholeFile(path, "");
  } catch (const PlatformError& error) {
    line.Note(" <- refused: ", error.what());
    return false;
  }
  return true;
}

void LogOn(Interpreter& line) {
  const std::string name = line.Value(1);
  GameState& game = line.game;
  if (name == "clear") return WriteWholeFile(game.game_folder + game.request_log_name + ".txt", "");
  if (!IsPlainFileName(name)) return line.Note(" <- refused: not a plain file name");
  if (CanWriteLog(line, game.game_folder + name + ".txt")) game.request_log_name = name;
}

void LogOff(Interpreter& line) {
  line.game.request_log_name.clear();
}

}  // namespace

void RegisterNetCommands(CommandTable& table) {
  table.Add({"getnet?", "temnet?", "ifnet="}, JumpOnConnection<true>);
  table.Add({"ifnet#"}, JumpOnConnection<false>);
  table.Name({"getnet?", "temnet?", "ifnet=", "ifnet#"}, 1, ArgumentKind::kLabel);
  table.Add({"getdata"}, GetData);
  table.Add({"gettxt"}, GetText);
  table.Add({"savenota", "savenota="}, SaveNote);
  table.Add({"qtdnotas", "qtdnotas="}, CountNotes);
  table.Add({"loadnota", "loadnota="}, LoadNote);
  table.Add({"winver", "winver="}, WindowsVersion);
  table.Add({"logon"}, LogOn);
  table.Add({"logoff"}, LogOff);
}

}  // namespace velora
