#pragma once
// Small text helpers with the semantics game scripts were written against.
#include <string>
#include <string_view>

namespace velora {

// Removes blanks and control characters (bytes up to 0x20) at both ends.
std::string_view TrimView(std::string_view s);
inline std::string Trim(std::string_view s) {
  return std::string(TrimView(s));
}
inline bool Contains(std::string_view s, std::string_view part) {
  return s.find(part) != std::string_view::npos;
}
// An argument with its default: the fallback when the value is empty.
inline std::string OrDefault(const std::string& value, const std::string& fallback) {
  return value.empty() ? fallback : value;
}
std::string ReplaceAll(std::string s, std::string_view from, std::string_view to);

}  // namespace velora
