// The values the program keeps per user in the store, beyond the original
// "Windows" and "LastName": the options that came after the settings file
// and the statistics. Each has a key of its own, named in one table, and
// every value is read here, so that a damaged or edited value reads the same
// way whoever reads it.
#pragma once

#include "base/Services.h"
#include "scores/Statistics.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace mornelle {

// A stored number: an optional minus sign and up to 18 digits, nothing else.
std::optional<std::int64_t> ReadStoredNumber(std::string_view text);
// The same, with 0 for anything else (a damaged or edited value) and for a
// negative count where `allowNegative` is false.
std::int64_t ParseStoredNumber(std::string_view text, bool allowNegative);

// The options kept per user, each a switch stored as "1" or "0" (nothing
// else reads as a value: a damaged one is the switch's default).
enum class UserSwitch {
    CardsFollowWindow, // the board grows with the window (on by default)
    ShowChances,       // the chance of winning is shown under the clock (off by default)
    ResumeGame,        // a game left by closing the window waits for the next start (on by default)
};
// The switch as the store holds it; a missing or damaged value is the
// switch's default.
bool ReadSwitch(Services& services, UserSwitch which);
void WriteSwitch(Services& services, UserSwitch which, bool on);

// The number of the last deal dealt, so that it can be replayed after a
// restart; nullopt when there is none or the value is not a deal number.
std::optional<std::uint32_t> ReadLastDeal(Services& services);
void WriteLastDeal(Services& services, std::uint32_t number);

// The latest day whose deal of the day was dealt, as whole days since
// 30 December 1899; nullopt when none or not such a number.
std::optional<std::int64_t> ReadLastDailyDay(Services& services);
void WriteLastDailyDay(Services& services, std::int64_t day);

// The fingerprint of the game kept for the next start: a kept game whose
// file does not match it is not resumed. Empty when no game is kept.
std::string ReadSavedGameMark(Services& services);
void WriteSavedGameMark(Services& services, const std::string& mark);

// The statistics as the store holds them now; a missing or damaged value
// reads as zero.
Statistics ReadStatistics(Services& services);
void WriteStatistics(Services& services, const Statistics& stats);

} // namespace mornelle
