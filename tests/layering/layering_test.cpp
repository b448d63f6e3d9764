// The layers of src/ and which may include which: platform at the bottom
// (the only one that talks to the toolkit and the system libraries), script
// above it, world and view above script, the application on top. Every include across a forbidden
// line fails this test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each layer may include besides itself. "toolkit" is Qt, SDL, curl
// and the picture libraries.
const std::map<std::string, std::set<std::string>> kMayUse = {
    {"platform", {"toolkit"}},
    {"script", {"platform"}},
    {"sound", {"platform", "script"}},
    {"net", {"platform", "script"}},
    {"world", {"platform", "script"}},
    {"view", {"platform", "script", "world"}},
    {"windows", {"platform", "script", "world", "view"}},
    {"arcade", {"platform", "script", "world", "view"}},
    {"app", {"platform", "script", "sound", "net", "world", "view", "windows", "arcade"}},
};

struct Include {
  std::string file;    // relative to the tree's src/
  std::string header;  // as written
};

// The layer a header belongs to, or empty for the standard library and the
// other system headers.
std::string LayerOf(const std::string& header, bool angled) {
  static const std::regex toolkit(
      R"(^(Q[A-Za-z]+|Qt[A-Za-z]*/.*|SDL.*|curl/.*|png\.h|jpeglib\.h|gif_lib\.h)$)");
  if (angled) return std::regex_match(header, toolkit) ? "toolkit" : "";
  const size_t slash = header.find('/');
  const std::string top = slash == std::string::npos ? "" : header.substr(0, slash);
  return kMayUse.count(top) ? top : "";
}

std::vector<Include> IncludesCrossingLines(const fs::path& src) {
  static const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::vector<Include> crossings;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    const std::string from = file.substr(0, file.find('/'));
    if (!kMayUse.count(from)) continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, include_line)) continue;
      const std::string header = m[2];
      const std::string to = LayerOf(header, m[1] == "<");
      if (to.empty() || to == from || kMayUse.at(from).count(to)) continue;
      crossings.push_back({file, header});
    }
  }
  return crossings;
}

std::vector<std::string> Describe(const std::vector<Include>& includes) {
  std::vector<std::string> lines;
  for (const Include& i : includes) lines.push_back(i.file + " includes " + i.header);
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(Layering, NoIncludeCrossesAForbiddenLine) {
  EXPECT_EQ(Describe(IncludesCrossingLines(fs::path(VELORA_SOURCE_DIR) / "src")),
            std::vector<std::string>{});
}

// A tree with a bad include of each kind, which the checker must reject.
TEST(Layering, TheCheckerRejectsEachKindOfBadInclude) {
  const std::vector<std::string> expected = {
      "platform/reaches_up.h includes view/areas.h",  // its QImage is allowed
      "script/reaches_up.cpp includes app/main_window.h",
      "view/talks_to_qt.cpp includes QWidget",
      "view/talks_to_qt.cpp includes png.h",
  };
  EXPECT_EQ(
      Describe(IncludesCrossingLines(fs::path(VELORA_SOURCE_DIR) / "tests/layering/fixture/src")),
      expected);
}

}  // namespace
