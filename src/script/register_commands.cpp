// Commands that assign, copy, compute, compare and jump on registers, test
// the display mode and language, name, save, load and reset registers.
#include "script/register_commands.h"

#include <cmath>
#include <cstdio>

#include "platform/error.h"
#include "platform/files.h"
#include "platform/random.h"
#include "script/command_table.h"
#include "script/display_mode.h"
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"

namespace velora {
namespace {

const char kOutOfRange[] = " <--- registrador fora de faixa";

Registers& Regs(Interpreter& line) {
  return line.game.registers;
}

// The common start: register argument 1 read as an index, noted, range-tested.
bool TargetRegister(Interpreter& line, int32_t& r) {
  // r is filled even when the test fails, so the trace shows the bad index; every caller returns
  // at once on false.
  r = line.Index(1);
  line.Note(r);
  if (Regs(line).InRange(r)) return true;
  line.Note(kOutOfRange);
  return false;
}

// Both an empty text and a text that is no number give `fallback`: "reg*" with no factor, or with
// "abc", multiplies by 1.
int32_t NumberOr(const std::string& text, int32_t fallback) {
  return ReadIntOr(text.empty() ? std::to_string(fallback) : text, fallback);
}

// ---- assignment and text

void Assign(Interpreter& line) {
  int32_t r;
  if (!TargetRegister(line, r)) return;
  const std::string v = line.Value(2);
  // RunQuick's kAssign case does the same store without the trace.
  Regs(line).SetValue(r, v);
  line.Note(",", v);
}

// "copy" and "swap": C steps upwards from D and S.
template <bool kSwap>
void CopyRun(Interpreter& line) {
  Registers& regs = Regs(line);
  int32_t d = line.Index(1), s = line.Index(2);
  // A swap's count is read as written, a copy's through register names; either is 1 when empty,
  // and a count of 0 or less moves nothing.
  const int32_t count = NumberOr(kSwap ? line.args[3] : line.Value(3), 1);
  line.Note(d);
  line.Note(",");
  line.Note(s);
  if (!regs.InRange(d)) return line.Note(" <--- registrador 1 fora de faixa");
  if (!regs.InRange(s)) return line.Note(" <--- registrador 2 fora de faixa");
  for (int32_t i = 0; i < count; ++i, ++d, ++s) {
    if (kSwap) {
      // The destination's value is taken out before it is overwritten, so swapping a register with
      // itself leaves it as it was.
      std::string a = regs.Value(d);
      regs.SetValue(d, regs.Value(s));
      regs.SetValue(s, std::move(a));
    } else {
      regs.SetValue(d, regs.Value(s));
    }
  }
}

void Concat(Interpreter& line) {
  int32_t r;
  if (!TargetRegister(line, r)) return;
  // Markers in the added text are replaced before it is appended; the register's own text is not
  // processed again.
  const std::string t = TextOf(line).MarkersReplaced(line.Value(2));
  Regs(line).SetValue(r, Regs(line).Value(r) + t);
  line.Note(",", t);
}

void TrimRegister(Interpreter& line) {
  int32_t r;
  if (TargetRegister(line, r)) Regs(line).SetValue(r, Trim(Regs(line).Value(r)));
}

// Multi-line text: continues over the following script lines up to the
// first apostrophe; the interpreter goes on after that line.
void MultiLineText(Interpreter& line, int32_t r, bool append, bool language_text) {
  ScriptState& script = line.script;
  std::string t = line.Value(2);
  // Argument 2 holds the first line's text; the apostrophe that opens it is dropped.
  if (!t.empty() && t[0] == '\'') t.erase(0, 1);
  std::string text = append ? Regs(line).Value(r) : std::string();
  t = Trim(t);
  while (t.find('\'') == std::string::npos) {
    // A line "#n" stands for register n's value, or for nothing when n is no valid index; language
    // texts take such lines as text.
    if (!language_text && !t.empty() && t[0] == '#') {
      const auto index = ReadInt(std::string_view(t).substr(1));
      const auto& values = Regs(line).Values();
      t = index && *index >= 0 && *index < static_cast<int64_t>(values.size()) ? values[*index]
                                                                               : "";
    }
    // Example: "regtxt= 3,'Hello" followed by the line "world'" stores "Hello world" in register
    // 3.
    text += TextOf(line).MarkersReplaced(t, language_text) + " ";
    ++script.line_index;
    // Past the last line a lone apostrophe is put in, closing the text at the script's end.
    t = script.line_index >= script.LineCount() ? "'" : Trim(script.lines[script.line_index]);
  }
  t.erase(t.find('\''));
  Regs(line).SetValue(r, text + t);
  // Only the first five characters of the closing piece go to the trace.
  line.Note(",", t.substr(0, 5), "...");
}

template <bool kAppend>
void RegisterText(Interpreter& line) {
  int32_t r;
  if (TargetRegister(line, r)) MultiLineText(line, r, kAppend, false);
}

// "ifbr=" ... "ifes+": the text only for the game's language.
void LanguageText(Interpreter& line) {
  // The middle two letters are the language code, as "br" in "ifbr+"; the last character picks
  // appending ("+") or replacing ("=").
  const std::string& word = line.command;  // "if" + two letters + "=" or "+"
  if (line.game.language != word.substr(2, 2)) return;
  int32_t r;
  if (TargetRegister(line, r)) MultiLineText(line, r, word.back() == '+', true);
}

// ---- arithmetic

template <int kSign>
void AddSubtract(Interpreter& line) {
  int32_t r;
  if (!TargetRegister(line, r)) return;
  const int32_t v = ReadIntOr(line.Value(2), 0);
  // Sums are done in 64 bits and wrapped, so 2147483647 plus 1 stores -2147483648; an argument
  // that is no number adds 0.
  Regs(line).SetNumber(r, WrapToInt32(int64_t{Regs(line).Number(r)} + kSign * int64_t{v}));
  line.Note(",");
  line.Note(v);
}

template <int kStep>
void Step(Interpreter& line) {
  int32_t r;
  if (!TargetRegister(line, r)) return;
  Regs(line).SetNumber(r, WrapToInt32(int64_t{Regs(line).Number(r)} + kStep));
}

void Multiply(Interpreter& line) {
  int32_t r;
  if (!TargetRegister(line, r)) return;
  const int32_t v = NumberOr(line.Value(2), 1);
  // The product of two 32-bit values fits in 64 bits, so wrapping keeps exactly its low 32 bits.
  Regs(line).SetNumber(r, WrapToInt32(int64_t{Regs(line).Number(r)} * v));
  line.Note(",");
  line.Note(v);
}

void Divide(Interpreter& line) {
  int32_t r;
  if (!TargetRegister(line, r)) return;
  const int32_t v = NumberOr(line.Value(2), 1);
  const int32_t current = Regs(line).Number(r);
  // The two cases that would be undefined for C++ division throw instead of dividing.
  if (v == 0) throw PlatformError("Division by zero");
  if (current == INT32_MIN && v == -1) throw PlatformError("Integer overflow");
  // C++ division truncates toward zero: -7 by 2 stores "-3".
  Regs(line).SetValue(r, std::to_string(current / v));
  line.Note(",");
  line.Note(v);
}

// Shortest general form, at most 15 significant digits, "." for the point.
std::string FloatText(double value) {
  char buffer[40];
  // The exponent loses its "+" and leading zeros: 1e20 prints "1E+20" and becomes "1E20"; 1e-7
  // prints "1E-07" and becomes "1E-7".
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text = buffer;
  const size_t e = text.find('E');
  if (e == std::string::npos) return text;
  std::string exponent = text.substr(e + 1);
  const bool negative = exponent[0] == '-';
  exponent.erase(0, exponent.find_first_not_of("+-0"));
  return text.substr(0, e + 1) + (negative ? "-" : "") + exponent;
}

void DivideDecimal(Interpreter& line) {
  int32_t r;
  if (!TargetRegister(line, r)) return;
  const int32_t v = NumberOr(line.Value(2), 1);
  const int32_t current = Regs(line).Number(r);
  // A zero divisor always throws; 0 by 0 has a message of its own.
  if (v == 0)
    throw PlatformError(current == 0 ? "Invalid floating point operation"
                                     : "Floating point division by zero");
  // 7 by 2 stores "3.5"; 1 by 3 stores "0.333333333333333".
  Regs(line).SetValue(r, FloatText(static_cast<double>(current) / v));
  line.Note(",", FloatText(v));
}

void AddRandom(Interpreter& line) {
  int32_t r;
  if (!TargetRegister(line, r)) return;
  const int32_t m = NumberOr(line.Value(2), 0);
  line.Note(",");
  line.Note(m);
  const int32_t drawn = line.host.ScriptRandom().UpTo(m);
  // The drawn number is added to what the register holds, wrapping like the other sums.
  Regs(line).SetNumber(r, WrapToInt32(int64_t{Regs(line).Number(r)} + drawn));
}

// ---- conditions

enum class Test { Equal, Differ, Greater, Less };

// Equality compares texts; order compares them as numbers, read as the
// command reads numbers (the testing form as 0, the executing form raising).
template <Test kTest, class ReadNumber>
bool Holds(const std::string& value, const std::string& other, ReadNumber number) {
  switch (kTest) {
    case Test::Equal:
      return value == other;
    case Test::Differ:
      return value != other;
    case Test::Greater:
      // With ReadIntOr, "abc" > "-1" holds as 0 > -1; with StrToInt, a text that is no number on
      // either side throws PlatformError.
      return number(value) > number(other);
    case Test::Less:
      return number(value) < number(other);
  }
  return false;
}

template <Test kTest>
void IfRegister(Interpreter& line) {
  int32_t r;
  if (!TargetRegister(line, r)) return;
  const std::string v = line.Value(2);
  const std::string& value = Regs(line).Value(r);
  line.Note(",", v, ",");
  // Argument 3 is passed as written; Jump resolves it through register names when it jumps, JumpIf
  // for the note when it does not.
  line.JumpIf(Holds<kTest>(value, v, [](std::string_view text) { return ReadIntOr(text, 0); }),
              line.args[3]);
}

void NoteCommand(Interpreter& line, int first) {
  if (!line.tracing) return;
  line.Note(line.args[first]);
  // Notes stop at the first empty argument, so later arguments after a gap are not shown.
  for (int i = first + 1; i <= 9 && !line.args[i].empty(); ++i) line.Note(",", line.args[i]);
}

template <Test kTest>
void IfExecute(Interpreter& line) {
  int32_t r;
  if (!TargetRegister(line, r)) return;
  // Arguments 2 to 9 are resolved before the test, so the command run by ExecuteRest gets values,
  // not names.
  line.ResolveValues(2);
  const std::string& v = line.args[2];
  const std::string& value = Regs(line).Value(r);
  line.Note(",", v, "+");
  NoteCommand(line, 3);
  // On success argument 3 becomes the command word and arguments 4 to 9 its arguments 1 to 6.
  if (Holds<kTest>(value, v, StrToInt)) line.ExecuteRest(3);
}

// Texts compared by character codes: "5" is above "10".
int CompareCodes(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) {
                                        // Bytes are compared unsigned, so characters above 127
                                        // sort after all ASCII ones.
                                        return static_cast<unsigned char>(x) <
                                               static_cast<unsigned char>(y);
                                      })
             ? -1
         : a == b ? 0
                  : 1;
}

