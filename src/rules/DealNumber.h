// Numbered deals: every number 1..4294967295 names one deal, the same on
// every machine and in every version, so a deal can be replayed or passed on
// to a friend. The shuffle of a number is written out here in full and uses
// no library generator, whose sequence a library may change.
#pragma once

#include "base/CalendarDate.h"
#include "rules/Cards.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mornelle {

using DealNumber = std::uint32_t;
constexpr DealNumber NoDealNumber = 0; // a deal laid out by hand has no number
constexpr DealNumber FirstDealNumber = 1;
constexpr DealNumber LastDealNumber = 4294967295u;

// SplitMix64: the state advances by 0x9E3779B97F4A7C15 at each draw and the
// draw is the state mixed by
//   z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9
//   z = (z ^ (z >> 27)) * 0x94D049BB133111EB
//   z =  z ^ (z >> 31)
// all modulo 2^64.
class SplitMix64 {
public:
    explicit constexpr SplitMix64(std::uint64_t seed) : state_(seed) {}
    constexpr std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // A whole number 0..n-1, every value equally likely: draws at or above
    // the largest multiple of n below 2^64 are thrown away and drawn again.
    constexpr std::uint64_t Below(std::uint64_t n)
    {
        const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % n + 1) % n; // last accepted draw
        std::uint64_t x = Next();
        while (x > limit) x = Next();
        return x % n;
    }

private:
    std::uint64_t state_;
};

// The deal of a number, positions 1..52 as DeckOrder holds them (1..48 the
// slots' hidden cards, 49..52 the stock):
//   1. Start from the cards in order: position i holds CardId i.
//   2. Seed SplitMix64 with the number itself.
//   3. Fisher-Yates from the end: for i = 52 down to 2, j = 1 + Below(i),
//      swap positions i and j.
// The number 0 names no deal and gives the cards in order.
std::array<CardId, CardCount + 1> DealOfNumber(DealNumber number);

// A deal number drawn from a stream of draws: the first draw whose high or
// low 32 bits are not zero gives the number (high half first).
DealNumber DrawDealNumber(SplitMix64& stream);

// The deal of the day: every player gets the same deal on the same local
// date, and consecutive days never share one.
//   1. The day's serial number d: whole days since 30 December 1899
//      (1 January 1900 is 2, 14 December 2026 is 46370).
//   2. d is mixed by the 32-bit finaliser of MurmurHash3, all modulo 2^32:
//        h = h ^ (h >> 16);  h = h * 0x85EBCA6B
//        h = h ^ (h >> 13);  h = h * 0xC2B2AE35
//        h = h ^ (h >> 16)
// Each step can be undone, so two days never give the same number, and a
// day after 1899 never gives 0. NoDealNumber for a date that is not a day
// from 1 January 1900 to 31 December 9999.
DealNumber DealNumberOfDay(const CalendarDate& day);
// The day's serial number of step 1; 0 for a date that is not such a day.
std::int64_t DaySerial(const CalendarDate& day);

// A day as "YYYY-MM-DD", and back: a day from 1900-01-01 to 9999-12-31
// that exists, nullopt for anything else.
std::string DayText(const CalendarDate& day);
std::optional<CalendarDate> ParseDayText(std::string_view text);

// A number as a player types it: digits only, blanks around allowed, in
// 1..4294967295. nullopt for anything else.
std::optional<DealNumber> ParseDealNumber(std::string_view text);

} // namespace mornelle
