// A day of the calendar, and its number as the score file and the deal of
// the day count days: whole days since 30 December 1899 (OLE Automation).
#pragma once

#include <cstdint>

namespace mornelle {

struct CalendarDate {
    int year = 1899;
    int month = 12;
    int day = 30;
};

constexpr double LastOleDay = 2958465.0; // 31/12/9999

// The day's number; 0 for 30/12/1899.
double OleDateOf(const CalendarDate& date);
// The day numbered `oleDay`.
CalendarDate DateOfOleDay(std::int64_t oleDay);
// Whether the date is a day that exists, from 1/1/1 to 31/12/9999.
bool IsRealDate(const CalendarDate& date);
// Whether the day exists in the proleptic Gregorian calendar, years 1..9999.
bool IsRealDay(int year, int month, int day);

} // namespace mornelle
