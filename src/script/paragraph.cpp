// Text paragraphs: script text between two apostrophes, over one or more lines.
#include "script/interpreter.h"
#include "script/numbers.h"
#include "script/text.h"

namespace velora {
namespace {

// Splits the line after its first character at commas. At most nine splits are made, so argument 9
// keeps any further commas, and the result always has ten entries, empty where parts are missing:
// "#lnk,go,Go on" gives "lnk", "go", "Go on" and seven empty entries.
std::vector<std::string> SplitDirective(const std::string& line) {
  std::vector<std::string> parts;  // word, then arguments 1 to 9; the last takes the rest
  size_t start = 1;
  while (parts.size() < 9) {
    const size_t comma = line.find(',', start);
    if (comma == std::string::npos) break;
    parts.push_back(line.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(line.substr(start));
  parts.resize(10);
  return parts;
}

std::string ImageTag(const std::string& folder, const std::string& picture,
                     const std::string& width, const std::string& height,
                     const std::string& align) {
  std::string tag = "<img src=" + folder + picture;
  if (!width.empty()) tag += " width=" + width;
  if (!height.empty()) tag += " height=" + height;
  if (!align.empty()) tag += " align=" + align;
  return tag + " border=0>";
}

// "###.###,##": thousands separated by ",", up to five decimals.
std::string FormatAmount(double value) {
  // Five decimals are printed and trailing zeros then dropped: 1234.5 becomes "1234.50000", then
  // "1234.5", then "1,234.5"; 2.0 ends as "2".
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.5f", value);
  std::string text = buffer;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return GroupThousands(text, ",");
}

}  // namespace

// A directive line of a paragraph in display mode "2", replaced by its HTML.
std::string RunDirective(const GameState& game, const std::string& line) {
  const auto a = SplitDirective(line);
  const std::string& word = a[0];
  const std::string& url = game.game_folder_url;
  auto link = [&](const std::string& request, const std::string& label) {
    return "<a href= " + url + "Scp=" + request + ">" + label + "</a>";
  };
  // Points into the registers, or is null when the text is no number or lies outside the values;
  // each caller turns null into empty text.
  auto register_value = [&](const std::string& number) -> const std::string* {
    const auto index = ReadInt(number);
    if (!index || *index < 0 || *index >= static_cast<int64_t>(game.registers.Values().size()))
      return nullptr;
    return &game.registers.Value(*index);
  };
  if (word == "lnk") return link(a[1], a[2]);
  if (word == "shp") return ImageTag(url, a[1], a[2], a[3], a[4]);
  if (word == "fig") return link(a[2], ImageTag(url, a[1], a[3], a[4], a[5]));
  if (word == "url" || word == "web") return "<a href= " + a[1] + " target=_blank>" + a[2] + "</a>";
  if (word == "reg?") {
    const std::string* value = register_value(a[1]);
    return value ? *value : "";
  }
  if (word == "reg$") {
    const std::string* value = register_value(a[1]);
    char* end = nullptr;
    // strtod must consume the whole value: "12abc" stops end on "a" and gives empty text, as an
    // empty or missing register does.
    const double amount = value && !value->empty() ? std::strtod(value->c_str(), &end) : 0;
    if (!value || value->empty() || *end != '\0') return "";
    return FormatAmount(amount);
  }
  // A bare number as the word, as in "#12", shows register 12 unformatted.
  if (ReadInt(word)) {
    const std::string* value = register_value(word);
    return value ? *value : "";
  }
  // Any other word gives empty text, so the directive line disappears from the paragraph.
  return "";
}

// Returns true when the line after the paragraph is to run in this same step.
bool RunParagraphLines(Interpreter& line, const ScriptLines& lines, const std::string& first_line) {
  ScriptState& script = line.script;
  const bool html = TextOf(line).CurrentDisplayMode() == DisplayMode::kHtml;
  // substr(1) drops the opening apostrophe, so a one-line paragraph such as "'Hello'" closes on
  // this same line.
  std::string t = TextOf(line).MarkersReplaced(first_line.substr(1));
  std::string paragraph;
  while (t.find('\'') == std::string::npos) {
    // Directive lines are only run in HTML mode; in other modes they are shown as written.
    if (html && !t.empty() && t[0] == '#') t = RunDirective(line.game, t);
    paragraph += t + " ";
    ++script.line_index;
    // An unclosed paragraph shows nothing and leaves line_index past the last line.
    if (script.line_index >= static_cast<int>(lines.Size())) return false;  // never closed
    t = TextOf(line).MarkersReplaced(Trim(lines[script.line_index]));
  }
  // Text after the closing apostrophe on its line is dropped.
  t.erase(t.find('\''));
  paragraph += t;
  TextOf(line).ShowParagraph(paragraph);
  line.Note(t);
  line.EmitTrace();
  ++script.line_index;
  // line_index now points after the closing line; true lets RunLineOf run that line in this same
  // step.
  return script.line_index < static_cast<int>(lines.Size());
}

}  // namespace velora
