#include "scores/UserStore.h"

#include "base/RunningMarks.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

namespace mornelle {

namespace {

// One of the statistics' counters (an alias: clang-format 14 and 19 would
// space the pointer to member in a declaration differently).
using Counter = std::int64_t Statistics::*;
struct StoredValue {
    const char* key;
    Counter member;
    bool allowNegative;
};
// The keys are the statistics' own, so the store's original values (the
// games played, the last name) are never touched.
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

} // namespace

std::optional<std::int64_t> ReadStoredNumber(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 18) return std::nullopt;
    std::int64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

std::int64_t ParseStoredNumber(std::string_view text, bool allowNegative)
{
    const std::optional<std::int64_t> value = ReadStoredNumber(text);
    if (!value || (*value < 0 && !allowNegative)) return 0;
    return *value;
}

// Only what the program writes is read: anything else ("00", "yes", a
// damaged value) is the switch's default.
bool ReadSwitch(Services& services, const std::string& key, bool defaultOn)
{
    const auto stored = services.ReadStore(key);
    if (stored == "1") return true;
    if (stored == "0") return false;
    return defaultOn;
}

void WriteSwitch(Services& services, const std::string& key, bool on) { services.WriteStore(key, on ? "1" : "0"); }

namespace {
constexpr const char* LastDealKey = "LastDeal";
constexpr const char* LastDailyDayKey = "DailyLastDay";
constexpr const char* SavedGameKey = "SavedGame";
} // namespace

std::optional<std::uint32_t> ReadLastDeal(Services& services)
{
    const auto stored = services.ReadStore(LastDealKey);
    const std::optional<std::int64_t> value = stored ? ReadStoredNumber(*stored) : std::nullopt;
    if (!value || *value < 1 || *value > std::int64_t{UINT32_MAX}) return std::nullopt;
    return static_cast<std::uint32_t>(*value);
}

void WriteLastDeal(StoreValues& values, std::uint32_t number) { values[LastDealKey] = std::to_string(number); }

Statistics ReadStatistics(const StoreValues& values)
{
    Statistics s;
    for (const StoredValue& v : StoredValues)
        if (const auto it = values.find(v.key); it != values.end())
            s.*v.member = ParseStoredNumber(it->second, v.allowNegative);
    return s;
}

void WriteStatistics(StoreValues& values, const Statistics& s)
{
    for (const StoredValue& v : StoredValues) values[v.key] = std::to_string(s.*v.member);
}

namespace {
constexpr std::string_view OpenGamePrefix = "StatsOpenGame";
} // namespace

std::string OpenGameKey(const std::string& copyId) { return std::string(OpenGamePrefix) + "_" + copyId; }

std::optional<std::string> OpenGameId(const std::string& name)
{
    if (name == OpenGamePrefix) return std::string();
    if (name.size() <= OpenGamePrefix.size() + 1 || name.compare(0, OpenGamePrefix.size(), OpenGamePrefix) != 0 ||
        name[OpenGamePrefix.size()] != '_')
        return std::nullopt;
    return name.substr(OpenGamePrefix.size() + 1);
}

std::string FormatOpenGame(const FinishedGame& game)
{
    return std::to_string(game.score) + " " + std::to_string(game.placed) + " " + std::to_string(game.refused);
}

std::optional<std::int64_t> ReadLastDailyDay(const StoreValues& values)
{
    const auto it = values.find(LastDailyDayKey);
    const std::optional<std::int64_t> value = it != values.end() ? ReadStoredNumber(it->second) : std::nullopt;
    if (!value || *value < 1) return std::nullopt;
    return value;
}

void WriteLastDailyDay(StoreValues& values, std::int64_t day) { values[LastDailyDayKey] = std::to_string(day); }

namespace {
using DayCounter = std::int64_t DayStatistics::*;
struct DayValue {
    const char* key;
    DayCounter member;
};
constexpr DayValue DayValues[] = {
    {"StatsDaysPlayed", &DayStatistics::played},  {"StatsDaysWon", &DayStatistics::won},
    {"StatsDayRun", &DayStatistics::run},         {"StatsLongestDayRun", &DayStatistics::longestRun},
    {"StatsLastDayWon", &DayStatistics::lastWon},
};
} // namespace

DayStatistics ReadDayStatistics(const StoreValues& values)
{
    DayStatistics days;
    for (const DayValue& v : DayValues)
        if (const auto it = values.find(v.key); it != values.end())
            days.*v.member = ParseStoredNumber(it->second, false);
    return days;
}

void WriteDayStatistics(StoreValues& values, const DayStatistics& days)
{
    for (const DayValue& v : DayValues) values[v.key] = std::to_string(days.*v.member);
}

namespace {
constexpr std::string_view KeptNotePrefix = "kept";

// The mark of a kept game: "SavedGame_<id>"; the older versions' one game,
// "SavedGame".
std::string KeptGameKey(const std::string& id) { return id.empty() ? SavedGameKey : SavedGameKey + ("_" + id); }
} // namespace

std::vector<KeptGameMark> ReadKeptGames(const StoreValues& values)
{
    std::vector<KeptGameMark> kept;
    const std::string prefix = std::string(SavedGameKey) + "_";
    for (const auto& [name, value] : values) {
        if (name == SavedGameKey) {
            // The one game an older version kept: its value is the fingerprint alone.
            if (!value.empty()) kept.push_back({std::string(), 0, value});
            continue;
        }
        if (name.compare(0, prefix.size(), prefix) != 0 || !PlainName(std::string_view(name).substr(prefix.size())))
            continue;
        // "<order> <fingerprint>"; a damaged order sorts first among the old.
        const std::size_t space = value.find(' ');
        const std::string order = value.substr(0, space);
        kept.push_back({name.substr(prefix.size()), ReadStoredNumber(order).value_or(0),
                        space == std::string::npos ? std::string() : value.substr(space + 1)});
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [](const KeptGameMark& a, const KeptGameMark& b) { return a.order > b.order; });
    return kept;
}

void WriteKeptGame(StoreValues& values, const std::string& id, const std::string& fingerprint)
{
    std::int64_t order = 0;
    for (const KeptGameMark& k : ReadKeptGames(values)) order = std::max(order, k.order);
    values[KeptGameKey(id)] = std::to_string(order + 1) + " " + fingerprint;
}

void EraseKeptGame(StoreValues& values, const std::string& id) { values.erase(KeptGameKey(id)); }

bool IsKeptGame(const StoreValues& values, const std::string& id) { return values.count(KeptGameKey(id)) > 0; }

std::string KeptNoteId(const std::string& id) { return std::string(KeptNotePrefix) + id; }

bool KeptNoteWaits(const StoreValues& values, const std::string& noteId)
{
    if (noteId.compare(0, KeptNotePrefix.size(), KeptNotePrefix) != 0) return false;
    const std::string id = noteId.substr(KeptNotePrefix.size());
    return (id.empty() || PlainName(id)) && IsKeptGame(values, id);
}

FinishedGame ParseOpenGame(std::string_view text)
{
    FinishedGame game;
    int* fields[] = {&game.score, &game.placed, &game.refused};
    for (int* field : fields) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        int value = 0;
        const auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (ec != std::errc{} || ptr != word.data() + word.size()) return {};
        if (field != &game.score && value < 0) return {};
        *field = value;
        text.remove_prefix(end);
    }
    return game;
}

} // namespace mornelle
