/*
 * Turns calendar days into comparable integers and into text and back, and says which day it is
 * today. Today is read through one shared source function: while it is empty the device's local
 * date answers, and Set, Fix and Reset replace or clear it for the whole process. Parsing checks
 * the shape first and the calendar second, and writes its result only when both pass.
 */
#include "engine/services/calendar_date.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace tt {
namespace {

std::function<CalendarDate()>& Source() {
  static std::function<CalendarDate()> source;
  return source;
}

CalendarDate LocalToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
#if defined(_WIN32)
  localtime_s(&local, &now);
#else
  localtime_r(&now, &local);
#endif
  return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

bool LeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && LeapYear(y) ? 29 : kDays[m - 1];
}

// The digit check comes first because from_chars would take a minus sign; empty or overflowing
// text still fails in from_chars.
bool ReadNumber(std::string_view text, int& out) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return std::from_chars(text.data(), text.data() + text.size(), out).ec == std::errc();
}

}  // namespace

// From Howard Hinnant's "chrono-Compatible Low-Level Date Algorithms"
// (days_from_civil): years counted from March, so the leap day ends a year.
int DayNumber(CalendarDate date) {
  // 1970-01-01 counts as year 1969, month index 10: era 4, yoe 369, doy 306, doe 135080, and
  // 584388 + 135080 - 719468 = 0.
  const int y = date.year - (date.month <= 2 ? 1 : 0);
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int mp = (date.month + 9) % 12;
  const int doy = (153 * mp + 2) / 5 + date.day - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

bool IsValidDate(CalendarDate d) {
  // The month range must be tested before the day, since DaysInMonth indexes its table with month
  // - 1.
  return d.year >= 1970 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
         d.day <= DaysInMonth(d.year, d.month);
}

bool ParseDate(std::string_view text, CalendarDate& out, std::string& why) {
  CalendarDate d;
  if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ReadNumber(text.substr(0, 4), d.year) ||
      !ReadNumber(text.substr(5, 2), d.month) || !ReadNumber(text.substr(8, 2), d.day)) {
    why = "expected a date as YYYY-MM-DD";
    return false;
  }
  if (!IsValidDate(d)) {
    why = "no such date (years 1970 to 9999)";
    return false;
  }
  out = d;
  return true;
}

std::string FormatDate(CalendarDate d) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", d.year, d.month, d.day);
  return text;
}

CalendarDate CalendarClock::Today() { return Source() ? Source()() : LocalToday(); }
void CalendarClock::Set(std::function<CalendarDate()> source) { Source() = std::move(source); }
void CalendarClock::Fix(CalendarDate date) {
  Source() = [date] { return date; };
}
void CalendarClock::Reset() { Source() = nullptr; }

}  // namespace tt
