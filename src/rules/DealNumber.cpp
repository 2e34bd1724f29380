/*
 * Turns a deal number into a fixed card order and derives deal numbers from random draws or from a
 * calendar day. It also reads and writes days as text and parses numbers a player types.
 * DealOfNumber and DealNumberOfDay rely only on SplitMix64 and plain integer arithmetic, so
 * results match everywhere.
 */
#include "rules/DealNumber.h"

#include "base/CalendarDate.h"

#include <cstdio>

namespace mornelle {

std::array<CardId, CardCount + 1> DealOfNumber(DealNumber number)
{
    std::array<CardId, CardCount + 1> order{};
    for (int i = 1; i <= CardCount; ++i) order[static_cast<std::size_t>(i)] = i;
    if (number == NoDealNumber) return order;
    SplitMix64 stream(number);
    // Position 0 stays unused; j falls in 1..i, so position i can swap with itself.
    for (int i = CardCount; i >= 2; --i) {
        const auto j = static_cast<std::size_t>(1 + stream.Below(static_cast<std::uint64_t>(i)));
        std::swap(order[static_cast<std::size_t>(i)], order[j]);
    }
    return order;
}

DealNumber DrawDealNumber(SplitMix64& stream)
{
    for (;;) {
        const std::uint64_t x = stream.Next();
        // A draw that is zero in both halves is skipped, so NoDealNumber is never returned.
        if (const auto high = static_cast<DealNumber>(x >> 32)) return high;
        if (const auto low = static_cast<DealNumber>(x)) return low;
    }
}

std::int64_t DaySerial(const CalendarDate& day)
{
    if (day.year < 1900 || !IsRealDate(day)) return 0;
    return static_cast<std::int64_t>(OleDateOf(day));
}

DealNumber DealNumberOfDay(const CalendarDate& day)
{
    // An invalid day has serial 0, and every mixing step keeps 0 at 0, so it yields NoDealNumber.
    auto h = static_cast<std::uint32_t>(DaySerial(day));
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h;
}

std::string DayText(const CalendarDate& day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

std::optional<CalendarDate> ParseDayText(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto digits = [text](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i) {
            // A non-digit gives -1 for that field; for the year, the 1900 check in DaySerial then
            // fails.
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const CalendarDate day{digits(0, 4), digits(5, 2), digits(8, 2)};
    if (DaySerial(day) == 0) return std::nullopt;
    return day;
}

std::optional<DealNumber> ParseDealNumber(std::string_view text)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // At most 10 digits, so the value, at most 9999999999, cannot overflow 64 bits before the
    // range check.
    if (text.empty() || text.size() > 10) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // Rejects "0" and anything from 4294967296 up.
    if (value < FirstDealNumber || value > LastDealNumber) return std::nullopt;
    return static_cast<DealNumber>(value);
}

} // namespace mornelle
