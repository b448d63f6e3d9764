// Commands that assign, copy, compute, compare and jump on registers, test
// the display mode and language, name, save, load and reset registers.
#include <cmath>
#include <cstdio>
#include <random>

#include "app/form1.h"
#include "platform/error.h"
#include "platform/files.h"
#include "script/command_table.h"
#include "script/form3.h"
#include "script/numbers.h"
#include "script/text.h"
#include "view/text_markers.h"

namespace velora {
namespace {

const char kOutOfRange[] = " <--- registrador fora de faixa";

Registers& Regs(TForm3& f3) { return f3.main.registers; }

// The common start: register argument 1 read as an index, noted, range-tested.
bool TargetRegister(TForm3& f3, int32_t& r) {
  r = f3.Index(1);
  f3.Note(r);
  if (Regs(f3).InRange(r)) return true;
  f3.Note(kOutOfRange);
  return false;
}

int32_t NumberOr(const std::string& text, int32_t fallback) {
  return ReadIntOr(text.empty() ? std::to_string(fallback) : text, fallback);
}

int32_t Wrap(int64_t value) { return static_cast<int32_t>(static_cast<uint32_t>(value)); }

// ---- assignment and text

void Assign(TForm3& f3) {
  int32_t r;
  if (!TargetRegister(f3, r)) return;
  const std::string v = f3.Value(2);
  Regs(f3).SetValue(r, v);
  f3.Note(",", v);
}

// "copy" and "swap": C steps upwards from D and S.
template <bool kSwap>
void CopyRun(TForm3& f3) {
  Registers& regs = Regs(f3);
  int32_t d = f3.Index(1), s = f3.Index(2);
  const int32_t count = NumberOr(kSwap ? f3.args[3] : f3.Value(3), 1);
  f3.Note(d);
  f3.Note(",");
  f3.Note(s);
  if (!regs.InRange(d)) return f3.Note(" <--- registrador 1 fora de faixa");
  if (!regs.InRange(s)) return f3.Note(" <--- registrador 2 fora de faixa");
  for (int32_t i = 0; i < count; ++i, ++d, ++s) {
    if (kSwap) {
      std::string a = regs.Value(d);
      regs.SetValue(d, regs.Value(s));
      regs.SetValue(s, std::move(a));
    } else {
      regs.SetValue(d, regs.Value(s));
    }
  }
}

void Concat(TForm3& f3) {
  int32_t r;
  if (!TargetRegister(f3, r)) return;
  const std::string t = ReplaceMarkers(f3.Value(2), f3.main.modelo);
  Regs(f3).SetValue(r, Regs(f3).Value(r) + t);
  f3.Note(",", t);
}

void TrimRegister(TForm3& f3) {
  int32_t r;
  if (TargetRegister(f3, r)) Regs(f3).SetValue(r, Trim(Regs(f3).Value(r)));
}

// Multi-line text: continues over the following script lines up to the
// first apostrophe; the interpreter goes on after that line.
void MultiLineText(TForm3& f3, int32_t r, bool append, bool language_text) {
  TForm1& f = f3.main;
  std::string t = f3.Value(2);
  if (!t.empty() && t[0] == '\'') t.erase(0, 1);
  std::string text = append ? Regs(f3).Value(r) : std::string();
  t = Trim(t);
  while (t.find('\'') == std::string::npos) {
    if (!language_text && !t.empty() && t[0] == '#') {
      const auto index = ReadInt(std::string_view(t).substr(1));
      const auto& values = Regs(f3).Values();
      t = index && *index >= 0 && *index < static_cast<int64_t>(values.size()) ? values[*index] : "";
    }
    text += ReplaceMarkers(t, f.modelo, language_text) + " ";
    ++f.line_index;
    t = f.line_index >= static_cast<int>(f.script_lines.Size()) ? "'" : Trim(f.script_lines[f.line_index]);
  }
  t.erase(t.find('\''));
  Regs(f3).SetValue(r, text + t);
  f3.Note(",", t.substr(0, 5), "...");
}

template <bool kAppend>
void RegisterText(TForm3& f3) {
  int32_t r;
  if (TargetRegister(f3, r)) MultiLineText(f3, r, kAppend, false);
}

// "ifbr=" ... "ifes+": the text only for the game's language.
void LanguageText(TForm3& f3) {
  const std::string& word = f3.command;  // "if" + two letters + "=" or "+"
  if (f3.main.language != word.substr(2, 2)) return;
  int32_t r;
  if (TargetRegister(f3, r)) MultiLineText(f3, r, word.back() == '+', true);
}

// ---- arithmetic

template <int kSign>
void AddSubtract(TForm3& f3) {
  int32_t r;
  if (!TargetRegister(f3, r)) return;
  const int32_t v = ReadIntOr(f3.Value(2), 0);
  const int32_t current = ReadIntOr(Regs(f3).Value(r), 0);
  Regs(f3).SetValue(r, std::to_string(Wrap(int64_t{current} + kSign * int64_t{v})));
  f3.Note(",");
  f3.Note(v);
}

template <int kStep>
void Step(TForm3& f3) {
  int32_t r;
  if (!TargetRegister(f3, r)) return;
  Regs(f3).SetValue(r, std::to_string(Wrap(int64_t{ReadIntOr(Regs(f3).Value(r), 0)} + kStep)));
}

void Multiply(TForm3& f3) {
  int32_t r;
  if (!TargetRegister(f3, r)) return;
  const int32_t v = NumberOr(f3.Value(2), 1);
  const int64_t current = ReadIntOr(Regs(f3).Value(r), 0);
  Regs(f3).SetValue(r, std::to_string(Wrap(current * v)));
  f3.Note(",");
  f3.Note(v);
}

void Divide(TForm3& f3) {
  int32_t r;
  if (!TargetRegister(f3, r)) return;
  const int32_t v = NumberOr(f3.Value(2), 1);
  const int32_t current = ReadIntOr(Regs(f3).Value(r), 0);
  if (v == 0) throw PlatformError("Division by zero");
  if (current == INT32_MIN && v == -1) throw PlatformError("Integer overflow");
  Regs(f3).SetValue(r, std::to_string(current / v));
  f3.Note(",");
  f3.Note(v);
}

// Shortest general form, at most 15 significant digits, "." for the point.
std::string FloatText(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text = buffer;
  const size_t e = text.find('E');
  if (e == std::string::npos) return text;
  std::string exponent = text.substr(e + 1);
  const bool negative = exponent[0] == '-';
  exponent.erase(0, exponent.find_first_not_of("+-0"));
  return text.substr(0, e + 1) + (negative ? "-" : "") + exponent;
}

void DivideDecimal(TForm3& f3) {
  int32_t r;
  if (!TargetRegister(f3, r)) return;
  const int32_t v = NumberOr(f3.Value(2), 1);
  const int32_t current = ReadIntOr(Regs(f3).Value(r), 0);
  if (v == 0)
    throw PlatformError(current == 0 ? "Invalid floating point operation"
                                     : "Floating point division by zero");
  Regs(f3).SetValue(r, FloatText(static_cast<double>(current) / v));
  f3.Note(",", FloatText(v));
}

std::mt19937& Random() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

void AddRandom(TForm3& f3) {
  int32_t r;
  if (!TargetRegister(f3, r)) return;
  const int32_t m = NumberOr(f3.Value(2), 0);
  f3.Note(",");
  f3.Note(m);
  // A negative bound draws nothing.
  const int32_t drawn =
      m > 0 ? std::uniform_int_distribution<int32_t>(0, m)(Random()) : 0;
  Regs(f3).SetValue(r, std::to_string(Wrap(int64_t{ReadIntOr(Regs(f3).Value(r), 0)} + drawn)));
}

// ---- conditions

enum class Test { Equal, Differ, Greater, Less };

template <Test kTest>
void IfRegister(TForm3& f3) {
  int32_t r;
  if (!TargetRegister(f3, r)) return;
  const std::string v = f3.Value(2);
  const std::string& value = Regs(f3).Value(r);
  f3.Note(",", v, ",");
  bool holds;
  switch (kTest) {
    case Test::Equal: holds = value == v; break;
    case Test::Differ: holds = value != v; break;
    case Test::Greater: holds = ReadIntOr(value, 0) > ReadIntOr(v, 0); break;
    case Test::Less: holds = ReadIntOr(value, 0) < ReadIntOr(v, 0); break;
  }
  f3.JumpIf(holds, f3.args[3]);
}

void NoteCommand(TForm3& f3, int first) {
  if (!f3.tracing) return;
  f3.Note(f3.args[first]);
  for (int i = first + 1; i <= 9 && !f3.args[i].empty(); ++i) f3.Note(",", f3.args[i]);
}

template <Test kTest>
void IfExecute(TForm3& f3) {
  int32_t r;
  if (!TargetRegister(f3, r)) return;
  f3.ResolveValues(2);
  const std::string& v = f3.args[2];
  const std::string& value = Regs(f3).Value(r);
  f3.Note(",", v, "+");
  NoteCommand(f3, 3);
  bool holds;
  switch (kTest) {
    case Test::Equal: holds = value == v; break;
    case Test::Differ: holds = value != v; break;
    case Test::Greater: holds = StrToInt(value) > StrToInt(v); break;
    case Test::Less: holds = StrToInt(value) < StrToInt(v); break;
  }
  if (holds) f3.ExecuteRest(3);
}

// Texts compared by character codes: "5" is above "10".
int CompareCodes(const std::string& a, const std::string& b) {
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                      [](char x, char y) {
                                        return static_cast<unsigned char>(x) <
                                               static_cast<unsigned char>(y);
                                      })
             ? -1
             : a == b ? 0 : 1;
}

void IfBetween(TForm3& f3) {
  int32_t r;
  if (!TargetRegister(f3, r)) return;
  f3.ResolveValues(2);
  const std::string low = f3.args[2].empty() ? "0" : f3.args[2];
  const std::string high = f3.args[3].empty() ? "0" : f3.args[3];
  f3.Note(",");
  f3.Note(ReadIntOr(low, 0));
  f3.Note(",");
  f3.Note(ReadIntOr(high, 0));
  f3.Note("+");
  NoteCommand(f3, 4);
  const std::string& value = Regs(f3).Value(r);
  if (CompareCodes(value, low) >= 0 && CompareCodes(value, high) <= 0) f3.ExecuteRest(4);
}

void IfModeJump(TForm3& f3) {
  std::string mode = f3.Value(1);
  if (mode.empty()) mode = "1";
  f3.Note(mode, ",");
  f3.JumpIf(f3.main.modelo == mode, f3.args[2]);
}

template <char kMode>
void IfModeExecute(TForm3& f3) {
  if (f3.main.modelo != std::string(1, kMode)) return;
  f3.ResolveValues(1);
  f3.ExecuteRest(1);
}

template <bool kMa>
void IfPlayerKind(TForm3& f3) {
  f3.ResolveValues(1);
  NoteCommand(f3, 1);
  if (f3.player_kind == (kMa ? "ma" : "vel")) f3.ExecuteRest(1);
}

// ---- language and game variables

void GetLanguage(TForm3& f3) {
  const int32_t r = f3.Index(1);
  f3.Note(r);
  Regs(f3).SetValue(r, f3.main.language);
  f3.Note(" = ", f3.main.language);
}

void PutLanguage(TForm3& f3) {
  const std::string code = f3.Value(1);
  f3.Note(code);
  for (const char* known : {"br", "pt", "en", "fr", "es"}) {
    if (code == known) {
      f3.main.language = code;
      return;
    }
  }
  f3.Note(" <- este idioma n\xE3o \xE9 reconhecido");
}

void GetVariable(TForm3& f3) {
  int32_t r;
  if (!TargetRegister(f3, r)) return;
  const TForm1& f = f3.main;
  const std::string name = f3.Value(2);
  const std::string* value = nullptr;
  if (name == "Modelo" || name == "Model") value = &f.modelo;
  else if (name == "Script") value = &f.script;
  else if (name == "IniScp") value = &f.ini_scp;
  else if (name == "RetScp") value = &f.ret_scp;
  else if (name == "Posic") value = &f.posic;
  else if (name == "Objeto") value = &f.objeto;
  f3.Note(",", value ? *value : std::string());
  if (!value || value->empty()) return f3.Note(" <--- vari\xE1vel desconhecida");
  Regs(f3).SetValue(r, *value);
}

// ---- names, saving, loading, reset

void DefineName(TForm3& f3) {
  const std::string written = f3.args[1].empty() ? "0" : f3.args[1];
  const int32_t r = ReadIntOr(written, 0);
  const std::string name = f3.args[2].empty() ? "reg" + written : f3.args[2];
  Regs(f3).SetName(r, name);
  f3.Note(r);
  f3.Note(",", name);
  Regs(f3).SaveNames(f3.main.GameFile(".nrg"));
}

void ClearNames(TForm3& f3) {
  Regs(f3).SetNames(std::vector<std::string>(Regs(f3).Count() + 1));
}

std::string RegisterFileName(std::string name) {
  if (name.find(".rgs") == std::string::npos) name += ".rgs";
  return name;
}

void SaveRegisters(TForm3& f3) {
  const std::string file = f3.Value(1);
  Regs(f3).SaveValues(f3.main.game_folder + RegisterFileName(file.empty() ? f3.main.game_name : file));
}

void LoadRegisters(TForm3& f3) {
  TForm1& f = f3.main;
  const std::string file = f3.Value(1), first = f3.Value(2), line = f3.Value(3), count = f3.Value(4);
  f3.Note(file, ",", first, ",");
  f3.Note(line, ",", count);
  if (file.empty()) return Regs(f3).LoadValues(f.GameFile(".rgs"));
  const std::string path = f.game_folder + RegisterFileName(file);
  if (!GameFileExists(path)) return f3.Note(" <--- arquivo n\xE3o existe");
  f3.import_lines = ReadLineFile(path);
  const int64_t total = f3.import_lines.size();
  if (first.empty()) return f3.Note(" <--- n\xE3o definiu registrador inicial");
  const auto r = ReadInt(first);
  if (!r) return f3.Note(" <--- registrador inicial n\xE3o num\xE9rico");
  if (*r < 0 || *r > Regs(f3).Count()) return f3.Note(" <--- registrador fora da faixa");
  const auto l = ReadInt(line);
  if (!l) return f3.Note(" <--- \xEDndice inicial n\xE3o num\xE9rico");
  if (*l < 0 || *l >= total) return f3.Note(" <--- \xEDndice maior que total de linhas");
  const auto c = ReadInt(count);
  if (!c) return f3.Note(" <--- quantidade n\xE3o num\xE9rica");
  if (*c < 0 || *c > total) return f3.Note(" <--- quantidade maior que total de linhas");
  for (int64_t k = 0; k < *c; ++k) {
    if (*l + k >= total) throw PlatformError("List index out of bounds (" + std::to_string(*l + k) + ")");
    Regs(f3).SetValue(*r + k, f3.import_lines[*l + k]);
  }
}

void Reset(TForm3& f3) {
  TForm1& f = f3.main;
  f3.Note(f3.args[1]);
  const std::string what = f3.Value(1), extra = f3.Value(2);
  if (what == "objs" || what == "obj") {
    f.ReloadObjects(extra);
  } else if (what == "regs" || what == "reg") {
    for (int i = 0; i <= Regs(f3).Count(); ++i) Regs(f3).SetValue(i, "");
  } else if (what == "defs" || what == "nomeregs") {
    for (int i = 0; i <= Regs(f3).Count(); ++i) Regs(f3).SetName(i, "");
  } else if (what == "mapa" && !extra.empty()) {
    const std::string path = ResolveGamePath(f.game_folder + extra);
    if (GameFileExists(path)) std::remove(path.c_str());
  }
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
  table.Add({"ifreg="}, IfRegister<Test::Equal>);
  table.Add({"ifreg#"}, IfRegister<Test::Differ>);
  table.Add({"ifreg>"}, IfRegister<Test::Greater>);
  table.Add({"ifreg<"}, IfRegister<Test::Less>);
  table.Add({"if="}, IfExecute<Test::Equal>);
  table.Add({"if#"}, IfExecute<Test::Differ>);
  table.Add({"if>"}, IfExecute<Test::Greater>);
  table.Add({"if<"}, IfExecute<Test::Less>);
  table.Add({"if~"}, IfBetween);
  table.Add({"ifmodo=", "ifmodelo="}, IfModeJump);
  table.Add({"ifmod0"}, IfModeExecute<'0'>);
  table.Add({"ifmod1"}, IfModeExecute<'1'>);
  table.Add({"ifmod2"}, IfModeExecute<'2'>);
  table.Add({"ifmod3"}, IfModeExecute<'3'>);
  table.Add({"ifmod4"}, IfModeExecute<'4'>);
  table.Add({"ifma="}, IfPlayerKind<true>);
  table.Add({"ifvel="}, IfPlayerKind<false>);
  table.Add({"getlng"}, GetLanguage);
  table.Add({"putlng"}, PutLanguage);
  table.Add({"ifbr=", "ifbr+", "ifpt=", "ifpt+", "ifen=", "ifen+", "iffr=", "iffr+", "ifes=",
             "ifes+"},
            LanguageText);
}

}  // namespace velora
