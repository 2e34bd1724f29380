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
void WriteLastDeal(StoreValues& values, std::uint32_t number);

// The statistics as the store's values hold them; a missing or damaged
// value reads as zero.
Statistics ReadStatistics(const StoreValues& values);
void WriteStatistics(StoreValues& values, const Statistics& stats);

// The note of a game being played, one per running copy of the game, under
// a name that holds the copy's own id: a game that ends clears its note in
// the same write that records it, so a note left in the store is a game
// that was never recorded. The note holds what the game had reached (score,
// placements, refused drops), so that a game a copy left behind counts with
// what it had reached.
std::string OpenGameKey(const std::string& copyId);
// The id of a note's name; nullopt for any other name. The note of older
// versions, shared by every copy, has the empty id.
std::optional<std::string> OpenGameId(const std::string& name);
std::string FormatOpenGame(const FinishedGame& game);
// A damaged note still counts the game, with zeros for what cannot be read.
FinishedGame ParseOpenGame(std::string_view text);

// The day of a deal of the day, as whole days since 30 December 1899: the
// latest whose deal was dealt for the record; nullopt when none or not such
// a number.
std::optional<std::int64_t> ReadLastDailyDay(const StoreValues& values);
void WriteLastDailyDay(StoreValues& values, std::int64_t day);

// The days' statistics, kept apart from the games'.
DayStatistics ReadDayStatistics(const StoreValues& values);
void WriteDayStatistics(StoreValues& values, const DayStatistics& days);

// The fingerprint of the game kept for the next start: a kept game whose
// file does not match it is not resumed. Empty when no game is kept; an
// empty mark removes the value.
std::string ReadSavedGameMark(const StoreValues& values);
std::string ReadSavedGameMark(Services& services);
void WriteSavedGameMark(StoreValues& values, const std::string& mark);
// The id under which the note of a kept game waits for its next start (no
// copy's id has this form): the start that resumes the game takes the note
// as its own, and any other start counts it as given up.
constexpr const char* KeptGameId = "kept";

} // namespace mornelle