void IfBetween(Interpreter& line) {
  int32_t r;
  if (!TargetRegister(line, r)) return;
  line.ResolveValues(2);
  // Empty bounds compare as "0". The test is on text, not numbers: with bounds "1" and "9", a
  // register holding "10" passes, since "10" sorts between them, although the trace shows the
  // bounds as numbers.
  const std::string low = line.args[2].empty() ? "0" : line.args[2];
  const std::string high = line.args[3].empty() ? "0" : line.args[3];
  line.Note(",");
  line.Note(ReadIntOr(low, 0));
  line.Note(",");
  line.Note(ReadIntOr(high, 0));
  line.Note("+");
  NoteCommand(line, 4);
  const std::string& value = Regs(line).Value(r);
  // On success the command in argument 4 runs with arguments 5 onward.
  if (CompareCodes(value, low) >= 0 && CompareCodes(value, high) <= 0) line.ExecuteRest(4);
}

void IfModeJump(Interpreter& line) {
  std::string mode = line.Value(1);
  if (mode.empty()) mode = "1";
  line.Note(mode, ",");
  // Unlike ifmod0 to ifmod4, this form jumps to the label in argument 2 instead of running a
  // command.
  line.JumpIf(ParseDisplayMode(mode) == TextOf(line).CurrentDisplayMode(), line.args[2]);
}

