// Numbered deals, the statistics and the hint, on fake services.
#include "game/GameFixture.h"
#include "rules/DealNumber.h"
#include "rules/Hint.h"
#include "scores/Statistics.h"

#include <algorithm>
#include <vector>

namespace mornelle::testing {
namespace {

// The deals below were worked out from the algorithm as docs/deals.md writes
// it, by a separate program: a deal that changes here has changed for every
// player who wrote its number down.
TEST(DealNumberTest, AFewNumbersAlwaysGiveTheSameDeal)
{
    struct Case {
        DealNumber number;
        std::array<CardId, CardCount> order;
    };
    const Case cases[] = {
        {1, {20, 9,  17, 34, 21, 44, 24, 19, 48, 11, 18, 26, 3,  15, 37, 31, 33, 30, 2, 14, 45, 13, 39, 36, 49, 50,
             23, 47, 12, 43, 6,  7,  40, 5,  27, 52, 32, 51, 38, 25, 22, 16, 42, 1,  4, 28, 8,  10, 29, 41, 35, 46}},
        {2, {38, 42, 4,  31, 33, 15, 39, 23, 1,  6,  46, 3,  12, 20, 32, 37, 10, 48, 24, 8,  17, 44, 41, 30, 14, 25,
             45, 34, 29, 22, 19, 50, 40, 5,  11, 27, 13, 28, 7,  43, 9,  36, 18, 49, 51, 52, 47, 26, 16, 2,  21, 35}},
        {42, {7,  29, 13, 40, 41, 1,  27, 26, 23, 5,  47, 37, 28, 43, 32, 18, 15, 44, 19, 14, 20, 2,  34, 8, 17, 33,
              52, 49, 30, 16, 36, 50, 4,  45, 46, 42, 21, 25, 48, 39, 31, 6,  51, 22, 24, 12, 3,  35, 38, 9, 11, 10}},
        {4294967295u,
         {32, 15, 34, 42, 10, 44, 30, 12, 3,  11, 8,  31, 50, 26, 46, 35, 17, 18, 16, 14, 24, 52, 1,  43, 7,  21,
          9,  2,  22, 28, 41, 37, 51, 6,  19, 48, 39, 40, 4,  45, 33, 47, 5,  25, 49, 36, 20, 27, 23, 38, 13, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const auto deal = DealOfNumber(c.number);
        EXPECT_TRUE(std::equal(c.order.begin(), c.order.end(), deal.begin() + 1));
    }
}

TEST(DealNumberTest, TheStreamIsSplitMix64)
{
    // The published first outputs of SplitMix64 from the seed 0.
    SplitMix64 stream(0);
    EXPECT_EQ(stream.Next(), 0xE220A8397B1DCDAFull);
    EXPECT_EQ(stream.Next(), 0x6E789E6AA1B965F4ull);
    EXPECT_EQ(stream.Next(), 0x06C45D188009454Full);
}

TEST(DealNumberTest, WhatAPlayerTypesIsANumberInRangeOrNothing)
{
    struct Case {
        const char* text;
        std::optional<DealNumber> number;
    };
    const Case cases[] = {
        {"1", 1u},
        {"4294967295", 4294967295u},
        {" 42 ", 42u},
        {"007", 7u},
        {"0", {}},
        {"4294967296", {}},
        {"99999999999", {}},
        {"-1", {}},
        {"+5", {}},
        {"12a", {}},
        {"", {}},
        {"   ", {}},
        {"1 2", {}},
        {"3.0", {}},
        {"0000000000001", {}}, // longer than any number
    };
    for (const Case& c : cases) EXPECT_EQ(ParseDealNumber(c.text), c.number) << '"' << c.text << '"';
}

using NumberedDealTest = GameFixture;

TEST_F(NumberedDealTest, ADealIsTheDealOfItsNumberAndReplayingItIsANewGame)
{
    game.SeedShuffle(7);
    game.NewGame();
    const DealNumber drawn = board.DealNumber;
    ASSERT_NE(drawn, NoDealNumber);
    EXPECT_EQ(board.DeckOrder, DealOfNumber(drawn));
    EXPECT_EQ(game.DealReadout(), "Donne " + std::to_string(drawn));
    EXPECT_FALSE(game.CommandAllowed(Command::ReplayDeal)); // a game is running
    EXPECT_FALSE(game.CommandAllowed(Command::ChooseDeal));

    game.EndGameNow();
    ASSERT_TRUE(game.CommandAllowed(Command::ReplayDeal));
    const auto playedBefore = game.GamesPlayed();
    Forget();
    game.ReplayDeal();
    EXPECT_EQ(board.DealNumber, drawn);
    EXPECT_EQ(board.DeckOrder, DealOfNumber(drawn));
    EXPECT_EQ(game.GamesPlayed(), playedBefore + 1);
    EXPECT_TRUE(board.GameInProgress);
    // The same deal and stock sounds as any new game.
    EXPECT_EQ(Sounds(), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));

    // The same seed draws the same numbers again.
    game.EndGameNow();
    game.SeedShuffle(7);
    game.NewGame();
    EXPECT_EQ(board.DealNumber, drawn);
}

TEST_F(NumberedDealTest, ADealLaidOutByHandHasNoNumberToReplay)
{
    Deal(SortedDeck());
    EXPECT_EQ(board.DealNumber, NoDealNumber);
    EXPECT_EQ(game.DealReadout(), "");
    game.EndGameNow();
    EXPECT_FALSE(game.CommandAllowed(Command::ReplayDeal));
    EXPECT_TRUE(game.CommandAllowed(Command::ChooseDeal));
}

// The last deal's number is kept per user: after a restart the deal left
// unfinished (or the last one played) can be dealt again. Anything in the
// store that is not a deal number leaves nothing to replay.
TEST_F(NumberedDealTest, TheLastDealCanBeReplayedAfterARestart)
{
    game.NewDeal(77);
    EXPECT_EQ(services.store["LastDeal"], "77");
    {
        Game restarted(services, Folders{folder, folder});
        restarted.Load();
        EXPECT_EQ(restarted.board.DealNumber, 77U);
        EXPECT_TRUE(restarted.MenuEnabled(Command::ReplayDeal));
        restarted.ReplayDeal();
        EXPECT_EQ(restarted.board.DeckOrder, DealOfNumber(77));
    }
    const std::pair<const char*, std::uint32_t> stored[] = {
        {"4294967295", 4294967295U}, {"0", 0}, {"4294967296", 0}, {"-3", 0}, {"12a", 0}, {"", 0},
    };
    for (const auto& [text, number] : stored) {
        services.store["LastDeal"] = text;
        Game restarted(services, Folders{folder, folder});
        restarted.Load();
        EXPECT_EQ(restarted.board.DealNumber, number) << text;
        EXPECT_EQ(restarted.MenuEnabled(Command::ReplayDeal), number != 0) << text;
    }
}

TEST_F(NumberedDealTest, ChoosingADealTakesANumberAndSaysWhatIsNotOne)
{
    struct Case {
        std::optional<std::string> answer;
        DealNumber dealt; // 0: nothing dealt
        bool message;
    };
    const Case cases[] = {
        {std::string("1000000"), 1000000u, false}, {std::string("douze"), 0, true}, {std::string("0"), 0, true},
        {std::string("4294967296"), 0, true},      {std::nullopt, 0, false}, // Cancel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.value_or("(cancel)"));
        services.messages.clear();
        services.nameAnswers = {c.answer};
        const auto played = game.GamesPlayed();
        game.ChooseDeal();
        ASSERT_EQ(services.asked.size() > 0, true);
        EXPECT_EQ(services.asked.back().prompt, "Numéro de la donne (de 1 à 4294967295) :");
        EXPECT_EQ(board.GameInProgress, c.dealt != 0);
        EXPECT_EQ(game.GamesPlayed(), played + (c.dealt != 0 ? 1 : 0));
        if (c.dealt) {
            EXPECT_EQ(board.DealNumber, c.dealt);
            EXPECT_EQ(board.DeckOrder, DealOfNumber(c.dealt));
            game.EndGameNow();
        }
        ASSERT_EQ(services.messages.size(), c.message ? 1u : 0u);
        if (c.message) {
            EXPECT_NE(services.messages[0].text.find("« " + *c.answer + " »"), std::string::npos);
        }
    }
}

// --- Statistics ---

TEST(StatisticsTest, ATableOfFinishedGames)
{
    struct Step {
        FinishedGame game;
        Statistics after;
    };
    // played, won, best score, best time, score total, streak, longest, placed, refused
    const Step steps[] = {
        {{false, -40, 30, 3, 2}, {1, 0, -40, 0, -40, 0, 0, 3, 2}},        // lost: the first game sets the best
        {{true, 1500, 95, 47, 1}, {2, 1, 1500, 95, 1460, 1, 1, 50, 3}},   // won
        {{true, 1700, 70, 47, 0}, {3, 2, 1700, 70, 3160, 2, 2, 97, 3}},   // won faster and better
        {{false, 120, 200, 10, 4}, {4, 2, 1700, 70, 3280, 0, 2, 107, 7}}, // given up: the streak ends
        {{true, 900, 110, 47, 0}, {5, 3, 1700, 70, 4180, 1, 2, 154, 7}},  // a slower win keeps the best time
        {{false, -300, 0, 0, 0}, {6, 3, 1700, 70, 3880, 0, 2, 154, 7}},   // left by closing, nothing placed
    };
    Statistics stats;
    for (const Step& step : steps) {
        RecordGame(stats, step.game);
        EXPECT_EQ(stats, step.after) << "after a game scoring " << step.game.score;
    }
    EXPECT_EQ(WonPercent(stats), 50);
    EXPECT_EQ(AverageScore(stats), 647); // 3880 / 6 = 646.67

    // Halves round away from zero.
    struct Rounding {
        std::int64_t total, played, average;
    };
    EXPECT_EQ(AverageScore(Statistics{}), 0);
    EXPECT_EQ(WonPercent(Statistics{}), 0);
    for (const Rounding& r : {Rounding{-5, 2, -3}, Rounding{5, 2, 3}, Rounding{-4, 3, -1}, Rounding{7, 4, 2}}) {
        Statistics s;
        s.played = r.played;
        s.scoreTotal = r.total;
        EXPECT_EQ(AverageScore(s), r.average) << r.total << "/" << r.played;
    }
    Statistics third;
    third.played = 3;
    third.won = 2;
    EXPECT_EQ(WonPercent(third), 67);
}

TEST(StatisticsTest, ADamagedStoredValueReadsAsZero)
{
    struct Case {
        const char* text;
        bool allowNegative;
        std::int64_t value;
    };
    const Case cases[] = {
        {"17", false, 17},
        {"-17", true, -17},
        {"-17", false, 0},
        {"", false, 0},
        {"-", true, 0},
        {"1e3", false, 0},
        {" 5", false, 0},
        {"5 ", false, 0},
        {"0x10", false, 0},
        {"+3", false, 0},
        {"999999999999999999", false, 999999999999999999},
        {"9999999999999999999", false, 0}, // past what a count can hold
        {"\xff\xfe", false, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseStoredNumber(c.text, c.allowNegative), c.value) << c.text;
}

using StatisticsGameTest = GameFixture;

// The notes of the games being played, one per running copy.
std::vector<std::string> OpenGameNotes(const FakeServices& services)
{
    std::vector<std::string> notes;
    for (const auto& [name, value] : services.store)
        if (OpenGameId(name)) notes.push_back(value);
    return notes;
}

TEST_F(StatisticsGameTest, DamagedStoredStatisticsReadAsZeroAndAreMendedByTheNextGame)
{
    services.store["StatsPlayed"] = "douze";
    services.store["StatsWon"] = "-3";
    services.store["StatsBestScore"] = "-120";
    services.store["StatsPlaced"] = "12345678901234567890123";
    services.store["StatsRefused"] = "7";
    services.store["StatsOpenGame"] = "garbage";
    game.Load();
    // The open game was recorded as given up with nothing readable in it.
    EXPECT_EQ(game.statistics.played, 1);
    EXPECT_EQ(game.statistics.won, 0);
    EXPECT_EQ(game.statistics.bestScore, 0); // the first readable game sets it
    EXPECT_EQ(game.statistics.placed, 0);
    EXPECT_EQ(game.statistics.refused, 7);
    EXPECT_EQ(services.store["StatsPlayed"], "1");
    EXPECT_EQ(services.store.count("StatsOpenGame"), 0u);
    // The older per-user values are not touched.
    EXPECT_EQ(services.store.count("LastName"), 0u);
}

TEST_F(StatisticsGameTest, EveryWayAGameEndsIsRecordedOnce)
{
    // Won: the whole chain of the winning deck.
    Deal(WinningDeck());
    game.TakeFromStock(1);
    for (int i = 0; i < 65; ++i) game.TimerTick();
    game.DropOnSlot(30); // refused: the Two of hearts belongs at position 1
    for (SlotIndex s = 1; s <= SlotCount; ++s) game.DropOnSlot(s);
    for (int k = 2; k <= 4; ++k) game.TakeFromStock(k);
    ASSERT_FALSE(board.GameInProgress);
    const int wonScore = board.Score;
    Statistics expected{1, 1, wonScore, 65, wonScore, 1, 1, 48, 1};
    EXPECT_EQ(game.statistics, expected);

    // Given up by the menu, after two placements and a hint.
    Deal(WinningDeck());
    game.TakeFromStock(1);
    game.DropOnSlot(1);
    game.DropOnSlot(2);
    game.ShowHint();
    // The store notes the game; its mark keeps what it has reached.
    EXPECT_EQ(OpenGameNotes(services), std::vector<std::string>{"0 0 0"});
    EXPECT_EQ(services.MarkNotes(), (std::map<std::string, std::string>{{"0000000000003039", "35 2 0"}}));
    game.EndGameNow();
    expected = {2, 1, wonScore, 65, wonScore + 35, 0, 1, 50, 1};
    EXPECT_EQ(game.statistics, expected);
    EXPECT_EQ(ReadStatistics(services.store), expected);

    // Left by closing: the program ends in the middle of a game; the next
    // start records it as given up, with what its last move had reached.
    Deal(WinningDeck());
    game.TakeFromStock(1);
    game.DropOnSlot(1);
    game.DropOnSlot(7);
    {
        // The copy that played it is gone: its running mark with it, but
        // not the mark's note.
        services.Marks().clear();
        services.seed = 777;
        Game next(services, Folders{folder, folder});
        next.Load();
        expected = {3, 1, wonScore, 65, wonScore + 35 + 15, 0, 1, 51, 2};
        EXPECT_EQ(next.statistics, expected);
        // In the history with what the note kept: no deal and no actions,
        // so it cannot be looked at again.
        ASSERT_EQ(next.history.size(), 3u);
        EXPECT_EQ(next.history.back(), (PlayedGame{services.today, NoDealNumber, 15, 0, false, {}}));
        // Recorded once: a second start finds nothing left open.
        Game third(services, Folders{folder, folder});
        third.Load();
        EXPECT_EQ(third.statistics, expected);
        EXPECT_EQ(third.history.size(), 3u);
    }
}

// The history's entry goes out in the result's one write, with what the
// game was: its date, deal, score, time, result and actions.
TEST_F(StatisticsGameTest, EachResultKeepsTheGameInTheHistoryInTheSameWrite)
{
    services.today = {2027, 2, 28};
    game.Load();
    const struct {
        DealNumber deal; // NoDealNumber: the winning deck, laid out by hand
        int takes;       // stock cards taken before the game ends
        bool win;
    } games[] = {{1234, 1, false}, {77, 0, false}, {NoDealNumber, 1, true}};
    std::vector<PlayedGame> expected;
    for (const auto& g : games) {
        if (g.deal == NoDealNumber) Deal(WinningDeck());
        else game.NewDeal(g.deal);
        for (int k = 1; k <= g.takes; ++k) game.TakeFromStock(k);
        if (g.win) {
            for (int i = 0; i < 65; ++i) game.TimerTick();
            for (SlotIndex s = 1; s <= SlotCount; ++s) game.DropOnSlot(s);
            for (int k = 2; k <= 4; ++k) game.TakeFromStock(k);
            ASSERT_FALSE(board.GameInProgress);
        } else {
            const int writes = services.storeWrites;
            game.EndGameNow();
            EXPECT_EQ(services.storeWrites, writes + 1) << g.deal;
        }
        const std::string record = g.takes > 0 ? EncodeRecord(game.record) : std::string();
        expected.push_back(
            {{2027, 2, 28}, g.deal, board.Score, board.ClockMinutes * 60 + board.ClockSeconds, g.win, record});
        EXPECT_EQ(ReadHistory(services.store), expected) << g.deal;
        EXPECT_EQ(game.history, expected) << g.deal;
    }
    EXPECT_EQ(expected[0].record, "1o:t1");
    EXPECT_EQ(expected[2].seconds, 65);
}

TEST_F(StatisticsGameTest, ResettingClearsTheHistoryInItsOneWrite)
{
    game.Load();
    for (DealNumber deal : {5u, 6u}) {
        game.NewDeal(deal);
        game.TakeFromStock(1);
        game.EndGameNow();
    }
    ASSERT_EQ(ReadHistory(services.store).size(), 2u);
    services.yesNoAnswers = {true};
    const int writes = services.storeWrites;
    game.ResetStatistics();
    EXPECT_EQ(services.storeWrites, writes + 1);
    EXPECT_TRUE(game.history.empty());
    EXPECT_TRUE(ReadHistory(services.store).empty());
    EXPECT_EQ(services.store["StatsPlayed"], "0");
}

TEST_F(StatisticsGameTest, ResettingAsksFirstAndNoKeepsEverything)
{
    services.store["StatsPlayed"] = "4";
    services.store["StatsWon"] = "1";
    services.store["LastName"] = "Anne";
    game.Load();
    game.ResetStatistics(); // No, the default
    EXPECT_EQ(game.statistics.played, 4);
    EXPECT_EQ(services.store["StatsPlayed"], "4");
    services.yesNoAnswers = {true};
    game.ResetStatistics();
    EXPECT_EQ(game.statistics, Statistics{});
    EXPECT_EQ(services.store["StatsPlayed"], "0");
    EXPECT_EQ(services.store["LastName"], "Anne");
}

// --- Hint ---

using HintTest = GameFixture;

TEST_F(HintTest, TheSlotsThatWouldAcceptTheCardInHand)
{
    struct Case {
        const char* situation;
        std::function<void()> setUp;
        CardId card;
        std::vector<SlotIndex> slots;
    };
    const Case cases[] = {
        // Direction undecided, no row has a suit: the rank's two positions in every row.
        {"first placement", [] {}, 5, {5, 8, 17, 20, 29, 32, 41, 44}}, // the Six of hearts
        // Ascending, hearts hold row 1: the Seven of spades may open rows 2, 3 or 4.
        {"new suit",
         [this] {
             Hold(1);
             game.DropOnSlot(1);
         },
         19,
         {18, 30, 42}},
        // Ascending, hearts hold row 1: the Seven of hearts has one place.
        {"suit with a row",
         [this] {
             Hold(1);
             game.DropOnSlot(1);
         },
         6,
         {6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.situation);
        Deal(SortedDeck());
        c.setUp();
        EXPECT_EQ(SlotsAccepting(board, c.card), c.slots);
        game.EndGameNow();
    }
}

TEST_F(HintTest, TheHintCostsLikeARefusedDropAndGoesWithTheNextAction)
{
    Deal(SortedDeck());
    game.ShowHint(); // empty hand: the stock
    EXPECT_TRUE(board.hint.stock);
    EXPECT_TRUE(board.hint.slotList.empty());
    EXPECT_EQ(board.Score, -5);
    EXPECT_TRUE(Sounds().empty());

    game.TakeFromStock(1); // the Ace of hearts goes aside
    EXPECT_FALSE(board.hint.Shown());
    Hold(2); // the Three of hearts
    game.ShowHint();
    EXPECT_EQ(board.hint.slotList, (std::vector<SlotIndex>{2, 11, 14, 23, 26, 35, 38, 47}));
    EXPECT_EQ(board.LbScore(), "-40");
    game.DropOnSlot(2);
    EXPECT_FALSE(board.hint.Shown());

    // Outside a game there is nothing to hint and nothing is charged.
    game.EndGameNow();
    const int score = board.Score;
    EXPECT_FALSE(game.CommandAllowed(Command::Hint));
    game.ShowHint();
    EXPECT_EQ(board.Score, score);
    EXPECT_FALSE(board.hint.Shown());
}

} // namespace
} // namespace mornelle::testing
