/*
 * Keeps a rolling history of played games in the user store, under keys made of a prefix and two
 * digits, the slot being the entry's sequence modulo HistorySize. Each entry is one line of seven
 * words separated by spaces: sequence, packed date, deal, score, seconds, won flag, and the record
 * text or a hyphen. ReadNumbered parses every slot, drops entries whose sequence does not name
 * their slot, and sorts the rest by sequence. ReadHistory and AddToHistory both build on it, and
 * once every slot is used the newest entry overwrites the oldest. WonPercentOfLast gives the
 * rounded share of wins among the latest games.
 */
#include "scores/GameHistory.h"

#include "scores/ScoreFile.h"
#include "scores/UserStore.h"

#include <algorithm>
#include <array>
#include <climits>

namespace mornelle {

namespace {

constexpr std::string_view HistoryPrefix = "StatsHistory_";
constexpr std::string_view NoRecord = "-";

std::string HistoryKey(std::size_t slot)
{
    std::string key(HistoryPrefix);
    // Tens digit then ones digit: slot 7 gives "StatsHistory_07", the form IsHistoryKey
    // recognises.
    key += static_cast<char>('0' + slot / 10);
    key += static_cast<char>('0' + slot % 10);
    return key;
}

// The words of an entry, each before one space; the last takes the rest.
template <std::size_t N>
bool SplitWords(std::string_view text, std::array<std::string_view, N>& words)
{
    for (std::size_t i = 0; i < N; ++i) {
        // The last word runs to the end of the text, spaces included; a missing earlier space or
        // an empty word fails the split.
        const std::size_t end = i + 1 < N ? text.find(' ') : text.size();
        if (end == std::string_view::npos || end == 0) return false;
        words[i] = text.substr(0, end);
        // The min keeps the cut inside the text when the word just taken reached its end.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return true;
}

std::optional<int> ReadInt(std::string_view word, std::int64_t least)
{
    const std::optional<std::int64_t> value = ReadStoredNumber(word);
    // The value must also fit an int, and least sets the floor: INT_MIN for scores, 0 for seconds.
    if (!value || *value < least || *value > INT_MAX) return std::nullopt;
    return static_cast<int>(*value);
}

bool IsRecordText(std::string_view text)
{
    // Only letters, digits and colons are allowed, up to HistoryRecordLimit, so a record never
    // holds the space that separates words or the hyphen that means no record.
    if (text.empty() || text.size() > HistoryRecordLimit) return false;
    return std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == ':';
    });
}

} // namespace

std::string FormatPlayedGame(std::int64_t sequence, const PlayedGame& game)
{
    const CalendarDate& d = game.date;
    // Year times 10000, plus month times 100, plus day, as one decimal number that ParsePlayedGame
    // splits back apart.
    const std::int64_t day = std::int64_t{d.year} * 10000 + d.month * 100 + d.day;
    std::string text = std::to_string(sequence) + ' ' + std::to_string(day) + ' ' + std::to_string(game.deal) + ' ' +
                       std::to_string(game.score) + ' ' + std::to_string(game.seconds) + ' ' + (game.won ? '1' : '0') +
                       ' ';
    // A record that would not read back as one word is written as the hyphen, so the entry still
    // parses.
    text += IsRecordText(game.record) ? std::string_view(game.record) : NoRecord;
    return text;
}

