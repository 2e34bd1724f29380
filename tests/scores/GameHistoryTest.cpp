// The games' history in the per-user store: its entries' text, what a damaged
// or edited entry does to the rest, and the hundred games it keeps.
#include "scores/GameHistory.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace mornelle {
namespace {

PlayedGame Game(int score, bool won, std::uint32_t deal = 7, std::string record = "1o:t1p1")
{
    return {{2026, 12, 14}, deal, score, 90, won, std::move(record)};
}

TEST(GameHistory, EntriesReadBackAsWritten)
{
    const std::string longest = "1o:" + std::string(HistoryRecordLimit - 3, 'u');
    const struct {
        std::int64_t sequence;
        PlayedGame game;
        std::string_view text; // empty: not checked
    } cases[] = {
        {0, {{2026, 12, 14}, 1234, 310, 75, true, "1o:t1p17p29aut2"}, "0 20261214 1234 310 75 1 1o:t1p17p29aut2"},
        {41, {{2024, 2, 29}, 0, -155, 0, false, ""}, "41 20240229 0 -155 0 0 -"},
        {999'999,
         {{1, 1, 1}, 4294967295u, 0, 2147483647, false, "1f:t4"},
         "999999 10101 4294967295 0 2147483647 0 1f:t4"},
        {5, {{9999, 12, 31}, 3, -2147483647 - 1, 1, true, longest}, {}},
    };
    for (const auto& c : cases) {
        const std::string text = FormatPlayedGame(c.sequence, c.game);
        if (!c.text.empty()) {
            EXPECT_EQ(text, c.text);
        }
        const std::optional<NumberedGame> read = ParsePlayedGame(text);
        ASSERT_TRUE(read) << text;
        EXPECT_EQ(read->sequence, c.sequence) << text;
        EXPECT_EQ(read->game, c.game) << text;
    }
}

// A record the store could not carry as it is (a space, a quote, too long)
// is left out rather than written: the game is kept without its actions.
TEST(GameHistory, ARecordThatCannotBeKeptIsLeftOut)
{
    for (const std::string& record : {std::string("1o:t1 p2"), std::string("1o:\"t1"), std::string("1o:t1;"),
                                      std::string("1o:é"), "1o:" + std::string(HistoryRecordLimit - 2, 'u')}) {
        const std::optional<NumberedGame> read = ParsePlayedGame(FormatPlayedGame(3, Game(10, false, 7, record)));
        ASSERT_TRUE(read) << record;
        EXPECT_EQ(read->game.record, "") << record;
        EXPECT_EQ(read->game.score, 10);
    }
}

TEST(GameHistory, DamagedEntriesAreRefused)
{
    const std::string tooLong = "1 20261214 7 10 90 1 1o:" + std::string(HistoryRecordLimit, 'u');
    const std::string_view cases[] = {
        "",
        "garbage",
        "1 20261214 7 10 90 1",             // a word missing
        "1 20261214 7 10 90 1 ",            // an empty record
        "1 20261214 7 10 90 1 1o:t1 extra", // a word too many
        "1  20261214 7 10 90 1 -",          // two spaces
        " 1 20261214 7 10 90 1 -",
        "1 20261214 7 10 90 1 -\n",
        "-1 20261214 7 10 90 1 -", // a sequence below 0
        "+1 20261214 7 10 90 1 -",
        "1 20260230 7 10 90 1 -",  // no 30th of February
        "1 20231301 7 10 90 1 -",  // no 13th month
        "1 00001214 7 10 90 1 -",  // no year 0
        "1 100001214 7 10 90 1 -", // a year past 9999
        "1 -20261214 7 10 90 1 -",
        "1 20261214 4294967296 10 90 1 -", // past the last deal
        "1 20261214 -7 10 90 1 -",
        "1 20261214 7 2147483648 90 1 -", // past what a score can be
        "1 20261214 7 -2147483649 90 1 -",
        "1 20261214 7 10 -90 1 -", // a time below 0
        "1 20261214 7 1x 90 1 -",
        "1 20261214 7 10 90 2 -", // neither won nor lost
        "1 20261214 7 10 90 yes -",
        "1 20261214 7 10 90 1 1o:t1\"", // a quote in the record
        "1 20261214 7 10 90 1 1o:t1\x01",
        "1 20261214 7 10 90 1 1o:\xc3\xa9",
        "1234567890123456789 20261214 7 10 90 1 -", // more digits than a stored number
        std::string_view("1 20261214 7 10 90 1 1o\0t1", 26),
        tooLong,
    };
    for (std::string_view text : cases) EXPECT_FALSE(ParsePlayedGame(text)) << text;
}

// Bytes changed at random in a good entry never crash the reader, and what
// it accepts is an entry that it reads the same again once written.
TEST(GameHistory, RandomDamageIsReadSafely)
{
    const std::string good = FormatPlayedGame(12, Game(-40, true, 123456, "1o:t1p17p29aut2"));
    std::mt19937 random(2026);
    int accepted = 0;
    for (int round = 0; round < 5000; ++round) {
        std::string text = good;
        const int changes = 1 + static_cast<int>(random() % 4);
        for (int k = 0; k < changes; ++k) {
            const std::size_t at = random() % (text.size() + 1);
            switch (random() % 3) {
            case 0: text.insert(at, 1, static_cast<char>(random() % 256)); break;
            case 1:
                if (at < text.size()) text.erase(at, 1);
                break;
            default:
                if (at < text.size()) text[at] = static_cast<char>(random() % 256);
            }
        }
        const std::optional<NumberedGame> read = ParsePlayedGame(text);
        if (!read) continue;
        ++accepted;
        const std::optional<NumberedGame> again = ParsePlayedGame(FormatPlayedGame(read->sequence, read->game));
        ASSERT_TRUE(again) << text;
        EXPECT_EQ(again->sequence, read->sequence) << text;
        EXPECT_EQ(again->game, read->game) << text;
    }
    EXPECT_GT(accepted, 0); // some changes keep an entry (a digit for a digit)
}

TEST(GameHistory, KeepsTheLastHundredGamesInOrder)
{
    StoreValues values{{"Windows", "xyz"}, {"StatsPlayed", "130"}};
    for (int n = 0; n < 130; ++n) AddToHistory(values, Game(n, n % 3 == 0));
    const std::vector<PlayedGame> history = ReadHistory(values);
    ASSERT_EQ(history.size(), HistorySize);
    for (std::size_t i = 0; i < history.size(); ++i) EXPECT_EQ(history[i].score, static_cast<int>(i) + 30) << i;
    int keys = 0;
    for (const auto& [name, value] : values) keys += IsHistoryKey(name) ? 1 : 0;
    EXPECT_EQ(keys, 100);
    EXPECT_EQ(values.size(), 102u);
    EXPECT_EQ(values["Windows"], "xyz");
}

// A damaged entry is one game lost: the others keep their order and the
// next game still goes after the newest.
TEST(GameHistory, ADamagedEntryLosesOnlyItself)
{
    StoreValues values;
    for (int n = 0; n < 105; ++n) AddToHistory(values, Game(n, false));
    values["StatsHistory_50"] = "garbage";                           // game 50
    values["StatsHistory_51"] = FormatPlayedGame(7, Game(-1, true)); // under a key its number does not name
    values["StatsHistory_04"] = "\xff\xfe";                          // the newest, game 104
    AddToHistory(values, Game(1000, true));
    std::vector<int> scores;
    for (const PlayedGame& g : ReadHistory(values)) scores.push_back(g.score);
    std::vector<int> expected;
    for (int n = 5; n < 104; ++n)
        if (n != 50 && n != 51) expected.push_back(n);
    expected.push_back(1000); // written as number 104, over the damaged entry
    EXPECT_EQ(scores, expected);
}

// An edited store whose numbers reach the limit of a stored number starts
// the history again rather than write a number no one could read.
TEST(GameHistory, ANumberAtTheLimitStartsTheHistoryAgain)
{
    for (const std::int64_t last : {std::int64_t{999'999'999'999'999'997}, std::int64_t{999'999'999'999'999'998}}) {
        StoreValues values;
        AddToHistory(values, Game(1, false));
        values["StatsHistory_" + std::to_string(last % 100)] = FormatPlayedGame(last, Game(2, false));
        AddToHistory(values, Game(3, true));
        std::vector<int> scores;
        for (const PlayedGame& g : ReadHistory(values)) scores.push_back(g.score);
        const std::vector<int> expected = last % 100 == 97 ? std::vector<int>{1, 2, 3} : std::vector<int>{3};
        EXPECT_EQ(scores, expected) << last;
    }
}

TEST(GameHistory, ClearingRemovesOnlyTheHistorysKeys)
{
    const std::pair<std::string_view, bool> names[] = {
        {"StatsHistory_00", true},  {"StatsHistory_99", true}, {"StatsHistory_5", false}, {"StatsHistory_100", false},
        {"StatsHistory_a1", false}, {"StatsHistory", false},   {"StatsPlayed", false},    {"statshistory_01", false},
    };
    StoreValues values;
    for (const auto& [name, history] : names) {
        EXPECT_EQ(IsHistoryKey(name), history) << name;
        values[std::string(name)] = "1";
    }
    ClearHistory(values);
    for (const auto& [name, history] : names) EXPECT_EQ(values.count(std::string(name)), history ? 0u : 1u) << name;
}

TEST(GameHistory, ShareWonOfTheLastGames)
{
    const auto history = [](std::string_view wins) {
        std::vector<PlayedGame> games;
        for (char c : wins) games.push_back(Game(0, c == 'w'));
        return games;
    };
    const struct {
        std::string_view wins; // oldest first
        std::size_t count;
        std::optional<int> percent;
    } cases[] = {
        {"", 10, std::nullopt},
        {"w", 0, std::nullopt},
        {"wwl", 10, 67}, // fewer games than asked: those there are
        {"wwl", 1, 0},   // the newest only
        {"lwl", 2, 50},
        {"wlllllll", 8, 13},             // 12.5 rounds up
        {"wwwwwwwwwwllllllllll", 10, 0}, // the ten newest lost
        {"wwwwwwwwwwllllllllll", 50, 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WonPercentOfLast(history(c.wins), c.count), c.percent) << c.wins << " " << c.count;
}

} // namespace
} // namespace mornelle