template <DisplayMode kMode>
void IfModeExecute(Interpreter& line) {
  // In any other mode the rest of the line is not run and nothing is noted.
  if (TextOf(line).CurrentDisplayMode() != kMode) return;
  line.ResolveValues(1);
  line.ExecuteRest(1);
}

template <bool kMa>
void IfPlayerKind(Interpreter& line) {
  line.ResolveValues(1);
  NoteCommand(line, 1);
  // player_kind starts as "jog", so neither form runs until something sets it.
  if (line.player_kind == (kMa ? "ma" : "vel")) line.ExecuteRest(1);
}

// ---- language and game variables

void GetLanguage(Interpreter& line) {
  const int32_t r = line.Index(1);
  line.Note(r);
  Regs(line).SetValue(r, line.game.language);
  line.Note(" = ", line.game.language);
}

void PutLanguage(Interpreter& line) {
  const std::string code = line.Value(1);
  line.Note(code);
  // Only these five codes are taken; any other leaves the language unchanged and adds a note.
  for (const char* known : {"br", "pt", "en", "fr", "es"}) {
    if (code == known) {
      line.game.language = code;
      return;
    }
  }
  line.Note(" <- este idioma n\xE3o \xE9 reconhecido");
}

void GetVariable(Interpreter& line) {
  int32_t r;
  if (!TargetRegister(line, r)) return;
  const GameState& game = line.game;
  const std::string name = line.Value(2);
  const std::string mode = DisplayModeText(TextOf(line).CurrentDisplayMode());
  const std::string* value = nullptr;
  // Names match exactly, case included; "Modelo" and "Model" both give the display mode as text.
  if (name == "Modelo" || name == "Model")
    value = &mode;
  else if (name == "Script")
    value = &line.script.name;
  else if (name == "IniScp")
    value = &game.start_script;
  else if (name == "RetScp")
    value = &game.return_script;
  else if (name == "Posic")
    value = &game.current_location;
  else if (name == "Objeto")
    value = &game.current_object;
  line.Note(",", value ? *value : std::string());
  // An unknown name and a known variable that is empty both leave the register unchanged, with the
  // same note.
  if (!value || value->empty()) return line.Note(" <--- vari\xE1vel desconhecida");
  Regs(line).SetValue(r, *value);
}

