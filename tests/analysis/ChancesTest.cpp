// The chance of winning: positions whose answer is certain, the samples that
// respect exactly what the player has seen, and the hint's slots.
#include "analysis/Chances.h"
#include "game/GameFixture.h"

#include <map>
#include <random>

namespace mornelle::testing {
namespace {

using analysis::AlikeChoices;
using analysis::ChanceEstimate;
using analysis::EstimateChances;
using analysis::Knowledge;
using analysis::Position;
using analysis::Random;

class Chances : public GameFixture {
protected:
    ChanceEstimate Estimate(std::uint64_t seed = 1, int samples = analysis::DefaultSamples)
    {
        const auto estimate = EstimateChances(board, game.sight, board.GameInProgress, seed, samples);
        EXPECT_TRUE(estimate.has_value());
        return estimate.value_or(ChanceEstimate{});
    }

    // Drops the hand card where the chain deal wants it.
    void PlayChainDeal(int placements)
    {
        game.TakeFromStock(1);
        for (int i = 0; i < placements; ++i) game.DropOnSlot(SortedSlotOf(board.CurrentCard));
    }

    // A random legal course of play through the ordinary operations, with
    // Show aces and undos thrown in; remembers the card dropped on each slot.
    void PlayAtRandom(std::mt19937_64& rng, int steps)
    {
        for (int i = 0; i < steps && board.GameInProgress; ++i) {
            const int roll = static_cast<int>(rng() % 100);
            if (roll < 4) {
                game.ShowAces();
            } else if (roll < 14) {
                const SlotIndex s = board.LastPlacementSlot;
                const bool armed = board.UndoArmed;
                game.UndoLastPlacement();
                if (armed) dropped.erase(s);
            } else if (board.CurrentCard == NoCard) {
                std::vector<int> stock;
                for (int k = 1; k <= StockCount; ++k)
                    if (board.InStock[k]) stock.push_back(k);
                if (stock.empty()) return;
                game.TakeFromStock(stock[rng() % stock.size()]);
            } else {
                const SlotChoices choices = ChoicesForHand(board);
                if (choices.count == 0) return;
                const SlotIndex s = choices.slot[static_cast<std::size_t>(rng() % choices.count)];
                const CardId card = board.CurrentCard;
                game.DropOnSlot(s);
                if (board.SlotPlaced[s]) dropped[s] = card;
            }
        }
    }

