// The layers of src/ and which may include which: platform at the bottom
// (the only one that talks to the toolkit and the system libraries), script
// above it, world and view above script, the application on top. Every include across a forbidden
// line fails this test. The platform has two parts: its core, the files the
// build names as needing no toolkit, and the rest; the script layer and
// those that link only it may use only the core.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// What each layer may include besides itself. "toolkit" is Qt, SDL, curl
// and the picture libraries; "platform_core" the platform's core.
const std::map<std::string, std::set<std::string>> kMayUse = {
    {"platform_core", {}},
    {"platform", {"toolkit", "platform_core"}},
    {"script", {"platform_core"}},
    {"sound", {"platform", "platform_core", "script"}},
    {"net", {"platform_core", "script"}},
    {"world", {"platform_core", "script"}},
    {"view", {"platform", "platform_core", "script", "world"}},
    {"windows", {"platform", "platform_core", "script", "world", "view"}},
    {"arcade", {"platform", "platform_core", "script", "world", "view"}},
    {"app",
     {"platform", "platform_core", "script", "sound", "net", "world", "view", "windows", "arcade"}},
};

// Paths from src/, such as "platform/clock.h".
using Files = std::set<std::string>;

// The platform's core as the build names it, paths separated by spaces.
Files PlatformCore() {
  std::istringstream names(VELORA_PLATFORM_CORE);
  Files core;
  for (std::string name; names >> name;) core.insert(name);
  return core;
}

struct Include {
  std::string file;    // relative to the tree's src/
  std::string header;  // as written
};

// The layer of a file of the tree, by its path from src/; empty for none.
std::string LayerOfFile(const std::string& file, const Files& platform_core) {
  const size_t slash = file.find('/');
  const std::string top = slash == std::string::npos ? "" : file.substr(0, slash);
  if (top == "platform" && platform_core.count(file)) return "platform_core";
  return kMayUse.count(top) ? top : "";
}

// The layer a header belongs to, or empty for the standard library and the
// other system headers.
std::string LayerOf(const std::string& header, bool angled, const Files& platform_core) {
  static const std::regex toolkit(
      R"(^(Q[A-Za-z]+|Qt[A-Za-z]*/.*|SDL.*|curl/.*|png\.h|jpeglib\.h|gif_lib\.h)$)");
  if (angled) return std::regex_match(header, toolkit) ? "toolkit" : "";
  return LayerOfFile(header, platform_core);
}

std::vector<Include> IncludesCrossingLines(const fs::path& src, const Files& platform_core) {
  static const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::vector<Include> crossings;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    const std::string from = LayerOfFile(file, platform_core);
    if (from.empty()) continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, include_line)) continue;
      const std::string header = m[2];
      const std::string to = LayerOf(header, m[1] == "<", platform_core);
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
  EXPECT_EQ(Describe(IncludesCrossingLines(fs::path(VELORA_SOURCE_DIR) / "src", PlatformCore())),
            std::vector<std::string>{});
}

// A tree with a bad include of each kind, which the checker must reject.
TEST(Layering, TheCheckerRejectsEachKindOfBadInclude) {
  const Files platform_core = {"platform/core_part.h", "platform/files.h"};
  const std::vector<std::string> expected = {
      "platform/core_part.h includes QString",
      "platform/core_part.h includes platform/reaches_up.h",
      "platform/reaches_up.h includes view/areas.h",  // its QImage is allowed
      "script/reaches_up.cpp includes app/main_window.h",
      "script/uses_the_toolkit_part.cpp includes platform/reaches_up.h",
      "view/talks_to_qt.cpp includes QWidget",
      "view/talks_to_qt.cpp includes png.h",
  };
  EXPECT_EQ(Describe(IncludesCrossingLines(
                fs::path(VELORA_SOURCE_DIR) / "tests/layering/fixture/src", platform_core)),
            expected);
}

}  // namespace
