#pragma once
// The register file: numbered text values every script shares, optional
// names for them, and the two ways an argument refers to one ("#", "$").
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velora {

class Registers {
 public:
  // Far beyond what a game names by hand, and still quick to make and save.
  static constexpr int kMaxCount = 1'000'000;

  Registers() { Reset(250); }

  // N: the highest register number. The file holds N + 1 values.
  int Count() const { return count_; }
  void SetCount(int count) {
    count_ = count;
    name_index_valid_ = false;
  }
  // N + 1 empty values and no names, as at program start.
  void Reset(int count);

  // The range test: negative indexes pass, as they always have.
  bool InRange(int64_t index) const { return index <= count_; }
  // Values by index; an index with no entry throws PlatformError.
  const std::string& Value(int64_t index) const;
  void SetValue(int64_t index, std::string value);
  // The number in decimal, written in place.
  void SetNumber(int64_t index, int32_t value);
  const std::vector<std::string>& Values() const { return values_; }
  void SetValues(std::vector<std::string> values) { values_ = std::move(values); }

  const std::string& Name(int64_t index) const;
  void SetName(int64_t index, std::string name);
  const std::vector<std::string>& Names() const { return names_; }
  void SetNames(std::vector<std::string> names);
  // The first register of entries 0..N named exactly `name`, or -1.
  int FindName(std::string_view name) const;

  // "#" followed by a number: that register's value when the number is from
  // 0 to N - 1, otherwise the text after "#". Other arguments pass unchanged.
  std::string ResolveNumberRef(const std::string& argument) const;
  static bool IsNameRef(const std::string& argument) {
    return !argument.empty() && argument[0] == '$';
  }
  // "$" followed by a name, as a value: the named register's value, or the
  // trimmed name itself when no register has it.
  std::string NameAsValue(const std::string& argument) const {
    return IsNameRef(argument) ? NamedValue(argument) : argument;
  }
  // "$" followed by a name, as an index: the register's number as text, or
  // the trimmed name (which then reads as register 0).
  std::string NameAsIndex(const std::string& argument) const {
    return IsNameRef(argument) ? NamedIndex(argument) : argument;
  }

  // ".rgs" and ".nrg": one entry a line, CR LF after every line.
  void LoadValues(const std::string& path);
  void SaveValues(const std::string& path) const;
  void LoadNames(const std::string& path);
  void SaveNames(const std::string& path) const;

 private:
  std::string NamedValue(const std::string& reference) const;
  std::string NamedIndex(const std::string& reference) const;
  int count_ = 250;
  std::vector<std::string> values_;
  std::vector<std::string> names_;
  // First index of each name, built on demand; cleared whenever names change.
  mutable std::unordered_map<std::string, int> name_index_;
  mutable bool name_index_valid_ = false;
};

}  // namespace velora