// ---- names, saving, loading, reset

void DefineName(Interpreter& line) {
  // Argument 1 is read as written, not through register names. Empty means register 0, named
  // "reg0" when no name is given; "5" with no name names register 5 "reg5".
  const std::string written = line.args[1].empty() ? "0" : line.args[1];
  const int32_t r = ReadIntOr(written, 0);
  const std::string name = line.args[2].empty() ? "reg" + written : line.args[2];
  Regs(line).SetName(r, name);
  line.Note(r);
  line.Note(",", name);
  // The whole name table is written to the game's ".nrg" file after each definition.
  Regs(line).SaveNames(line.game.GameFile(".nrg"));
}

void ClearNames(Interpreter& line) {
  // The new table has Count()+1 empty names, one for each register from 0 to Count(), matching the
  // loops in Reset.
  Regs(line).SetNames(std::vector<std::string>(Regs(line).Count() + 1));
}

std::string RegisterFileName(std::string name) {
  // ".rgs" is added only when it appears nowhere in the name: "save" gives "save.rgs", while
  // "a.rgs.bak" stays as it is.
  if (name.find(".rgs") == std::string::npos) name += ".rgs";
  return name;
}

void SaveRegisters(Interpreter& line) {
  const std::string file = line.Value(1);
  if (!StaysInsideFolder(file)) return line.Note(kRefused);
  // An empty name saves to a file named after the game.
  Regs(line).SaveValues(line.game.game_folder +
                        RegisterFileName(file.empty() ? line.game.game_name : file));
}

