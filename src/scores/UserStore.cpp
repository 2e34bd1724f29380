#include "scores/UserStore.h"

#include <cstdint>
#include <string>

namespace mornelle {

namespace {

struct SwitchKey {
    UserSwitch which;
    const char* key;
    bool defaultOn;
};
constexpr SwitchKey SwitchKeys[] = {
    {UserSwitch::CardsFollowWindow, "CardsFollowWindow", true},
    {UserSwitch::ShowChances, "ShowChances", false},
    {UserSwitch::ResumeGame, "ResumeGame", true},
};

const SwitchKey& KeyOf(UserSwitch which)
{
    for (const SwitchKey& k : SwitchKeys)
        if (k.which == which) return k;
    return SwitchKeys[0];
}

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
bool ReadSwitch(Services& services, UserSwitch which)
{
    const SwitchKey& k = KeyOf(which);
    const auto stored = services.ReadStore(k.key);
    if (stored == "1") return true;
    if (stored == "0") return false;
    return k.defaultOn;
}

void WriteSwitch(Services& services, UserSwitch which, bool on)
{
    services.WriteStore(KeyOf(which).key, on ? "1" : "0");
}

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

void WriteLastDeal(Services& services, std::uint32_t number)
{
    services.WriteStore(LastDealKey, std::to_string(number));
}

std::optional<std::int64_t> ReadLastDailyDay(Services& services)
{
    const auto stored = services.ReadStore(LastDailyDayKey);
    const std::optional<std::int64_t> value = stored ? ReadStoredNumber(*stored) : std::nullopt;
    if (!value || *value < 1) return std::nullopt;
    return value;
}

void WriteLastDailyDay(Services& services, std::int64_t day)
{
    services.WriteStore(LastDailyDayKey, std::to_string(day));
}

std::string ReadSavedGameMark(Services& services) { return services.ReadStore(SavedGameKey).value_or(""); }

void WriteSavedGameMark(Services& services, const std::string& mark) { services.WriteStore(SavedGameKey, mark); }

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
