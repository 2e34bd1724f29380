#include "scores/Statistics.h"

#include <algorithm>

namespace mornelle {

namespace {
// Far below the limits of the type: sums of a lifetime of games never come
// near it, and a sum can never overflow while adding one game.
constexpr std::int64_t StoredLimit = 999'999'999'999'999'999;

std::int64_t Bounded(std::int64_t v) { return std::clamp(v, -StoredLimit, StoredLimit); }
} // namespace

void RecordGame(Statistics& s, const FinishedGame& g)
{
    s.bestScore = s.played <= 0 ? g.score : std::max<std::int64_t>(s.bestScore, g.score);
    s.played = Bounded(s.played + 1);
    s.scoreTotal = Bounded(s.scoreTotal + g.score);
    s.placed = Bounded(s.placed + g.placed);
    s.refused = Bounded(s.refused + g.refused);
    if (g.won) {
        s.bestTimeSeconds = s.won <= 0 ? g.seconds : std::min<std::int64_t>(s.bestTimeSeconds, g.seconds);
        s.won = Bounded(s.won + 1);
        s.streak = Bounded(s.streak + 1);
        s.longestStreak = std::max(s.longestStreak, s.streak);
    } else {
        s.streak = 0;
    }
}

void RecordDayPlayed(DayStatistics& days) { days.played = Bounded(days.played + 1); }

void RecordDayResult(DayStatistics& days, std::int64_t day, bool won)
{
    if (!won) {
        days.run = 0;
        return;
    }
    // A day is won for the record once; the same day again changes nothing.
    if (day == days.lastWon) return;
    days.won = Bounded(days.won + 1);
    days.run = day == days.lastWon + 1 && days.lastWon > 0 ? Bounded(days.run + 1) : 1;
    days.longestRun = std::max(days.longestRun, days.run);
    days.lastWon = day;
}

std::int64_t CurrentDayRun(const DayStatistics& days, std::int64_t today)
{
    return days.lastWon > 0 && days.lastWon >= today - 1 && days.lastWon <= today ? days.run : 0;
}

int WonPercent(const Statistics& s)
{
    if (s.played <= 0) return 0;
    const std::int64_t won = std::clamp<std::int64_t>(s.won, 0, s.played);
    // In floating point: won * 100 could pass the limit of the type.
    return static_cast<int>(static_cast<double>(won) * 100.0 / static_cast<double>(s.played) + 0.5);
}

std::int64_t AverageScore(const Statistics& s)
{
    if (s.played <= 0) return 0;
    const std::int64_t q = s.scoreTotal / s.played;
    const std::int64_t r = s.scoreTotal % s.played;
    if (2 * (r < 0 ? -r : r) >= s.played) return q + (s.scoreTotal < 0 ? -1 : 1);
    return q;
}

} // namespace mornelle
