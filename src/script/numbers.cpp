/*
 * Reads the number forms that the inline ReadShortDecimal turns down: leading spaces, a sign,
 * leading zeros, ten-digit values, and hexadecimal after "$", "x", "X" or "0x". Each reader gives
 * std::nullopt instead of throwing or overflowing; StrToInt is the single conversion that throws.
 */
#include "script/numbers.h"

#include <algorithm>

#include "platform/error.h"

namespace velora {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Up to 32 bits, so "$FFFFFFFF" reads as -1 as it always has.
std::optional<int32_t> ReadHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  uint64_t value = 0;
  for (char c : digits) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + d;
    // Stopping once the value passes 32 bits keeps long digit strings from overflowing; leading
    // zeros still pass, so "$000000FF" reads as 255.
    if (value > 0xFFFFFFFFull) return std::nullopt;
  }
  // Bit 31 becomes the sign: "$80000000" gives -2147483648.
  return static_cast<int32_t>(static_cast<uint32_t>(value));
}

}  // namespace

std::optional<int32_t> ReadLongOrMarkedInt(std::string_view text) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p != end && *p == ' ') ++p;
  if (p == end) return std::nullopt;
  // The marker must follow the spaces directly, so "-$10" is no number.
  if (*p == '$' || *p == 'x' || *p == 'X') return ReadHex(std::string_view(p + 1, end - p - 1));
  if (end - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X'))
    return ReadHex(std::string_view(p + 2, end - p - 2));
  const bool negative = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  if (p == end) return std::nullopt;
  while (end - p > 1 && *p == '0') ++p;
  // Ten digits cannot overflow the sum; more make no 32-bit number.
  if (end - p > 10) return std::nullopt;
  int64_t value = 0;
  for (; p != end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return std::nullopt;
    value = value * 10 + digit;
  }
  // 2147483648 is let through for the negative case: "-2147483648" gives INT32_MIN, while
  // "2147483648" fails the next test.
  if (value > 2147483648LL) return std::nullopt;
  if (negative) value = -value;
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

// Inserts from the point leftwards, so each insertion leaves the positions still to come
// unchanged: "-1234567.5" with "," becomes "-1,234,567.5", while "-123" stays as it is.
std::string GroupThousands(std::string number, std::string_view separator) {
  const size_t sign = !number.empty() && number[0] == '-' ? 1 : 0;
  const size_t point = std::min(number.find('.'), number.size());
  for (size_t at = point; at > sign + 3; at -= 3) number.insert(at - 3, separator);
  return number;
}

int32_t StrToInt(std::string_view text) {
  if (auto value = ReadInt(text)) return *value;
  throw PlatformError("'" + EscapeUnprintable(text) + "' is not a valid integer value");
}

}  // namespace velora
