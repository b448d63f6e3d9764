/*
 * Checks a game without playing it and returns its findings as FILE:LINE: MESSAGE. The
 * configuration's numeric and colour lines are tested first. GameChecker then reads every .scp and
 * .scx file in the folder, classes each line, looks each command up in a table, and tests the
 * arguments that name labels, scripts, pictures or sounds. As arguments name them, scripts are
 * marked as mini-games, which are checked again against the arcade table, or as command scripts,
 * whose "|" lines are checked as requests. The findings come out in file-name order.
 */
#include "app/game_check.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "app/command_registry.h"
#include "arcade/arcade_commands.h"
#include "platform/bitmap.h"
#include "platform/error.h"
#include "platform/files.h"
#include "script/config_table.h"
#include "script/game_file_reader.h"
#include "script/numbers.h"
#include "script/parsed_line.h"
#include "script/registers.h"
#include "script/script_file.h"
#include "script/text.h"

namespace velora {
namespace {

namespace fs = std::filesystem;

// What a numeric configuration line holds and the numbers the player can use there.
struct NumberLine {
  int line;
  const char* what;
  // Inclusive bounds: with 0 and 4, both "0" and "4" pass and "5" is out of range.
  int low, high;
  // An empty line is skipped only when this is set; otherwise empty text is tested like any other.
  bool may_be_empty = false;
};

// Sizes run from 0 to the largest picture side; positions run from minus that side to it.
constexpr int kSide = kMaxPictureSide;
constexpr NumberLine kNumberLines[] = {
    {kRegisterCount, "register count", 0, Registers::kMaxCount},
    {kWindowAreaWidth, "window width", 0, kSide},
    {kWindowAreaHeight, "window height", 0, kSide},
    {kFontSize, "font size", 1, 500},
    {kDisplayAreaLeft, "display area left", -kSide, kSide},
    {kDisplayAreaTop, "display area top", -kSide, kSide},
    {kDisplayAreaWidth, "display area width", 0, kSide},
    {kDisplayAreaHeight, "display area height", 0, kSide},
    {kDisplayMode, "display mode", 0, 4, true},
    {kMessageLineLeft, "message line left", -kSide, kSide},
    {kMessageLineTop, "message line top", -kSide, kSide},
    {kMessageLineWidth, "message line width", 0, kSide},
    {kMessageLineHeight, "message line height", 0, kSide},
    {kTextPageFontSize, "text page font size", 1, 500},
    {kCommandLineLeft, "command line left", -kSide, kSide},
    {kCommandLineTop, "command line top", -kSide, kSide},
    {kCommandLineWidth, "command line width", 0, kSide},
    {kCommandLineHeight, "command line height", 0, kSide},
    {kCommandLineFontSize, "command line font size", 1, 500},
    {kCommandPanelLeft, "command panel left", -kSide, kSide},
    {kCommandPanelTop, "command panel top", -kSide, kSide},
    {kCommandPanelWidth, "command panel width", 0, kSide},
    {kCommandPanelHeight, "command panel height", 0, kSide},
    // The text box's canvas is 21 pixels narrower and 10 lower than the box.
    {kTextBoxWidth, "text box width", 21, kSide},
    {kTextBoxHeight, "text box height", 10, kSide},
    {kHtmlPageWidth, "HTML page width", 0, kSide},
    {kHtmlPageHeight, "HTML page height", 0, kSide},
    {kScenePanelWidth, "scene width", 0, kSide},
    {kScenePanelHeight, "scene height", 0, kSide},
    {kExitButtonLeft, "exit button left", -kSide, kSide},
    {kExitButtonTop, "exit button top", -kSide, kSide},
    {kExitCaptionFontSize, "exit caption font size", 1, 500},
    {kMapWidth, "map width", 0, kSide, true},
    {kMapHeight, "map height", 0, kSide, true},
};

struct ColourLine {
  int line;
  const char* what;
  bool may_be_empty = false;
};

constexpr ColourLine kColourLines[] = {
    {kBackgroundColour, "background colour"},
    {kTextColour, "text colour"},
    {kLinkColour, "link colour"},
    {kHoverColour, "hover colour"},
    {kTextPageTextColour, "text page colour"},
    {kCommandLineBackground, "command line background"},
    {kCommandLineTextColour, "command line colour"},
    {kExitCaptionTextColour, "exit caption colour"},
    {kCommandPanelColour, "command panel colour", true},
};

// The quotes make an empty value show as ''.
std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::string ToLower(std::string text) {
  // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative values,
  // which would be undefined.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Numbers are tested first, then colours, and the stable sort by line puts the findings in
// configuration order. Lines are reported counting from 1, so line index 5 shows as "Name.ini:6".
void CheckConfiguration(const ConfigTable& config, const std::string& file,
                        std::vector<std::string>& findings) {
  std::vector<std::pair<int, std::string>> found;
  for (const NumberLine& n : kNumberLines) {
    const std::string& text = config.Line(n.line);
    if (text.empty() && n.may_be_empty) continue;
    std::optional<int32_t> value;
    // A PlatformError from StrToInt leaves value empty, which is reported as not a number.
    try {
      value = StrToInt(text);
    } catch (const PlatformError&) {
    }
    if (!value)
      found.emplace_back(n.line, std::string(n.what) + " " + Quoted(text) + " is not a number");
    else if (*value < n.low || *value > n.high)
      found.emplace_back(n.line, std::string(n.what) + " " + text + " is out of range " +
                                     std::to_string(n.low) + " to " + std::to_string(n.high));
  }
  for (const ColourLine& c : kColourLines) {
    const std::string& text = config.Line(c.line);
    if (text.empty() && c.may_be_empty) continue;
    try {
      HexToColor(text);
    } catch (const PlatformError&) {
      found.emplace_back(c.line, std::string(c.what) + " " + Quoted(text) + " is not a colour");
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [line, message] : found)
    findings.push_back(file + ":" + std::to_string(line + 1) + ": " + message);
}

// A script line as the interpreter classes it, as views of the line's text.
struct ScriptLine {
  enum class Kind : uint8_t { kNothing, kLabel, kText, kCommand };
  Kind kind = Kind::kNothing;
  std::string_view text;  // trimmed; a marked line without its "|"
  std::string_view command, arg_text;
};

// The text is trimmed. Blank lines and lines starting with "/" or ";" count as nothing, and a
// label keeps its ":". One leading "|" is removed and the rest trimmed again. The command runs up
// to the first space and the arguments are everything after it: "| go north,fast" gives "go" and
// "north,fast", while "look" gives "look" with no arguments.
ScriptLine ClassifyLine(std::string_view raw) {
  using Kind = ScriptLine::Kind;
  std::string_view text = TrimView(raw);
  if (text.empty() || text[0] == '/' || text[0] == ';') return {};
  if (text[0] == ':') return {Kind::kLabel, text};
  if (text[0] == '|') text = TrimView(text.substr(1));
  if (text.empty()) return {};
  if (text[0] == '\'') return {Kind::kText, text};
  const size_t space = text.find(' ');
  if (space == std::string_view::npos) return {Kind::kCommand, text, text};
  return {Kind::kCommand, text, text.substr(0, space), text.substr(space + 1)};
}

// The arguments of a row that names something with them, split as the
// interpreter splits them (SplitArguments) but as views, since a game's
// check reads every line; none for a row that names nothing.
struct NamingArguments {
  NamingArguments() = default;
  // Rows whose argument kinds are all kNone yield no arguments, and a whole-text row takes the
  // rest as one argument. Otherwise the rest is split at each comma without trimming, into at most
  // nine pieces, and anything beyond is dropped. "a,b,,c" gives "a", "b", "" and "c"; "a," gives
  // only "a", since the loop stops once nothing is left.
  NamingArguments(const CommandRow& row, std::string_view rest) {
    if (std::all_of(row.kinds.begin(), row.kinds.end(),
                    [](ArgumentKind kind) { return kind == ArgumentKind::kNone; }))
      return;
    if (row.arguments == ArgumentMode::WholeText) {
      if (!rest.empty()) args[count++] = rest;
      return;
    }
    while (!rest.empty() && count < args.size()) {
      const size_t comma = rest.find(',');
      args[count++] = rest.substr(0, comma);
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
  }
  std::array<std::string_view, 9> args;
  size_t count = 0;
};

struct ScriptFile {
  std::string file;  // as on disk
  std::string name;  // without the extension
  std::vector<std::string> text;
  // lines and labels are views into the strings of text, so text must stay unchanged once they are
  // built.
  std::vector<ScriptLine> lines;  // views of `text`
  // Stored without the leading ":".
  std::unordered_set<std::string_view> labels;
  std::string unreadable;  // why, when it could not be read
  std::vector<std::string> findings;
  enum class Use { kMain, kMiniGame, kCommands } use = Use::kMain;
};

// The request or label before its parameters.
std::string_view BeforeParameters(std::string_view text) {
  // "room&2" gives "room"; without "&" the whole text is returned.
  return text.substr(0, text.find('&'));
}

// Such names are never reported as missing scripts.
bool IsAlias(std::string_view text) {
  return text.starts_with("@") || text == "xvlt";
}

// A register reference is known only when the line runs.
bool WrittenPlainly(std::string_view argument) {
  // Any "#" or "$" anywhere in the argument marks it as a register reference, and it is skipped.
  return argument.find_first_of("#$") == std::string_view::npos;
}

class GameChecker {
 public:
  // Both tables are kept by reference and must outlive the checker.
  GameChecker(std::string folder, const CommandTable& main, const CommandTable& arcade)
      : folder_(std::move(folder)), main_(main), arcade_(arcade) {}

  // Must run before CheckScripts, which finds scripts through the names recorded here.
  void ReadScripts();
  // Every script against the main table, except those of the typed commands
  // (`command_script` and those scripts name) and the mini-games with the
  // scripts they switch to, found on the way and read again as theirs.
  void CheckScripts(const std::string& command_script, std::vector<std::string>& findings);

 private:
  // Each command line with its row (null for a word the table lacks); the
  // lines of a paragraph are text, not commands.
  template <typename Visit>
  void ForEachCommand(const ScriptFile& script, const CommandTable& table, Visit visit) const;
  void CheckArgument(const ScriptFile& script, ArgumentKind kind, std::string_view argument,
                     std::vector<std::string>& messages);
  void CheckCommandScript(ScriptFile& script);
  void CheckCommands(ScriptFile& script);
  // What a script is used as, once known; a mini-game is checked again.
  void Mark(std::string_view name, ScriptFile::Use use);
  bool Exists(std::string_view name);
  bool ScriptExists(std::string_view name, bool scrambled_too) {
    const std::string file(name);
    return Exists(file + ".scp") || (scrambled_too && Exists(file + ".scx"));
  }
  ScriptFile* Named(std::string_view name);

  std::string folder_;
  const CommandTable& main_;
  const CommandTable& arcade_;
  std::vector<ScriptFile> scripts_;
  // Indexes into scripts_; the first script with a given lower-case name keeps the entry.
  std::unordered_map<std::string, size_t> by_name_;  // lower-case name -> script
  std::unordered_map<std::string, bool> exists_;
  // Pointers into scripts_, which ReadScripts reserved and no later step grows.
  std::vector<ScriptFile*> mini_games_to_check_;
};

// Each name is tested on disk once and the result cached under the name exactly as written. A name
// that would lead outside the folder counts as missing without the disk being touched.
bool GameChecker::Exists(std::string_view name) {
  const auto [found, added] = exists_.try_emplace(std::string(name), false);
  if (added) found->second = StaysInsideFolder(name) && GameFileExists(folder_ + found->first);
  return found->second;
}

ScriptFile* GameChecker::Named(std::string_view name) {
  const auto found = by_name_.find(ToLower(std::string(name)));
  return found == by_name_.end() ? nullptr : &scripts_[found->second];
}

// A folder that cannot be listed leaves no scripts, since the error is ignored. Extensions are
// compared in lower case, so ".SCP" counts. Sorting by file name puts "x.scp" before "x.scx", so
// the try_emplace below keeps the plain one.
void GameChecker::ReadScripts() {
  std::vector<std::pair<std::string, bool>> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder_, ec)) {
    const std::string file = entry.path().filename().string();
    const std::string extension = ToLower(entry.path().extension().string());
    if ((extension == ".scp" || extension == ".scx") && entry.is_regular_file(ec))
      files.emplace_back(file, extension == ".scx");
  }
  std::sort(files.begin(), files.end());
  // The lines' views point into the scripts' text, which must not move.
  scripts_.reserve(files.size());
  for (const auto& [file, scrambled] : files) {
    ScriptFile script;
    script.file = file;
    script.name = file.substr(0, file.size() - 4);
    try {
      script.text = ReadScriptFile(folder_, file, scrambled);
      script.lines.reserve(script.text.size());
      for (const std::string& raw : script.text) {
        script.lines.push_back(ClassifyLine(raw));
        const ScriptLine& line = script.lines.back();
        if (line.kind == ScriptLine::Kind::kLabel) script.labels.insert(line.text.substr(1));
      }
    } catch (const PlatformError& error) {
      script.text.clear();
      script.lines.clear();
      script.unreadable = error.what();
    }
    // A plain script and a scrambled one of the same name: the plain one is
    // the one "script" and "gosub" load.
    by_name_.try_emplace(ToLower(script.name), scripts_.size());
    scripts_.push_back(std::move(script));
  }
}

template <typename Visit>
void GameChecker::ForEachCommand(const ScriptFile& script, const CommandTable& table,
                                 Visit visit) const {
  // A text line that opens a quote without closing it starts a paragraph, and the following lines
  // are skipped up to and including the first whose text holds a quote. Blank and comment lines
  // have empty text here, so a quote inside a comment does not close a paragraph.
  bool in_paragraph = false;
  for (size_t i = 0; i < script.lines.size(); ++i) {
    const ScriptLine& line = script.lines[i];
    // A paragraph runs on to the line that closes its quote.
    if (in_paragraph) {
      in_paragraph = line.text.find('\'') == std::string_view::npos;
      continue;
    }
    if (line.kind == ScriptLine::Kind::kText) {
      in_paragraph = line.text.find('\'', 1) == std::string_view::npos;
      continue;
    }
    if (line.kind != ScriptLine::Kind::kCommand) continue;
    const CommandRow* row = table.Find(line.command);
    visit(static_cast<int>(i), line, row);
  }
}

// Only a script still marked kMain changes use, so the first use found wins and an unknown name is
// ignored; a mini-game is therefore queued at most once.
void GameChecker::Mark(std::string_view name, ScriptFile::Use use) {
  ScriptFile* script = Named(name);
  if (!script || script->use != ScriptFile::Use::kMain) return;
  script->use = use;
  if (use == ScriptFile::Use::kMiniGame) mini_games_to_check_.push_back(script);
}

void GameChecker::CheckArgument(const ScriptFile& script, ArgumentKind kind,
                                std::string_view argument, std::vector<std::string>& messages) {
  // Labels are looked for only in the calling script.
  if (argument.empty() || !WrittenPlainly(argument)) return;
  const auto label = [&](std::string_view name) {
    if (!script.labels.contains(name)) messages.push_back("label " + Quoted(name) + " not found");
  };
  const auto script_named = [&](std::string_view name, bool scrambled_too) {
    if (!IsAlias(name) && !ScriptExists(name, scrambled_too))
      messages.push_back("script " + Quoted(name) + " not found");
  };
  switch (kind) {
    case ArgumentKind::kNone:
      return;
    case ArgumentKind::kLabel:
      return label(BeforeParameters(argument));
    case ArgumentKind::kScript:
      return script_named(BeforeParameters(argument), false);
    case ArgumentKind::kScriptOrLabel:
      // A leading ":" names a label of this script.
      if (argument.starts_with(":")) return label(argument.substr(1));
      return script_named(argument, false);
    case ArgumentKind::kRequest:
      // An address containing "://" is not tested; any other request may be a scrambled script.
      if (argument.find("://") != std::string_view::npos) return;
      return script_named(BeforeParameters(argument), true);
    case ArgumentKind::kExit: {
      const std::string_view place = BeforeParameters(argument);
      // Exits may also lead to scrambled scripts, and they are reported in their own words.
      if (!IsAlias(place) && !ScriptExists(place, true))
        messages.push_back("exit to " + Quoted(place) + " has no script");
      return;
    }
    case ArgumentKind::kMiniGame:
      // "off" ends a mini-game and names no script.
      if (argument != "off") script_named(argument, false);
      return;
    case ArgumentKind::kCommandScript:
      return script_named(argument, false);
    case ArgumentKind::kPicture:
      // Only names that IsPictureName accepts are tested for a file.
      if (IsPictureName(std::string(argument)) && !Exists(argument))
        messages.push_back("picture " + Quoted(argument) + " not found");
      return;
    case ArgumentKind::kSound:
      if (argument != "off" && !Exists(argument))
        messages.push_back("sound " + Quoted(argument) + " not found");
      return;
  }
}

// Each line that holds a "|" maps the command text before it to the request after it.
void GameChecker::CheckCommandScript(ScriptFile& script) {
  // Lines starting with "/" and lines without "|" are skipped. The trimmed text after the first
  // "|" is tested as a request, so "north|room2&3" needs room2.scp or room2.scx. Findings are
  // cleared first, so a script the main pass had already checked as commands, before it was marked
  // a command script, loses those findings.
  std::vector<std::string> messages;
  script.findings.clear();
  for (size_t i = 0; i < script.text.size(); ++i) {
    const std::string_view text = TrimView(script.text[i]);
    const size_t bar = text.find('|');
    if (bar == std::string_view::npos || text.starts_with("/")) continue;
    messages.clear();
    CheckArgument(script, ArgumentKind::kRequest, Trim(text.substr(bar + 1)), messages);
    for (const std::string& message : messages)
      script.findings.push_back(script.file + ":" + std::to_string(i + 1) + ": " + message);
  }
}

void GameChecker::CheckCommands(ScriptFile& script) {
  const bool mini_game = script.use == ScriptFile::Use::kMiniGame;
  // Mini-games are checked against the arcade table, other scripts against the main one.
  const CommandTable& table = mini_game ? arcade_ : main_;
  const char* unknown = mini_game ? "unknown mini-game command " : "unknown command ";
  std::vector<std::string> messages;
  // Cleared first, so a script checked in the main pass and only later marked as a mini-game keeps
  // only its mini-game findings.
  script.findings.clear();
  ForEachCommand(script, table, [&](int i, const ScriptLine& line, const CommandRow* row) {
    messages.clear();
    // An unknown word is reported, and its arguments go untested.
    if (!row) messages.push_back(unknown + Quoted(line.command));
    const NamingArguments named = row ? NamingArguments(*row, line.arg_text) : NamingArguments();
    for (size_t a = 0; a < named.count; ++a) {
      const ArgumentKind kind = row->kinds[a];
      const std::string_view arg = named.args[a];
      CheckArgument(script, kind, arg, messages);
      // A register reference names no script that is known before the line runs, so it marks
      // nothing.
      if (!WrittenPlainly(arg)) continue;
      if (kind == ArgumentKind::kMiniGame) Mark(arg, ScriptFile::Use::kMiniGame);
      if (kind == ArgumentKind::kCommandScript) Mark(arg, ScriptFile::Use::kCommands);
      // The scripts a mini-game switches to or calls are the mini-game's too.
      if (mini_game && (kind == ArgumentKind::kScript || kind == ArgumentKind::kScriptOrLabel) &&
          !arg.starts_with(":"))
        Mark(BeforeParameters(arg), ScriptFile::Use::kMiniGame);
    }
    for (const std::string& message : messages)
      script.findings.push_back(script.file + ":" + std::to_string(i + 1) + ": " + message);
  });
}

// The command script is marked first, so the main pass skips it. The main pass checks each script
// that is still kMain when reached. Mini-games found on the way, even ones already checked, are
// checked again from the queue, which can grow as they name other scripts.
void GameChecker::CheckScripts(const std::string& command_script,
                               std::vector<std::string>& findings) {
  Mark(command_script, ScriptFile::Use::kCommands);
  for (ScriptFile& script : scripts_)
    if (script.use == ScriptFile::Use::kMain) CheckCommands(script);
  while (!mini_games_to_check_.empty()) {
    ScriptFile* script = mini_games_to_check_.back();
    mini_games_to_check_.pop_back();
    CheckCommands(*script);
  }
  for (ScriptFile& script : scripts_) {
    if (script.use == ScriptFile::Use::kCommands) CheckCommandScript(script);
    if (!script.unreadable.empty())
      findings.push_back(script.file + ":1: cannot be read: " + script.unreadable);
    findings.insert(findings.end(), script.findings.begin(), script.findings.end());
  }
}

}  // namespace

// The configuration comes from the .ini path that ResolveGamePath gives, and its findings carry
// that file's name. The scripts come from the program folder, and configuration line
// kCommandScript names the command script.
std::vector<std::string> CheckGame(const GameLocation& game, const CommandTable& main,
                                   const CommandTable& arcade) {
  ConfigTable config;
  const std::string ini = ResolveGamePath(game.program_folder + game.game_name + ".ini");
  config.Load(ini);
  std::vector<std::string> findings;
  CheckConfiguration(config, fs::path(ini).filename().string(), findings);
  GameChecker checker(game.program_folder, main, arcade);
  checker.ReadScripts();
  checker.CheckScripts(config.Line(kCommandScript), findings);
  return findings;
}

int RunGameCheck(const GameLocation& game) {
  const std::vector<std::string> findings = CheckGame(game, BuildCommandTable(), ArcadeCommands());
  for (const std::string& finding : findings) std::printf("%s\n", finding.c_str());
  // The exit status is 1 when anything was found.
  return findings.empty() ? 0 : 1;
}

}  // namespace velora
