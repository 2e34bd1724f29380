#include "scores/Statistics.h"

#include <algorithm>

namespace mornelle {

namespace {
struct StoredValue {
    const char* key;
    std::int64_t Statistics::*member;
    bool allowNegative;
};
// The keys are the statistics' own, so the store's older values ("Windows",
// "LastName") are never touched.
constexpr StoredValue StoredValues[] = {
    {"StatsPlayed", &Statistics::played, false},
    {"StatsWon", &Statistics::won, false},
    {"StatsBestScore", &Statistics::bestScore, true},
    {"StatsBestTime", &Statistics::bestTimeSeconds, false},
    {"StatsScoreTotal", &Statistics::scoreTotal, true},
    {"StatsStreak", &Statistics::streak, false},
    {"StatsLongestStreak", &Statistics::longestStreak, false},
    {"StatsPlaced", &Statistics::placed, false},
    {"StatsRefused", &Statistics::refused, false},
};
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

std::int64_t ParseStoredNumber(std::string_view text, bool allowNegative)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 18) return 0;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return 0;
        value = value * 10 + (c - '0');
    }
    if (negative && !allowNegative) return 0;
    return negative ? -value : value;
}

Statistics ReadStatistics(Services& services)
{
    Statistics s;
    for (const StoredValue& v : StoredValues)
        if (const auto text = services.ReadStore(v.key)) s.*v.member = ParseStoredNumber(*text, v.allowNegative);
    return s;
}

void WriteStatistics(Services& services, const Statistics& s)
{
    for (const StoredValue& v : StoredValues) services.WriteStore(v.key, std::to_string(s.*v.member));
}

} // namespace mornelle