void LoadRegisters(Interpreter& line) {
  const GameState& game = line.game;
  const std::string file = line.Value(1), first = line.Value(2), start = line.Value(3),
                    count = line.Value(4);
  line.Note(file, ",", first, ",");
  line.Note(start, ",", count);
  if (!StaysInsideFolder(file)) return line.Note(kRefused);
  // With no file name all values come from the game's ".rgs" file and arguments 2 to 4 are
  // ignored.
  if (file.empty()) return Regs(line).LoadValues(game.GameFile(".rgs"));
  const std::string path = game.game_folder + RegisterFileName(file);
  if (!GameFileExists(path)) return line.Note(" <--- arquivo n\xE3o existe");
  // The file's lines stay in import_lines even when a later check fails.
  line.import_lines = ReadLineFile(path);
  const int64_t total = line.import_lines.size();
  if (first.empty()) return line.Note(" <--- n\xE3o definiu registrador inicial");
  const auto r = ReadInt(first);
  if (!r) return line.Note(" <--- registrador inicial n\xE3o num\xE9rico");
  if (*r < 0 || *r > Regs(line).Count()) return line.Note(" <--- registrador fora da faixa");
  const auto l = ReadInt(start);
  if (!l) return line.Note(" <--- \xEDndice inicial n\xE3o num\xE9rico");
  if (*l < 0 || *l >= total) return line.Note(" <--- \xEDndice maior que total de linhas");
  const auto c = ReadInt(count);
  if (!c) return line.Note(" <--- quantidade n\xE3o num\xE9rica");
  if (*c < 0 || *c > total) return line.Note(" <--- quantidade maior que total de linhas");
  for (int64_t k = 0; k < *c; ++k) {
    // The checks above do not test start plus count together: with five lines, start 3 and count 4
    // set two registers and then throw for index 5.
    if (*l + k >= total)
      throw PlatformError("List index out of bounds (" + std::to_string(*l + k) + ")");
    Regs(line).SetValue(*r + k, line.import_lines[*l + k]);
  }
}

void Reset(Interpreter& line) {
  line.Note(line.args[1]);
  const std::string what = line.Value(1), extra = line.Value(2);
  if (what == "objs" || what == "obj") {
    // Objects reload through the host's ObjectHost part, so a game without one ends the run here.
    HostPart<ObjectHost>(line, "object files").ReloadObjects(extra);
  } else if (what == "regs" || what == "reg") {
    // Values are emptied and names kept; "defs" and "nomeregs" do the reverse.
    for (int i = 0; i <= Regs(line).Count(); ++i) Regs(line).SetValue(i, "");
  } else if (what == "defs" || what == "nomeregs") {
    for (int i = 0; i <= Regs(line).Count(); ++i) Regs(line).SetName(i, "");
  } else if (what == "mapa" && !extra.empty()) {
    // The map file is removed only when its name stays inside the game folder and the file exists.
    if (!StaysInsideFolder(extra)) return line.Note(kRefused);
    const std::string path = ResolveGamePath(line.game.game_folder + extra);
    if (GameFileExists(path)) std::remove(path.c_str());
  }
}

}  // namespace

// Interpreter::RunQuick does these handlers' work again, without the trace:
// what changes here changes there too (tests/script/quick_lines_test.cpp
// runs both).
QuickForm RegisterCommandQuickForm(CommandHandler handler) {
  // Handlers are matched by address, so only rows added with these exact instances get a quick
  // form; in the arcade table "inc" and "dec" map to AddSubtract and so take kAdd, with the amount
  // read from argument 2.
  const std::pair<CommandHandler, QuickForm> kForms[] = {
      {AddSubtract<1>, QuickForm::kAdd},
      {AddSubtract<-1>, QuickForm::kSubtract},
      {Step<1>, QuickForm::kIncrement},
      {Step<-1>, QuickForm::kDecrement},
      {Assign, QuickForm::kAssign},
      {IfRegister<Test::Equal>, QuickForm::kJumpIfEqual},
      {IfRegister<Test::Differ>, QuickForm::kJumpIfDiffer},
      {IfRegister<Test::Greater>, QuickForm::kJumpIfGreater},
      {IfRegister<Test::Less>, QuickForm::kJumpIfLess},
  };
  for (const auto& [known, form] : kForms)
    if (known == handler) return form;
  return QuickForm::kNone;
}

