/*
 * Keeps a configuration file as lines numbered from zero. Load pads the table to at least
 * kMinimumLines; reading a line the table lacks gives empty text, and setting one does nothing.
 */
#include "app/config_table.h"

#include "platform/files.h"
#include "script/numbers.h"

namespace velora {

void ConfigTable::Load(const std::string& path) {
  lines_ = ReadLineFile(path);
  PadTo(kMinimumLines);
}

void ConfigTable::Save(const std::string& path) const { WriteLineFile(path, lines_); }

void ConfigTable::PadTo(int count) {
  // Only ever grows the table.
  if (Size() < count) lines_.resize(count);
}

const std::string& ConfigTable::Line(int line) const {
  static const std::string kEmpty;
  return Has(line) ? lines_[line] : kEmpty;
}

void ConfigTable::Set(int line, std::string value) {
  if (Has(line)) lines_[line] = std::move(value);
}

int ConfigTable::Int(int line) const { return StrToInt(Line(line)); }

}  // namespace velora
