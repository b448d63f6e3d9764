/*
 * Converts between calendar dates and a day count whose day 0 is 1970-01-01, and between moments
 * in seconds and date and time texts. Reading splits a text into digit parts, checks ranges, and
 * round-trips each date through CivilFromDays to reject days a month lacks. Writing splits a
 * moment into a floor-divided day and a second of that day, so moments before 1970 still give
 * times from 00:00:00 to 23:59:59.
 */
#include "script/date_time.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace velora {
namespace {

// The day count of a proleptic Gregorian date, in eras of 400 years.
struct Civil {
  int year, month, day;
};

Civil CivilFromDays(int64_t days) {
  days += 719'468;
  // Floor division by the 146'097 days of 400 Gregorian years, so a negative day count falls in
  // the era before rather than rounding toward zero.
  const int64_t era = (days >= 0 ? days : days - 146'096) / 146'097;
  const int64_t day_of_era = days - era * 146'097;
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36'524 - day_of_era / 146'096) / 365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int64_t shifted_month = (5 * day_of_year + 2) / 153;
  const int day = static_cast<int>(day_of_year - (153 * shifted_month + 2) / 5 + 1);
  // Shifted months run from March = 0 to February = 11; January and February belong to the next
  // calendar year, hence the + 1 below.
  const int month = static_cast<int>(shifted_month < 10 ? shifted_month + 3 : shifted_month - 9);
  const int64_t year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
  return {static_cast<int>(year), month, day};
}

int64_t FloorDiv(int64_t a, int64_t b) {
  // Rounds toward negative infinity: FloorDiv(-1, 86'400) is -1, where plain division gives 0.
  return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

std::string TwoDigits(int64_t n) {
  char text[8];
  std::snprintf(text, sizeof text, "%02d", static_cast<int>(n));
  return text;
}

// Parts of one or more digits between `separator`s; nothing when any part is
// empty or not all digits, or there are more than `most`.
std::optional<std::vector<int>> NumberParts(std::string_view text, char separator, size_t most) {
  std::vector<int> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(text.find(separator, start), text.size());
    const std::string_view part = text.substr(start, end - start);
    // At most four digits keep the value within int; reaching `most` before another part means
    // there are too many parts.
    if (part.empty() || part.size() > 4 || parts.size() == most) return std::nullopt;
    int value = 0;
    for (const char c : part) {
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
    }
    parts.push_back(value);
    if (end == text.size()) return parts;
    start = end + 1;
  }
}

std::optional<int64_t> ReadDate(std::string_view text) {
  const auto parts = NumberParts(text, '/', 3);
  if (!parts || parts->size() != 3) return std::nullopt;
  const int day = (*parts)[0], month = (*parts)[1];
  int year = (*parts)[2];
  // Only a written year of one or two digits is widened: "23" becomes 2023, "75" becomes 1975,
  // while "0023" stays 23.
  if (text.substr(text.rfind('/') + 1).size() <= 2) year += year < 50 ? 2000 : 1900;
  if (year < 1 || month < 1 || month > 12 || day < 1) return std::nullopt;
  const int64_t days = DaysFromCivil(year, month, day);
  // DaysFromCivil(2023, 4, 31) lands on 1 May, so the month read back is 5, not 4.
  if (CivilFromDays(days).month != month) return std::nullopt;  // 31/04 and the like
  return days;
}

std::optional<int64_t> ReadTime(std::string_view text) {
  const auto parts = NumberParts(text, ':', 3);
  if (!parts || parts->size() < 2) return std::nullopt;
  const int hour = (*parts)[0], minute = (*parts)[1], second = parts->size() == 3 ? (*parts)[2] : 0;
  if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
  return hour * 3600 + minute * 60 + second;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

}  // namespace

int64_t DaysFromCivil(int year, int month, int day) {
  const int64_t y = month <= 2 ? year - 1 : year;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t year_of_era = y - era * 400;
  const int64_t day_of_year = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146'097 + day_of_era - 719'468;
}

std::string DateText(int64_t moment) {
  const Civil date = CivilFromDays(FloorDiv(moment, kSecondsPerDay));
  char year[16];
  std::snprintf(year, sizeof year, "%04d", date.year);
  return TwoDigits(date.day) + "/" + TwoDigits(date.month) + "/" + year;
}

std::string TimeText(int64_t moment) {
  // Taking off whole floored days keeps the second in 0 to 86'399: moment -1 gives 86'399, which
  // is "23:59:59".
  const int64_t second_of_day = moment - FloorDiv(moment, kSecondsPerDay) * kSecondsPerDay;
  return TwoDigits(second_of_day / 3600) + ":" + TwoDigits(second_of_day / 60 % 60) + ":" +
         TwoDigits(second_of_day % 60);
}

std::optional<int64_t> ReadDateTime(std::string_view text) {
  text = Trimmed(text);
  const size_t space = text.find(' ');
  const std::string_view first = text.substr(0, space);
  if (first.find('/') == std::string_view::npos) {
    // A text without "/" is accepted only as a time alone, with nothing after a space.
    const auto time = space == std::string_view::npos ? ReadTime(first) : std::nullopt;
    if (!time) return std::nullopt;
    return DaysFromCivil(1899, 12, 30) * kSecondsPerDay + *time;
  }
  const auto date = ReadDate(first);
  if (!date) return std::nullopt;
  if (space == std::string_view::npos) return *date * kSecondsPerDay;
  // The space stays in the rest and is trimmed away, so several spaces between date and time are
  // allowed.
  const auto time = ReadTime(Trimmed(text.substr(space)));
  if (!time) return std::nullopt;
  return *date * kSecondsPerDay + *time;
}

}  // namespace velora
