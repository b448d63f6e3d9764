/*
 * Keeps each register's text alongside its number read from that text, so every setter writes both
 * lists together. Names are a separate list. Each change to them takes a fresh serial, and
 * FindName rebuilds its lookup map only when that serial moves. "#n" arguments resolve by index
 * and "$name" arguments resolve through FindName.
 */
#include "script/registers.h"

#include <atomic>
#include <charconv>

#include "platform/error.h"
#include "platform/files.h"
#include "script/numbers.h"
#include "script/text.h"

namespace velora {

void Registers::ThrowNoEntry(int64_t index) {
  throw PlatformError("List index out of bounds (" + std::to_string(index) + ")");
}

void Registers::Reset(int count) {
  count_ = count;
  // A negative count leaves no entries, so every Value call then throws; count 250 gives 251
  // entries, 0 to 250.
  values_.assign(count >= 0 ? count + 1 : 0, std::string());
  numbers_.assign(values_.size(), 0);
  SetNames({});
}

void Registers::SetValue(int64_t index, std::string value) {
  const size_t entry = Entry(index);
  // The number is read before the move, which leaves `value` empty.
  numbers_[entry] = ReadIntOr(value, 0);
  values_[entry] = std::move(value);
}
void Registers::SetNumber(int64_t index, int32_t value) {
  const size_t entry = Entry(index);
  char digits[12];
  // Twelve chars hold the longest int32_t, "-2147483648" at eleven; the text ends at to_chars'
  // returned pointer.
  values_[entry].assign(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  numbers_[entry] = value;
}
void Registers::SetValues(std::vector<std::string> values) {
  values_ = std::move(values);
  numbers_.resize(values_.size());
  for (size_t i = 0; i < values_.size(); ++i) numbers_[i] = ReadIntOr(values_[i], 0);
}

const std::string& Registers::Name(int64_t index) const {
  return names_[Position(index, names_.size())];
}
void Registers::SetName(int64_t index, std::string name) {
  names_[Position(index, names_.size())] = std::move(name);
  NamesChanged();
}
void Registers::SetNames(std::vector<std::string> names) {
  names_ = std::move(names);
  NamesChanged();
}
void Registers::NamesChanged() {
  // The counter is shared by every Registers object, so one file's serial never matches another's.
  static std::atomic<uint64_t> last{0};
  names_serial_ = ++last;
}

int Registers::FindName(std::string_view name) const {
  if (name_index_serial_ != names_serial_) {
    name_index_.clear();
    const int last = std::min<int64_t>(count_, static_cast<int64_t>(names_.size()) - 1);
    // Walking downward lets the lowest index overwrite higher duplicates; names past count_ are
    // left out.
    for (int i = last; i >= 0; --i) name_index_[names_[i]] = i;  // first match wins
    name_index_serial_ = names_serial_;
  }
  const auto found = name_index_.find(std::string(name));
  return found == name_index_.end() ? -1 : found->second;
}

std::string Registers::ResolveNumberRef(const std::string& argument) const {
  if (argument.empty() || argument[0] != '#') return argument;
  const int32_t index = ReadIntOr(std::string_view(argument).substr(1), 0);
  // The upper bound is count_ - 1, so with count 250 "#250" yields "250", not register 250.
  if (index >= 0 && index <= count_ - 1) return Value(index);
  return argument.substr(1);
}

std::string Registers::NamedValue(const std::string& reference) const {
  const std::string name = Trim(std::string_view(reference).substr(1));
  const int index = FindName(name);
  return index < 0 ? name : Value(index);
}

std::string Registers::NamedIndex(const std::string& reference) const {
  const std::string name = Trim(std::string_view(reference).substr(1));
  const int index = FindName(name);
  return index < 0 ? name : std::to_string(index);
}

void Registers::LoadValues(const std::string& path) {
  SetValues(ReadValueFile(path));
}
void Registers::SaveValues(const std::string& path) const {
  WriteValueFile(path, values_);
}
void Registers::LoadNames(const std::string& path) {
  SetNames(ReadValueFile(path));
}
void Registers::SaveNames(const std::string& path) const {
  WriteValueFile(path, names_);
}

}  // namespace velora