    std::map<SlotIndex, CardId> dropped;
};

TEST_F(Chances, CertainWinWhenOnlyAcesAreUnseen)
{
    Deal(WinningDeck());
    PlayChainDeal(47);
    ASSERT_EQ(board.CurrentCard, 51);
    const ChanceEstimate before = Estimate();
    EXPECT_FALSE(before.exact);
    EXPECT_EQ(before.chance, 1.0);

    game.DropOnSlot(48);
    EXPECT_EQ(Estimate().chance, 1.0); // three Aces left in the stock
    for (int k = 2; k <= StockCount; ++k) game.TakeFromStock(k);
    ASSERT_FALSE(board.GameInProgress);
    const ChanceEstimate after = Estimate();
    EXPECT_TRUE(after.exact);
    EXPECT_EQ(after.chance, 1.0);
}

TEST_F(Chances, CertainLossOnceTheAcesShowNoneLeftOnTheBoard)
{
    // The first chain uncovers the only Ace on the board; the other three
    // wait in the stock, so no chain can start again.
    Deal(DeckWith({{49, 1}, {1, 13}, {50, 26}, {51, 39}, {52, 52}}));
    game.TakeFromStock(1);
    game.DropOnSlot(1);
    ASSERT_EQ(board.AcesTurned, 1);
    game.ShowAces();
    const ChanceEstimate shown = Estimate();
    EXPECT_FALSE(shown.exact);
    EXPECT_EQ(shown.chance, 0.0);

    game.EndGameNow();
    const ChanceEstimate ended = Estimate();
    EXPECT_TRUE(ended.exact);
    EXPECT_EQ(ended.chance, 0.0);
}

TEST_F(Chances, SameSeedSameEstimateWithinTwoPoints)
{
    Deal(WinningDeck());
    const ChanceEstimate a = Estimate(99);
    const ChanceEstimate b = Estimate(99);
    EXPECT_EQ(a.chance, b.chance);
    EXPECT_LE(a.halfWidth, 0.02);
    EXPECT_GE(a.samples, 2401);
}

// The samples keep every card the player has seen where it was seen, deal
// the others only to places the player has not seen, and after Show aces put
// no Ace on a slot the player saw without one.
TEST_F(Chances, SamplesNeverDrawASeenCard)
{
    std::mt19937_64 rng(2024);
    for (int round = 0; round < 150; ++round) {
        std::array<CardId, CardCount + 1> deck{};
        std::iota(deck.begin() + 1, deck.end(), 1);
        std::shuffle(deck.begin() + 1, deck.end(), rng);
        Deal(deck);
        dropped.clear();
        PlayAtRandom(rng, static_cast<int>(rng() % 70));
        if (!board.GameInProgress) continue;

        std::array<bool, CardCount + 1> seen{};
        for (SlotIndex s = 1; s <= SlotCount; ++s)
            if (game.sight.seenUnder[s] != NoCard) seen[game.sight.seenUnder[s]] = true;
        for (const auto& [s, card] : dropped) seen[card] = true;
        if (board.CurrentCard != NoCard) seen[board.CurrentCard] = true;
        for (int a = 1; a <= board.AcesTurned; ++a) seen[board.AcePlace[a]] = true;

        const auto knowledge = Knowledge::Of(board, game.sight);
        ASSERT_TRUE(knowledge.has_value()) << "round " << round;
        Random random(round);
        Position sample;
        for (int n = 0; n < 40; ++n) {
            knowledge->Sample(random, sample);
            std::array<int, CardCount + 1> count{};
            for (SlotIndex s = 1; s <= SlotCount; ++s) {
                if (board.SlotPlaced[s]) continue;
                const CardId card = sample.DeckOrder[static_cast<std::size_t>(s)];
                ++count[card];
                if (game.sight.seenUnder[s] != NoCard) {
                    EXPECT_EQ(card, game.sight.seenUnder[s]);
                } else {
                    EXPECT_FALSE(seen[card]) << "seen card " << card << " drawn for slot " << s;
                    if (game.sight.acesLocated) {
                        EXPECT_FALSE(IsAce(card));
                    }
                }
            }
            for (int k = 1; k <= StockCount; ++k) {
                if (!board.InStock[k]) continue;
                const CardId card = sample.DeckOrder[static_cast<std::size_t>(SlotCount + k)];
                ++count[card];
                EXPECT_FALSE(seen[card]) << "seen card " << card << " drawn for stock " << k;
            }
            // The places dealt and the cards seen elsewhere make the deck once.
            for (CardId c = 1; c <= CardCount; ++c) {
                const bool underUnplacedSeen = [&] {
                    for (SlotIndex s = 1; s <= SlotCount; ++s)
                        if (!board.SlotPlaced[s] && game.sight.seenUnder[s] == c) return true;
                    return false;
                }();
                EXPECT_EQ(count[c] + (seen[c] && !underUnplacedSeen ? 1 : 0), 1) << "card " << c;
            }
        }
    }
}

// Whatever lies where the player has not looked cannot change the estimate.
TEST_F(Chances, TheUnseenCardsDoNotChangeTheEstimate)
{
    std::mt19937_64 rng(77);
    for (int round = 0; round < 40; ++round) {
        std::array<CardId, CardCount + 1> deck{};
        std::iota(deck.begin() + 1, deck.end(), 1);
        std::shuffle(deck.begin() + 1, deck.end(), rng);
        Deal(deck);
        PlayAtRandom(rng, static_cast<int>(rng() % 50));
        if (!board.GameInProgress) continue;
        const auto knowledge = Knowledge::Of(board, game.sight);
        ASSERT_TRUE(knowledge.has_value());
        const auto& places = knowledge->UnseenPlaces();
        if (places.size() < 2) continue;
        const auto first = EstimateChances(board, game.sight, board.GameInProgress, 5, 300);
        std::swap(board.DeckOrder[places.front()], board.DeckOrder[places.back()]);
        for (int k = 1; k <= StockCount; ++k) board.StockCard[k] = board.DeckOrder[SlotCount + k];
        const auto second = EstimateChances(board, game.sight, board.GameInProgress, 5, 300);
        ASSERT_TRUE(first && second);
        EXPECT_EQ(first->chance, second->chance) << "round " << round;
    }
}

TEST_F(Chances, SlotsAlikeByWhatThePlayerKnows)
{
    Deal(WinningDeck());
    game.TakeFromStock(1); // the Two of hearts: four rows, two directions
    auto knowledge = Knowledge::Of(board, game.sight);
    ASSERT_TRUE(knowledge);
    SlotChoices choices = ChoicesForHand(knowledge->Known());
    ASSERT_EQ(choices.count, 8);
    for (int alike : AlikeChoices(*knowledge, choices)) EXPECT_EQ(alike, 0);

    // A card seen under row 2's first slot sets that slot apart, and its
    // mirror (row 2's last slot), and splits the other rows by direction.
    game.EditSight().seenUnder[13] = 30;
    knowledge = Knowledge::Of(board, game.sight);
    ASSERT_TRUE(knowledge);
    const std::vector<int> alike = AlikeChoices(*knowledge, choices);
    std::map<int, std::vector<SlotIndex>> groups;
    for (int i = 0; i < choices.count; ++i)
        groups[alike[static_cast<std::size_t>(i)]].push_back(choices.slot[static_cast<std::size_t>(i)]);
    std::vector<std::vector<SlotIndex>> found;
    for (auto& [rep, members] : groups) found.push_back(members);
    const std::vector<std::vector<SlotIndex>> expected{{1, 25, 37}, {12, 36, 48}, {13}, {24}};
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected);
}

// The hint's slots come best first, and slots alike by what the player
// knows carry the same chance.
TEST_F(Chances, HintChancesOrderedAndEqualWhenAlike)
{
    std::mt19937_64 rng(31);
    int checked = 0;
    for (int round = 0; round < 200 && checked < 25; ++round) {
        std::array<CardId, CardCount + 1> deck{};
        std::iota(deck.begin() + 1, deck.end(), 1);
        std::shuffle(deck.begin() + 1, deck.end(), rng);
        Deal(deck);
        if (round % 2 == 0) game.ShowAces();
        PlayAtRandom(rng, static_cast<int>(rng() % 12));
        if (!board.GameInProgress || board.CurrentCard == NoCard) continue;
        const auto knowledge = Knowledge::Of(board, game.sight);
        ASSERT_TRUE(knowledge);
        const SlotChoices choices = ChoicesForHand(knowledge->Known());
        if (choices.count < 2) continue;
        ++checked;
        const ChanceEstimate e = Estimate(3, 400);
        ASSERT_EQ(static_cast<int>(e.bySlot.size()), choices.count);
        EXPECT_EQ(e.chance, e.bySlot.front().chance);
        for (std::size_t i = 1; i < e.bySlot.size(); ++i) EXPECT_GE(e.bySlot[i - 1].chance, e.bySlot[i].chance);
        const std::vector<int> alike = AlikeChoices(*knowledge, choices);
        std::map<SlotIndex, double> chanceOf;
        for (const auto& s : e.bySlot) chanceOf[s.slot] = s.chance;
        for (int i = 0; i < choices.count; ++i)
            EXPECT_EQ(chanceOf[choices.slot[static_cast<std::size_t>(i)]],
                      chanceOf[choices.slot[static_cast<std::size_t>(alike[static_cast<std::size_t>(i)])]]);
    }
    EXPECT_GE(checked, 10);
}

} // namespace
} // namespace mornelle::testing
