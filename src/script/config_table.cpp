/*
 * Holds the configuration as numbered text lines read from and written to a value file, padded to
 * a minimum count. It converts single lines to integers or colours and rethrows conversion
 * failures with the file name and the line number.
 */
#include "script/config_table.h"

#include "platform/error.h"
#include "platform/files.h"
#include "script/numbers.h"

namespace velora {

Color HexToColor(const std::string& rrggbb) {
  auto part = [&](size_t start) {
    return start < rrggbb.size() ? rrggbb.substr(start, 2) : std::string();
  };
  // The pairs are reversed behind "$": "FF8000" becomes "$0080FF", which is 0x0080FF; a short text
  // yields empty parts, so "FF" becomes "$FF".
  return static_cast<Color>(StrToInt("$" + part(4) + part(2) + part(0)));
}

void ConfigTable::Load(const std::string& path) {
  lines_ = ReadValueFile(path);
  PadTo(kMinimumLines);
  // With no separator, find_last_of gives npos and npos + 1 wraps to 0, keeping the whole path.
  file_name_ = path.substr(path.find_last_of("/\\") + 1);
}

void ConfigTable::Save(const std::string& path) const {
  WriteValueFile(path, lines_);
}

void ConfigTable::PadTo(int count) {
  if (Size() < count) lines_.resize(count);
}

const std::string& ConfigTable::Line(int line) const {
  static const std::string kEmpty;
  return Has(line) ? lines_[line] : kEmpty;
}

void ConfigTable::Set(int line, std::string value) {
  if (Has(line)) lines_[line] = std::move(value);
}

int ConfigTable::Int(int line) const {
  try {
    return StrToInt(Line(line));
  } catch (const PlatformError& e) {
    // line + 1 because lines count from 0 while the report counts from 1.
    throw FileLineError(file_name_, line + 1, e.what());
  }
}

Color ConfigTable::Colour(int line) const {
  try {
    return HexToColor(Line(line));
  } catch (const PlatformError& e) {
    throw FileLineError(file_name_, line + 1, e.what());
  }
}

int ConfigTable::IntWithin(int line, int low, int high) const {
  const int value = Int(line);
  if (value < low || value > high)
    throw FileLineError(file_name_, line + 1,
                        std::to_string(value) + " is beyond the limits " + std::to_string(low) +
                            " to " + std::to_string(high));
  return value;
}

}  // namespace velora
