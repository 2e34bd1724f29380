// The last games played, one entry each, kept in the per-user store beside
// the statistics: when each ended, on which deal, its score and time, whether
// it was won, and the text of its record (the actions played), so that a
// game can be looked at again later.
//
// Each entry has a key of its own, "StatsHistory_00" to "StatsHistory_99",
// and begins with its sequence number: the entry of sequence n lies under
// key n % 100, so a new entry replaces the oldest one and the order is read
// from the entries themselves. A damaged value is one entry lost, never the
// order of the others, and no second key has to agree with the entries.
#pragma once

#include "base/Services.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mornelle {

// The number of games kept.
constexpr std::size_t HistorySize = 100;
// The longest record text kept with a game; a longer one is left out (the
// game is then kept without its actions).
constexpr std::size_t HistoryRecordLimit = 4096;

struct PlayedGame {
    CalendarDate date;      // the local date of the game's end
    std::uint32_t deal = 0; // the deal's number; 0 for none
    int score = 0;
    int seconds = 0;
    bool won = false;
    std::string record; // the record's text; empty when it was not kept

    bool operator==(const PlayedGame& other) const
    {
        return date.year == other.date.year && date.month == other.date.month && date.day == other.date.day &&
               deal == other.deal && score == other.score && seconds == other.seconds && won == other.won &&
               record == other.record;
    }
};

// Whether a kept game can be looked at again: its deal is known and its
// actions were kept.
inline bool Reviewable(const PlayedGame& g) { return g.deal != 0 && !g.record.empty(); }

// The stored text of an entry: "<sequence> <yyyymmdd> <deal> <score>
// <seconds> <won 0|1> <record or ->", words separated by one space. Only
// digits, a minus sign, letters, ':' and '-' appear, so the text passes
// through any of the store's media unquoted.
std::string FormatPlayedGame(std::int64_t sequence, const PlayedGame& game);
struct NumberedGame {
    std::int64_t sequence = 0;
    PlayedGame game;
};
// nullopt for anything FormatPlayedGame cannot have written.
std::optional<NumberedGame> ParsePlayedGame(std::string_view text);

// The games kept, oldest first; damaged entries are left out.
std::vector<PlayedGame> ReadHistory(const StoreValues& values);
// Adds `game` as the newest entry, over the oldest when the history is full.
void AddToHistory(StoreValues& values, PlayedGame game);
// Removes every entry.
void ClearHistory(StoreValues& values);
// Whether `name` is one of the history's keys.
bool IsHistoryKey(std::string_view name);

// The share of games won among the last `count` games kept (fewer when fewer
// are kept), in whole percent rounded to the nearest; nullopt when none is.
std::optional<int> WonPercentOfLast(const std::vector<PlayedGame>& history, std::size_t count);

} // namespace mornelle
