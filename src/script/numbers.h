#pragma once
// Whole numbers as scripts write them: 32-bit, decimal or "$"/"x"/"0x" hexadecimal.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velora {

// Up to nine plain digits, which cannot overflow: the common case, inline.
inline std::optional<int32_t> ReadShortDecimal(std::string_view text) {
  if (text.empty() || text.size() > 9) return std::nullopt;
  int32_t value = 0;
  for (char c : text) {
    const unsigned digit = static_cast<unsigned char>(c) - unsigned{'0'};
    if (digit > 9) return std::nullopt;
    value = value * 10 + static_cast<int32_t>(digit);
  }
  return value;
}
// The other forms ReadInt takes.
std::optional<int32_t> ReadLongOrMarkedInt(std::string_view text);

// Leading spaces, an optional sign, decimal digits to the end; or a
// hexadecimal prefix right after the spaces. Anything else is no number.
inline std::optional<int32_t> ReadInt(std::string_view text) {
  if (const auto plain = ReadShortDecimal(text)) return plain;
  return ReadLongOrMarkedInt(text);
}
inline int32_t ReadIntOr(std::string_view text, int32_t fallback) {
  return ReadInt(text).value_or(fallback);
}
// The low 32 bits, as sums and products of whole numbers wrap around.
inline int32_t WrapToInt32(int64_t value) {
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}
// A decimal number with `separator` between its groups of three digits
// before the point.
std::string GroupThousands(std::string number, std::string_view separator);

// The unguarded conversion: throws PlatformError for a text that is no number.
int32_t StrToInt(std::string_view text);

}  // namespace velora