std::optional<NumberedGame> ParsePlayedGame(std::string_view text)
{
    std::array<std::string_view, 7> w;
    if (!SplitWords(text, w)) return std::nullopt;
    const std::optional<std::int64_t> sequence = ReadStoredNumber(w[0]);
    const std::optional<std::int64_t> day = ReadStoredNumber(w[1]);
    const std::optional<std::int64_t> deal = ReadStoredNumber(w[2]);
    const std::optional<int> score = ReadInt(w[3], INT_MIN);
    const std::optional<int> seconds = ReadInt(w[4], 0);
    // Sequence and deal must not be negative, the deal must fit 32 bits, and the won flag must be
    // exactly 0 or 1.
    if (!sequence || *sequence < 0 || !day || !deal || *deal < 0 || *deal > std::int64_t{UINT32_MAX} || !score ||
        !seconds || (w[5] != "0" && w[5] != "1"))
        return std::nullopt;
    // Bounds the packed number before it is split; IsRealDate must then accept the month and day
    // it yields.
    if (*day < 0 || *day > 99991231) return std::nullopt;
    const CalendarDate date{static_cast<int>(*day / 10000), static_cast<int>(*day / 100 % 100),
                            static_cast<int>(*day % 100)};
    if (!IsRealDate(date)) return std::nullopt;
    if (w[6] != NoRecord && !IsRecordText(w[6])) return std::nullopt;
    NumberedGame entry{*sequence, {date, static_cast<std::uint32_t>(*deal), *score, *seconds, w[5] == "1", {}}};
    if (w[6] != NoRecord) entry.game.record = std::string(w[6]);
    return entry;
}

namespace {
// The entries that read, oldest first.
std::vector<NumberedGame> ReadNumbered(const StoreValues& values)
{
    std::vector<NumberedGame> entries;
    for (std::size_t slot = 0; slot < HistorySize; ++slot) {
        const auto it = values.find(HistoryKey(slot));
        if (it == values.end()) continue;
        // An entry under a key that its sequence does not name was not
        // written by this program: it could stand twice in the order.
        std::optional<NumberedGame> entry = ParsePlayedGame(it->second);
        if (entry && static_cast<std::size_t>(entry->sequence % HistorySize) == slot)
            entries.push_back(std::move(*entry));
    }
    // Sorting by sequence gives oldest first, whichever slot each entry sits in.
    std::sort(entries.begin(), entries.end(),
              [](const NumberedGame& a, const NumberedGame& b) { return a.sequence < b.sequence; });
    return entries;
}
} // namespace

std::vector<PlayedGame> ReadHistory(const StoreValues& values)
{
    std::vector<PlayedGame> games;
    for (NumberedGame& entry : ReadNumbered(values)) games.push_back(std::move(entry.game));
    return games;
}

void AddToHistory(StoreValues& values, PlayedGame game)
{
    const std::vector<NumberedGame> entries = ReadNumbered(values);
    // Sequences stay far below the limit of a stored number; an edited store
    // that reached it starts again from 0 and the entries are cleared, so the
    // new one is not taken for the oldest.
    std::int64_t next = entries.empty() ? 0 : entries.back().sequence + 1;
    if (next > 999'999'999'999'999'999 - 1) {
        ClearHistory(values);
        next = 0;
    }
    // The slot next modulo HistorySize holds the entry HistorySize games older once every slot is
    // used, so that entry is replaced.
    values[HistoryKey(static_cast<std::size_t>(next % HistorySize))] = FormatPlayedGame(next, game);
}

void ClearHistory(StoreValues& values)
{
    for (auto it = values.begin(); it != values.end();) {
        // Erases every key shaped like a history key, whether or not its entry parses.
        if (IsHistoryKey(it->first)) it = values.erase(it);
        else ++it;
    }
}

bool IsHistoryKey(std::string_view name)
{
    // The name must be exactly the prefix followed by two decimal digits.
    if (name.size() != HistoryPrefix.size() + 2 || name.substr(0, HistoryPrefix.size()) != HistoryPrefix) return false;
    const char tens = name[HistoryPrefix.size()], ones = name[HistoryPrefix.size() + 1];
    return tens >= '0' && tens <= '9' && ones >= '0' && ones <= '9';
}

std::optional<int> WonPercentOfLast(const std::vector<PlayedGame>& history, std::size_t count)
{
    // Only the last count games are looked at, or fewer when the history is shorter; with no games
    // there is no percentage.
    const std::size_t n = std::min(count, history.size());
    if (n == 0) return std::nullopt;
    const auto won = std::count_if(history.end() - static_cast<std::ptrdiff_t>(n), history.end(),
                                   [](const PlayedGame& g) { return g.won; });
    // Rounds to the nearest whole percent: 2 wins of 3 gives (400 + 3) / 6 = 67.
    return static_cast<int>((static_cast<std::size_t>(won) * 200 + n) / (2 * n));
}

} // namespace mornelle
