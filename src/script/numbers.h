#pragma once
// Whole numbers as scripts write them: 32-bit, decimal or "$"/"x"/"0x" hexadecimal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velora {

// Leading spaces, an optional sign, decimal digits to the end; or a
// hexadecimal prefix right after the spaces. Anything else is no number.
std::optional<int32_t> ReadInt(std::string_view text);
inline int32_t ReadIntOr(std::string_view text, int32_t fallback) {
  return ReadInt(text).value_or(fallback);
}
// The unguarded conversion: throws PlatformError for a text that is no number.
int32_t StrToInt(std::string_view text);

}  // namespace velora
