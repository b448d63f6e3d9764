#include "app/game_check.h"

#include <algorithm>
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
  int low, high;
  bool may_be_empty = false;
};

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

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::string ToLower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

void CheckConfiguration(const ConfigTable& config, const std::string& file,
                        std::vector<std::string>& findings) {
  std::vector<std::pair<int, std::string>> found;
  for (const NumberLine& n : kNumberLines) {
    const std::string& text = config.Line(n.line);
    if (text.empty() && n.may_be_empty) continue;
    std::optional<int32_t> value;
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

struct ScriptFile {
  std::string file;  // as on disk
  std::string name;  // without the extension
  std::vector<ParsedLine> lines;
  std::unordered_set<std::string> labels;
  std::string unreadable;  // why, when it could not be read
  enum class Use { kMain, kMiniGame, kCommands } use = Use::kMain;
};

// The request or label before its parameters.
std::string BeforeParameters(const std::string& text) {
  return text.substr(0, text.find('&'));
}

bool IsAlias(const std::string& text) {
  return text.starts_with("@") || text == "xvlt";
}

// A register reference is known only when the line runs.
bool WrittenPlainly(const std::string& argument) {
  return argument.find_first_of("#$") == std::string::npos;
}

class GameChecker {
 public:
  GameChecker(std::string folder, const CommandTable& main, const CommandTable& arcade)
      : folder_(std::move(folder)), main_(main), arcade_(arcade) {}

  void ReadScripts();
  // Scripts that are not read as the main game's: those of the typed
  // commands (`command_script` and those scripts name) and the mini-games.
  void MarkScriptUses(const std::string& command_script);
  void CheckScripts(std::vector<std::string>& findings);

 private:
  // Each command line with its row (null for a word the table lacks); the
  // lines of a paragraph are text, not commands.
  template <typename Visit>
  void ForEachCommand(const ScriptFile& script, const CommandTable& table, Visit visit) const;
  void CheckArgument(const ScriptFile& script, ArgumentKind kind, const std::string& argument,
                     std::vector<std::string>& messages);
  void CheckCommandScript(const ScriptFile& script, std::vector<std::string>& findings);
  bool Exists(const std::string& name);
  bool ScriptExists(const std::string& name, bool scrambled_too) {
    return Exists(name + ".scp") || (scrambled_too && Exists(name + ".scx"));
  }
  ScriptFile* Named(const std::string& name);

  std::string folder_;
  const CommandTable& main_;
  const CommandTable& arcade_;
  std::vector<ScriptFile> scripts_;
  std::unordered_map<std::string, size_t> by_name_;  // lower-case name -> script
  std::unordered_map<std::string, bool> exists_;
};

bool GameChecker::Exists(const std::string& name) {
  const auto [found, added] = exists_.try_emplace(name, false);
  if (added) found->second = StaysInsideFolder(name) && GameFileExists(folder_ + name);
  return found->second;
}

ScriptFile* GameChecker::Named(const std::string& name) {
  const auto found = by_name_.find(ToLower(name));
  return found == by_name_.end() ? nullptr : &scripts_[found->second];
}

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
  for (const auto& [file, scrambled] : files) {
    ScriptFile script;
    script.file = file;
    script.name = file.substr(0, file.size() - 4);
    try {
      for (const std::string& raw : ReadScriptFile(folder_, file, scrambled)) {
        script.lines.push_back(ParseLine(raw));
        const ParsedLine& parsed = script.lines.back();
        if (parsed.kind == ParsedLine::Kind::Label) script.labels.insert(parsed.text.substr(1));
      }
    } catch (const PlatformError& error) {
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
  bool in_paragraph = false;
  for (size_t i = 0; i < script.lines.size(); ++i) {
    const ParsedLine& line = script.lines[i];
    // A paragraph runs on to the line that closes its quote.
    if (in_paragraph) {
      in_paragraph = line.text.find('\'') == std::string::npos;
      continue;
    }
    if (line.kind == ParsedLine::Kind::Text) {
      in_paragraph = line.text.find('\'', 1) == std::string::npos;
      continue;
    }
    if (line.kind != ParsedLine::Kind::Command) continue;
    const CommandRow* row = table.Find(line.command);
    visit(static_cast<int>(i), line, row);
  }
}

void GameChecker::MarkScriptUses(const std::string& command_script) {
  std::vector<ScriptFile*> started;
  const auto mark = [&](const std::string& name, ScriptFile::Use use) {
    ScriptFile* script = Named(name);
    if (!script || script->use != ScriptFile::Use::kMain) return;
    script->use = use;
    if (use == ScriptFile::Use::kMiniGame) started.push_back(script);
  };
  mark(command_script, ScriptFile::Use::kCommands);
  for (const ScriptFile& script : scripts_)
    ForEachCommand(script, main_, [&](int, const ParsedLine& line, const CommandRow* row) {
      if (!row) return;
      const std::vector<std::string> args = SplitArguments(line.arg_text, row->arguments);
      for (size_t a = 0; a < args.size(); ++a) {
        if (!WrittenPlainly(args[a])) continue;
        if (row->kinds[a] == ArgumentKind::kMiniGame) mark(args[a], ScriptFile::Use::kMiniGame);
        if (row->kinds[a] == ArgumentKind::kCommandScript)
          mark(args[a], ScriptFile::Use::kCommands);
      }
    });
  // And the scripts a mini-game switches to or calls.
  while (!started.empty()) {
    const ScriptFile* script = started.back();
    started.pop_back();
    ForEachCommand(*script, arcade_, [&](int, const ParsedLine& line, const CommandRow* row) {
      if (!row) return;
      const std::vector<std::string> args = SplitArguments(line.arg_text, row->arguments);
      for (size_t a = 0; a < args.size(); ++a) {
        const ArgumentKind kind = row->kinds[a];
        if ((kind == ArgumentKind::kScript || kind == ArgumentKind::kScriptOrLabel) &&
            WrittenPlainly(args[a]) && !args[a].starts_with(":"))
          mark(BeforeParameters(args[a]), ScriptFile::Use::kMiniGame);
      }
    });
  }
}

void GameChecker::CheckArgument(const ScriptFile& script, ArgumentKind kind,
                                const std::string& argument, std::vector<std::string>& messages) {
  if (argument.empty() || !WrittenPlainly(argument)) return;
  const auto label = [&](const std::string& name) {
    if (!script.labels.contains(name)) messages.push_back("label " + Quoted(name) + " not found");
  };
  const auto script_named = [&](const std::string& name, bool scrambled_too) {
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
      if (argument.starts_with(":")) return label(argument.substr(1));
      return script_named(argument, false);
    case ArgumentKind::kRequest:
      if (argument.find("://") != std::string::npos) return;
      return script_named(BeforeParameters(argument), true);
    case ArgumentKind::kExit: {
      const std::string place = BeforeParameters(argument);
      if (!IsAlias(place) && !ScriptExists(place, true))
        messages.push_back("exit to " + Quoted(place) + " has no script");
      return;
    }
    case ArgumentKind::kMiniGame:
      if (argument != "off") script_named(argument, false);
      return;
    case ArgumentKind::kCommandScript:
      return script_named(argument, false);
    case ArgumentKind::kPicture:
      if (IsPictureName(argument) && !Exists(argument))
        messages.push_back("picture " + Quoted(argument) + " not found");
      return;
    case ArgumentKind::kSound:
      if (argument != "off" && !Exists(argument))
        messages.push_back("sound " + Quoted(argument) + " not found");
      return;
  }
}

// Each line that holds a "|" maps the command text before it to the request after it.
void GameChecker::CheckCommandScript(const ScriptFile& script, std::vector<std::string>& findings) {
  std::vector<std::string> messages;
  for (size_t i = 0; i < script.lines.size(); ++i) {
    const std::string& text = script.lines[i].text;
    const size_t bar = text.find('|');
    if (bar == std::string::npos || text.starts_with("/")) continue;
    messages.clear();
    CheckArgument(script, ArgumentKind::kRequest, Trim(std::string_view(text).substr(bar + 1)),
                  messages);
    for (const std::string& message : messages)
      findings.push_back(script.file + ":" + std::to_string(i + 1) + ": " + message);
  }
}

void GameChecker::CheckScripts(std::vector<std::string>& findings) {
  std::vector<std::string> messages;
  for (const ScriptFile& script : scripts_) {
    if (!script.unreadable.empty())
      findings.push_back(script.file + ":1: cannot be read: " + script.unreadable);
    if (script.use == ScriptFile::Use::kCommands) {
      CheckCommandScript(script, findings);
      continue;
    }
    const bool mini_game = script.use == ScriptFile::Use::kMiniGame;
    const CommandTable& table = mini_game ? arcade_ : main_;
    const char* unknown = mini_game ? "unknown mini-game command " : "unknown command ";
    ForEachCommand(script, table, [&](int i, const ParsedLine& line, const CommandRow* row) {
      messages.clear();
      if (!row) {
        messages.push_back(unknown + Quoted(line.command));
      } else {
        const std::vector<std::string> args = SplitArguments(line.arg_text, row->arguments);
        for (size_t a = 0; a < args.size(); ++a)
          CheckArgument(script, row->kinds[a], args[a], messages);
      }
      for (const std::string& message : messages)
        findings.push_back(script.file + ":" + std::to_string(i + 1) + ": " + message);
    });
  }
}

}  // namespace

std::vector<std::string> CheckGame(const GameLocation& game, const CommandTable& main,
                                   const CommandTable& arcade) {
  ConfigTable config;
  const std::string ini = ResolveGamePath(game.program_folder + game.game_name + ".ini");
  config.Load(ini);
  std::vector<std::string> findings;
  CheckConfiguration(config, fs::path(ini).filename().string(), findings);
  GameChecker checker(game.program_folder, main, arcade);
  checker.ReadScripts();
  checker.MarkScriptUses(config.Line(kCommandScript));
  checker.CheckScripts(findings);
  return findings;
}

int RunGameCheck(const GameLocation& game) {
  const std::vector<std::string> findings = CheckGame(game, BuildCommandTable(), ArcadeCommands());
  for (const std::string& finding : findings) std::printf("%s\n", finding.c_str());
  return findings.empty() ? 0 : 1;
}

}  // namespace velora
