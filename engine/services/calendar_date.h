#pragma once
// Calendar days for the daily rewards: a local date, its number of days
// since 1970-01-01 (so "a new day" is one integer comparison), and the clock
// that says what today is. The clock is the device's local date unless a
// test or the --date flag fixes it.
#include <functional>
#include <string>
#include <string_view>

namespace tt {

struct CalendarDate {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31

  bool operator==(const CalendarDate&) const = default;
};

// Days since 1970-01-01 (negative before it), proleptic Gregorian.
int DayNumber(CalendarDate date);
bool IsValidDate(CalendarDate date);
// "YYYY-MM-DD", years 1970 to 9999; on failure `why` says what is wrong.
bool ParseDate(std::string_view text, CalendarDate& out, std::string& why);
std::string FormatDate(CalendarDate date);

class CalendarClock {
 public:
  // The local date now, or the one fixed or supplied.
  static CalendarDate Today();
  static int TodayNumber() { return DayNumber(Today()); }

  static void Set(std::function<CalendarDate()> source);
  static void Fix(CalendarDate date);
  // Back to the device's local date.
  static void Reset();
};

}  // namespace tt
