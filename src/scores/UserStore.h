// The values the program keeps per user in the store, beyond the original
// games-played count and last name: the options that came after the settings file
// and the statistics. Each has a key of its own, named in one table, and
// every value is read here, so that a damaged or edited value reads the same
// way whoever reads it.
#pragma once

#include "base/Services.h"
#include "scores/Statistics.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace mornelle {

// A stored number: an optional minus sign and up to 18 digits, nothing else.
std::optional<std::int64_t> ReadStoredNumber(std::string_view text);
// The same, with 0 for anything else (a damaged or edited value) and for a
// negative count where `allowNegative` is false.
std::int64_t ParseStoredNumber(std::string_view text, bool allowNegative);

// A per-user switch, stored as "1" or "0" (nothing else reads as a value: a
// missing or damaged one is the switch's default). The switches themselves
// are listed in the game's table of options.
bool ReadSwitch(Services& services, const std::string& key, bool defaultOn);
void WriteSwitch(Services& services, const std::string& key, bool on);

// The store's keys that more than this file reads: the original two, kept
// as the first version wrote them.
inline constexpr const char* GamesPlayedKey = "Windows";
inline constexpr const char* LastNameKey = "LastName";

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

// The games kept at a close for a later start, one per closing copy. Each
// has its keeper's id, the order of the closes (the latest is resumed first)
// and the fingerprint of its file's text: a file that does not match it is
// not resumed. Its note (see OpenGameKey) waits under KeptNoteId(id), an id
// no copy has, until a start takes it as its own. Older versions kept one
// game at a time, with the empty id and order 0.
struct KeptGameMark {
    std::string id;
    std::int64_t order = 0;
    std::string fingerprint;
};
// Every kept game, the latest closed first. Only plain ids (letters and
// digits) are read: the id names the game's file.
std::vector<KeptGameMark> ReadKeptGames(const StoreValues& values);
// A mark with the next order after every kept game's.
void WriteKeptGame(StoreValues& values, const std::string& id, const std::string& fingerprint);
void EraseKeptGame(StoreValues& values, const std::string& id);
bool IsKeptGame(const StoreValues& values, const std::string& id);
std::string KeptNoteId(const std::string& id);
// Whether a note's id is that of a kept game still marked as waiting.
bool KeptNoteWaits(const StoreValues& values, const std::string& noteId);

} // namespace mornelle
