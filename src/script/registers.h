#pragma once
// The register file: numbered text values every script shares, optional
// names for them, and the two ways an argument refers to one ("#", "$").
#include <cstddef>
#include <cstdint>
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
    NamesChanged();
  }
  // N + 1 empty values and no names, as at program start.
  void Reset(int count);

  // The range test: negative indexes pass, as they always have.
  bool InRange(int64_t index) const { return index <= count_; }
  // Values by index; an index with no entry throws PlatformError.
  const std::string& Value(int64_t index) const { return values_[Entry(index)]; }
  // The value read as a whole number, a value that is none counting as 0:
  // ReadIntOr(Value(index), 0), kept beside the text.
  int32_t Number(int64_t index) const { return numbers_[Entry(index)]; }
  void SetValue(int64_t index, std::string value);
  // A value already read: `number` is ReadIntOr(value, 0).
  void SetValue(int64_t index, const std::string& value, int32_t number) {
    const size_t entry = Entry(index);
    values_[entry] = value;
    numbers_[entry] = number;
  }
  // The number in decimal, written in place.
  void SetNumber(int64_t index, int32_t value);
  const std::vector<std::string>& Values() const { return values_; }
  void SetValues(std::vector<std::string> values);

  const std::string& Name(int64_t index) const;
  void SetName(int64_t index, std::string name);
  const std::vector<std::string>& Names() const { return names_; }
  void SetNames(std::vector<std::string> names);
  // The first register of entries 0..N named exactly `name`, or -1.
  int FindName(std::string_view name) const;
  // Differs after every change to what FindName finds, in any register file,
  // so a name found once is known to still hold while it stays the same.
  uint64_t NamesSerial() const { return names_serial_; }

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
  // The position of an index that has an entry in a list of `size`; throws
  // PlatformError otherwise.
  static size_t Position(int64_t index, size_t size) {
    if (index < 0 || index >= static_cast<int64_t>(size)) ThrowNoEntry(index);
    return static_cast<size_t>(index);
  }
  size_t Entry(int64_t index) const { return Position(index, values_.size()); }
  [[noreturn]] static void ThrowNoEntry(int64_t index);
  void NamesChanged();
  std::string NamedValue(const std::string& reference) const;
  std::string NamedIndex(const std::string& reference) const;
  int count_ = 250;
  std::vector<std::string> values_;
  // Each value read as a number: commands that count read it every line.
  std::vector<int32_t> numbers_;
  std::vector<std::string> names_;
  uint64_t names_serial_ = 0;
  // First index of each name, built on demand for the names of one serial.
  mutable std::unordered_map<std::string, int> name_index_;
  mutable uint64_t name_index_serial_ = 0;
};

}  // namespace velora
