#pragma once
// The game's configuration: the lines of its ".ini", addressed by number.
#include <string>
#include <vector>

#include "platform/color.h"
#include "script/config_lines.h"

namespace velora {

// "RRGGBB" -> 0x00BBGGRR, as the configuration and scripts write colours. Not
// validated: characters 5-6, 3-4 and 1-2 are read as one hexadecimal number;
// throws PlatformError when that fails.
Color HexToColor(const std::string& rrggbb);

class ConfigTable {
 public:
  static constexpr int kMinimumLines = 110;

  // Reads the file (CR LF, CR or LF) and pads it to 110 lines.
  void Load(const std::string& path);
  void Save(const std::string& path) const;
  void PadTo(int count);

  int Size() const { return static_cast<int>(lines_.size()); }
  bool Has(int line) const { return line >= 0 && line < Size(); }
  // Empty for a line beyond the table.
  const std::string& Line(int line) const;
  void Set(int line, std::string value);  // no-op outside the table
  // A switch line is on when it is exactly "*".
  bool IsOn(int line) const { return Line(line) == "*"; }
  // Plain integer conversion: throws PlatformError naming the file and the
  // line when the line is no number.
  int Int(int line) const;
  // The same, for a number that sizes memory: one beyond low..high throws
  // too, before anything that large is made.
  int IntWithin(int line, int low, int high) const;
  // A colour line ("RRGGBB"): throws PlatformError naming the file and the
  // line when it is no colour.
  Color Colour(int line) const;
  const std::vector<std::string>& Lines() const { return lines_; }

 private:
  std::vector<std::string> lines_ = std::vector<std::string>(kMinimumLines);
  std::string file_name_;  // of the last file read, for error reports
};

}  // namespace velora
