#pragma once
// Dates and times of the local calendar as whole seconds from 1970-01-01
// 00:00:00 (Clock::LocalTime), and the texts games read and write: the date
// "dd/mm/yyyy" and the time "hh:mm:ss", whatever the system's locale.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velora {

inline constexpr int64_t kSecondsPerDay = 86'400;

int64_t DaysFromCivil(int year, int month, int day);
std::string DateText(int64_t moment);
std::string TimeText(int64_t moment);
// "d/m/y", "d/m/y h:m[:s]" or "h:m[:s]" (a time alone falls on 30/12/1899,
// the day dates count from in the games' own language); a year of one or two
// digits is 2000 + y below 50, 1900 + y from 50. Nothing for anything else,
// an impossible date or time included.
std::optional<int64_t> ReadDateTime(std::string_view text);

}  // namespace velora
