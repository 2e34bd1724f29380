// The player's statistics over every finished game: what they hold and how a
// finished game changes them. The per-user store keeps them (UserStore.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace mornelle {

struct Statistics {
    std::int64_t played = 0;          // games finished (won, lost or given up)
    std::int64_t won = 0;             // games with all 48 slots placed
    std::int64_t bestScore = 0;       // the best final score; 0 before the first game
    std::int64_t bestTimeSeconds = 0; // the shortest winning time; 0 before the first win
    std::int64_t scoreTotal = 0;      // the sum of the final scores, for the average
    std::int64_t streak = 0;          // games won in a row up to the last one
    std::int64_t longestStreak = 0;
    std::int64_t placed = 0;  // accepted placements
    std::int64_t refused = 0; // refused drops

    bool operator==(const Statistics&) const = default;
};

// How one game ended.
struct FinishedGame {
    bool won = false;
    int score = 0;
    int seconds = 0; // the clock's time
    int placed = 0;
    int refused = 0;
};

void RecordGame(Statistics& stats, const FinishedGame& game);

// The deals of the day played for the record, kept apart from the games.
// Days are counted as whole days since 30 December 1899.
struct DayStatistics {
    std::int64_t played = 0;     // days whose deal was dealt for the record
    std::int64_t won = 0;        // of them, the days won
    std::int64_t run = 0;        // days won in a row, up to `lastWon`
    std::int64_t longestRun = 0; // the longest such run
    std::int64_t lastWon = 0;    // the last day won; 0 before the first

    bool operator==(const DayStatistics&) const = default;
};

// A day's deal dealt for the record.
void RecordDayPlayed(DayStatistics& days);
// The end of a day's game played for the record: a win carries the run on
// from the day before, or starts one; a loss ends it.
void RecordDayResult(DayStatistics& days, std::int64_t day, bool won);
// The run as it stands on `today`: a day missed since the last day won ends it.
std::int64_t CurrentDayRun(const DayStatistics& days, std::int64_t today);
// The share of games won, in whole percent rounded to the nearest; 0 before
// the first game.
int WonPercent(const Statistics& stats);
// The average final score rounded to the nearest whole number (halves away
// from zero); 0 before the first game.
std::int64_t AverageScore(const Statistics& stats);

} // namespace mornelle