namespace {

// The tests on a register, spelt alike in the main game and the arcade.
void AddRegisterTests(CommandTable& table) {
  table.Add({"ifreg="}, IfRegister<Test::Equal>);
  table.Add({"ifreg#"}, IfRegister<Test::Differ>);
  table.Add({"ifreg>"}, IfRegister<Test::Greater>);
  table.Add({"ifreg<"}, IfRegister<Test::Less>);
  // Argument 3 of the four jumping tests is declared a label; the executing forms that follow
  // carry a command there instead.
  table.Name({"ifreg=", "ifreg#", "ifreg>", "ifreg<"}, 3, ArgumentKind::kLabel);
  table.Add({"if="}, IfExecute<Test::Equal>);
  table.Add({"if#"}, IfExecute<Test::Differ>);
  table.Add({"if>"}, IfExecute<Test::Greater>);
  table.Add({"if<"}, IfExecute<Test::Less>);
  table.Add({"if~"}, IfBetween);
}

}  // namespace

void RegisterRegisterCommands(CommandTable& table) {
  table.Add({"defreg", "defreg=", "regnome", "regnome=", "regname", "regname="}, DefineName);
  table.Add({"clearnomeregs"}, ClearNames);
  table.Add({"getvar", "getvar="}, GetVariable);
  table.Add({"saveregs"}, SaveRegisters);
  table.Add({"loadregs"}, LoadRegisters);
  table.Add({"reset"}, Reset);
  table.Add({"reg="}, Assign);
  table.Add({"dup", "copy"}, CopyRun<false>);
  table.Add({"swap", "trocar"}, CopyRun<true>);
  table.Add({"reg$", "concat"}, Concat);
  table.Add({"trim"}, TrimRegister);
  table.Add({"regtxt="}, RegisterText<false>);
  table.Add({"regtxt+"}, RegisterText<true>);
  table.Add({"reg+"}, AddSubtract<1>);
  table.Add({"reg-"}, AddSubtract<-1>);
  table.Add({"reg*"}, Multiply);
  table.Add({"reg/"}, Divide);
  table.Add({"reg:"}, DivideDecimal);
  table.Add({"inc"}, Step<1>);
  table.Add({"dec"}, Step<-1>);
  table.Add({"reg?"}, AddRandom);
  AddRegisterTests(table);
  table.Add({"ifmodo=", "ifmodelo="}, IfModeJump);
  table.Name({"ifmodo=", "ifmodelo="}, 2, ArgumentKind::kLabel);
  table.Add({"ifmod0"}, IfModeExecute<DisplayMode::kTextPage>);
  table.Add({"ifmod1"}, IfModeExecute<DisplayMode::kScene>);
  table.Add({"ifmod2"}, IfModeExecute<DisplayMode::kHtml>);
  table.Add({"ifmod3"}, IfModeExecute<DisplayMode::kTextBox>);
  table.Add({"ifmod4"}, IfModeExecute<DisplayMode::kMonitor>);
  table.Add({"ifma="}, IfPlayerKind<true>);
  table.Add({"ifvel="}, IfPlayerKind<false>);
  table.Add({"getlng"}, GetLanguage);
  table.Add({"putlng"}, PutLanguage);
  table.Add(
      {"ifbr=", "ifbr+", "ifpt=", "ifpt+", "ifen=", "ifen+", "iffr=", "iffr+", "ifes=", "ifes+"},
      LanguageText);
}

void RegisterArcadeRegisterCommands(CommandTable& table) {
  table.Add({"reg="}, Assign);
  table.Add({"copy", "dup"}, CopyRun<false>);
  table.Add({"swap", "trocar"}, CopyRun<true>);
  table.Add({"reg$", "concat"}, Concat);
  table.Add({"trim"}, TrimRegister);
  table.Add({"regtxt="}, RegisterText<false>);
  table.Add({"regtxt+"}, RegisterText<true>);
  // The arcade spells some commands differently: "inc" and "dec" add or subtract argument 2 like
  // "reg+" and "reg-", and it has no name-clearing, saving, loading or mode commands.
  table.Add({"reg-", "sub", "dec"}, AddSubtract<-1>);
  table.Add({"reg+", "add", "inc"}, AddSubtract<1>);
  table.Add({"reg*", "mul"}, Multiply);
  table.Add({"reg:", "div"}, DivideDecimal);
  table.Add({"reg/", "int"}, Divide);
  table.Add({"reg?", "rand"}, AddRandom);
  AddRegisterTests(table);
  table.Add({"defreg", "defreg=", "regnome=", "regname="}, DefineName);
}

}  // namespace velora
