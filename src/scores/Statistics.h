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
// The share of games won, in whole percent rounded to the nearest; 0 before
// the first game.
int WonPercent(const Statistics& stats);
// The average final score rounded to the nearest whole number (halves away
// from zero); 0 before the first game.
std::int64_t AverageScore(const Statistics& stats);

} // namespace mornelle
