/*
 * Converts between calendar dates and OLE day numbers by counting days from 1 January 1970 and
 * subtracting the count for 30 December 1899, and checks whether a date exists.
 */
#include "base/CalendarDate.h"

namespace mornelle {

namespace {

// Days counted on the proleptic Gregorian calendar from 1 January 1970.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d)
{
    // January and February count as the last months of the year before, so a leap day falls at the
    // end of the counted year.
    y -= m <= 2;
    // Rounds down for negative years so that each 400-year era, of 146097 days, starts on a
    // multiple of 400.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

CalendarDate CivilFromDays(std::int64_t z)
{
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int>(y + (m <= 2)), static_cast<int>(m), static_cast<int>(d)};
}

// Worked: 1/1/1970 counts 0 and this epoch counts -25569, so OleDateOf gives 25569 for that day.
const std::int64_t OleEpoch = DaysFromCivil(1899, 12, 30);

} // namespace

double OleDateOf(const CalendarDate& date)
{
    return static_cast<double>(
        DaysFromCivil(date.year, static_cast<unsigned>(date.month), static_cast<unsigned>(date.day)) - OleEpoch);
}

CalendarDate DateOfOleDay(std::int64_t oleDay) { return CivilFromDays(OleEpoch + oleDay); }

bool IsRealDate(const CalendarDate& date) { return IsRealDay(date.year, date.month, date.day); }

bool IsRealDay(int y, int m, int d)
{
    // Checked first, so Lengths is never indexed outside 0..11.
    if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1) return false;
    static constexpr int Lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return d <= Lengths[m - 1] + (m == 2 && leap ? 1 : 0);
}

} // namespace mornelle
