#include "script/registers.h"

#include <charconv>

#include "platform/error.h"
#include "platform/files.h"
#include "script/numbers.h"
#include "script/text.h"

namespace velora {
namespace {

[[noreturn]] void ThrowIndexError(int64_t index) {
  throw PlatformError("List index out of bounds (" + std::to_string(index) + ")");
}

template <class List>
auto& Entry(List& list, int64_t index) {
  if (index < 0 || index >= static_cast<int64_t>(list.size())) ThrowIndexError(index);
  return list[static_cast<size_t>(index)];
}

}  // namespace

void Registers::Reset(int count) {
  count_ = count;
  values_.assign(count >= 0 ? count + 1 : 0, std::string());
  SetNames({});
}

const std::string& Registers::Value(int64_t index) const {
  return Entry(values_, index);
}
void Registers::SetValue(int64_t index, std::string value) {
  Entry(values_, index) = std::move(value);
}
void Registers::SetNumber(int64_t index, int32_t value) {
  char digits[12];
  Entry(values_, index).assign(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

const std::string& Registers::Name(int64_t index) const {
  return Entry(names_, index);
}
void Registers::SetName(int64_t index, std::string name) {
  Entry(names_, index) = std::move(name);
  name_index_valid_ = false;
}
void Registers::SetNames(std::vector<std::string> names) {
  names_ = std::move(names);
  name_index_valid_ = false;
}

int Registers::FindName(std::string_view name) const {
  if (!name_index_valid_) {
    name_index_.clear();
    const int last = std::min<int64_t>(count_, static_cast<int64_t>(names_.size()) - 1);
    for (int i = last; i >= 0; --i) name_index_[names_[i]] = i;  // first match wins
    name_index_valid_ = true;
  }
  const auto found = name_index_.find(std::string(name));
  return found == name_index_.end() ? -1 : found->second;
}

std::string Registers::ResolveNumberRef(const std::string& argument) const {
  if (argument.empty() || argument[0] != '#') return argument;
  const int32_t index = ReadIntOr(std::string_view(argument).substr(1), 0);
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
  values_ = ReadValueFile(path);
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
