// The exact analysis: deals whose answer is known by hand, the best line
// played again through the ordinary game, and the stock order that never
// matters.
#include "analysis/DealAnalysis.h"
#include "game/DealReview.h"
#include "game/GameFixture.h"
#include "rules/Rules.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace mornelle::testing {
namespace {

using analysis::AnalyseDeal;
using analysis::DealAnalysis;
using analysis::PlayPlan;
using analysis::Position;

Deck RandomDeck(std::mt19937_64& rng)
{
    Deck deck{};
    std::iota(deck.begin() + 1, deck.end(), 1);
    std::shuffle(deck.begin() + 1, deck.end(), rng);
    return deck;
}

std::vector<std::array<int, 4>> AllRowPlans()
{
    std::vector<std::array<int, 4>> plans;
    std::array<int, 4> plan{1, 2, 3, 4};
    do plans.push_back(plan);
    while (std::next_permutation(plan.begin(), plan.end()));
    return plans;
}

TEST(DealAnalysis, KnownDeals)
{
    struct Case {
        const char* name;
        Deck deck;
        int bestPlaced;
        int plansWon;
    };
    // The sorted deck keeps the four Aces in the stock: nothing can ever be
    // placed. The winning deck hides under each slot the card one rank up
    // (the next suit's Two under a King), so ascending every plan climbs
    // the ranks through all 48 slots, whichever row each suit takes;
    // descending, a Two goes to the end of its row and uncovers another
    // suit's Two, so the chain meets only Twos.
    const Case cases[] = {
        {"all Aces in the stock", SortedDeck(), 0, 0},
        {"one chain through every slot", WinningDeck(), 48, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DealAnalysis a = AnalyseDeal(StartOfDeal(c.deck, false));
        EXPECT_EQ(a.plansTried, 48);
        EXPECT_EQ(a.bestPlaced, c.bestPlaced);
        EXPECT_EQ(a.winnable, c.bestPlaced == 48);
        EXPECT_EQ(a.plansWon, c.plansWon);
    }
}

TEST(DealAnalysis, OnlyTheAscendingDirectionWinsTheChainDeal)
{
    const Position start = StartOfDeal(WinningDeck(), false);
    const DealAnalysis a = AnalyseDeal(start);
    EXPECT_EQ(a.direction, Ascending);
    EXPECT_EQ(a.rowOfSuit, (std::array<int, 4>{1, 2, 3, 4}));
    for (const auto& plan : AllRowPlans()) EXPECT_LE(PlayPlan(start, Descending, plan).PlacedCount(), 4);
}

// With every card known, every stock card starts one chain that runs to an
// Ace whatever the order: taking the stock cards in another order (the same
// as dealing them to other stock places) never changes a plan's outcome.
TEST(DealAnalysis, TheStockOrderNeverChangesWhatAPlanPlaces)
{
    std::mt19937_64 rng(7);
    const auto plans = AllRowPlans();
    for (int deal = 0; deal < 200; ++deal) {
        const Deck deck = RandomDeck(rng);
        Deck places = deck;
        const Position start = StartOfDeal(places, false);
        const DealAnalysis first = AnalyseDeal(start);
        std::array<CardId, 4> stock{places[49], places[50], places[51], places[52]};
        std::sort(stock.begin(), stock.end());
        do {
            std::copy(stock.begin(), stock.end(), places.begin() + 49);
            const Position reordered = StartOfDeal(places, false);
            EXPECT_EQ(AnalyseDeal(reordered).bestPlaced, first.bestPlaced);
            for (Direction d : {Ascending, Descending})
                EXPECT_EQ(PlayPlan(reordered, d, plans[static_cast<std::size_t>(deal % 24)]).PlacedCount(),
                          PlayPlan(start, d, plans[static_cast<std::size_t>(deal % 24)]).PlacedCount());
        } while (std::next_permutation(stock.begin(), stock.end()));
    }
}

class BestLineReplay : public GameFixture {
protected:
    // Plays the line through the ordinary operations; every drop must be
    // accepted.
    void Replay(const DealAnalysis& a)
    {
        for (const Action& m : a.line) {
            const std::int16_t before = board.Score;
            if (m.kind == Action::Take) {
                ASSERT_EQ(board.CurrentCard, NoCard);
                game.TakeFromStock(m.index);
            } else {
                ASSERT_FALSE(board.SlotPlaced[m.index]);
                game.DropOnSlot(m.index);
                ASSERT_TRUE(board.SlotPlaced[m.index]) << "refused drop on " << m.index;
                ASSERT_NE(board.Score, before - 5);
            }
        }
    }
};

TEST_F(BestLineReplay, TheGameEndsWithTheCountTheAnalysisFound)
{
    std::mt19937_64 rng(11);
    std::vector<Deck> decks{WinningDeck(), SortedDeck()};
    for (int i = 0; i < 60; ++i) decks.push_back(RandomDeck(rng));
    for (std::size_t i = 0; i < decks.size(); ++i) {
        SCOPED_TRACE(i);
        Deal(decks[i]);
        const DealAnalysis a = AnalyseDeal(StartOfDeal(decks[i], game.record.fixedSuits));
        Replay(a);
        EXPECT_FALSE(board.GameInProgress) << "the line must end the game";
        EXPECT_EQ(board.PlacedCount(), a.bestPlaced);

        // The replay of the window ends on the board the game ended on.
        ASSERT_TRUE(game.CommandAllowed(Command::AnalyseDeal));
        EXPECT_EQ(AnalyseDealOf(game).bestPlaced, a.bestPlaced);
        const std::vector<Board> shown = ReplayBoards(game, a);
        ASSERT_EQ(shown.size(), a.line.size() + 1);
        EXPECT_EQ(shown.back().SlotShows, board.SlotShows);
        EXPECT_EQ(shown.back().AceShows, board.AceShows);
        EXPECT_EQ(shown.back().InStock, board.InStock);
        EXPECT_EQ(shown.front().SlotShows[1], Picture::back());
    }
}

TEST_F(BestLineReplay, FixedSuitsLeaveOnePlan)
{
    game.ApplyPicturePreferences(true);
    std::mt19937_64 rng(5);
    for (int i = 0; i < 20; ++i) {
        const Deck deck = i == 0 ? WinningDeck() : RandomDeck(rng);
        Deal(deck);
        const DealAnalysis a = AnalyseDeal(StartOfDeal(deck, game.record.fixedSuits));
        EXPECT_EQ(a.plansTried, 1);
        EXPECT_EQ(a.direction, Ascending);
        Replay(a);
        EXPECT_EQ(board.PlacedCount(), a.bestPlaced);
        if (i == 0) {
            EXPECT_TRUE(a.winnable);
        }
    }
}

} // namespace
} // namespace mornelle::testing
