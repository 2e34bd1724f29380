/*
 * Checks the arithmetic of card and slot numbers, then the deal as Game performs it on the
 * fixture's board. The card tests cover suits in blocks of 13 with the Ace last, rows of twelve
 * slots, and the rank order of each direction. The deal tests cover a seeded shuffle that yields a
 * permutation, New game clearing every trace of an earlier game, the fixed-suit mode keeping its
 * direction, and the animated deal. The animation is observed through fake services: events queued
 * to run during each wait, a fake millisecond clock, and logs of sounds and sleeps.
 */
#include "GameFixture.h"

#include <functional>
#include <set>

namespace mornelle::testing {
namespace {

TEST(CardIds, SuitRankAndAceFollowFromTheNumber)
{
    struct Case {
        CardId card;
        Suit suit;
        int base, rank;
        bool ace;
    };
    // Cards run from 1 to 52 in blocks of 13 per suit, in the order Coeur, Pique, Carreau, Trefle,
    // with the Ace last in each block. For example, 27 is Carreau with base 26 and rank offset 27
    // − 26 = 1, and 39 is its Ace.
    const Case cases[] = {
        {1, Suit::Coeur, 0, 1, false},     {12, Suit::Coeur, 0, 12, false},    {13, Suit::Coeur, 0, 13, true},
        {14, Suit::Pique, 13, 1, false},   {25, Suit::Pique, 13, 12, false},   {26, Suit::Pique, 13, 13, true},
        {27, Suit::Carreau, 26, 1, false}, {38, Suit::Carreau, 26, 12, false}, {39, Suit::Carreau, 26, 13, true},
        {40, Suit::Trefle, 39, 1, false},  {51, Suit::Trefle, 39, 12, false},  {52, Suit::Trefle, 39, 13, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card);
        EXPECT_EQ(SuitOf(c.card), c.suit);
        EXPECT_EQ(SuitBase(c.card), c.base);
        EXPECT_EQ(RankOffset(c.card), c.rank);
        EXPECT_EQ(IsAce(c.card), c.ace);
        // Aces get Suit::Rien as their placement suit, whatever block they belong to.
        EXPECT_EQ(PlacementSuit(c.card), c.ace ? Suit::Rien : c.suit);
    }
}

TEST(CardIds, SlotsFallIntoRowsOfTwelve)
{
    struct Case {
        SlotIndex slot;
        int row, position;
    };
    // Slot s lies in row (s − 1)/12 + 1, at position (s − 1) mod 12 + 1; slot 37 gives row 4,
    // position 1.
    for (const Case& c :
         {Case{1, 1, 1}, Case{12, 1, 12}, Case{13, 2, 1}, Case{24, 2, 12}, Case{37, 4, 1}, Case{48, 4, 12}}) {
        SCOPED_TRACE(c.slot);
        EXPECT_EQ(RowOf(c.slot), c.row);
        EXPECT_EQ(PositionInRow(c.slot), c.position);
    }
    // Descending puts the King first and the Two last.
    EXPECT_EQ(RankForPosition(Descending, 1), 12);
    EXPECT_EQ(RankForPosition(Descending, 12), 1);
    EXPECT_EQ(RankForPosition(Ascending, 5), 5);
}

using DealTest = GameFixture;

TEST_F(DealTest, ShuffleGivesEachCardOnceAndDependsOnTheSeed)
{
    std::set<std::vector<CardId>> orders;
    for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
        game.SeedShuffle(seed);
        game.ShuffleDeck();
        // DeckOrder is numbered from 1, so element 0 is left out of the compared order.
        std::vector<CardId> order(board.DeckOrder.begin() + 1, board.DeckOrder.end());
        std::vector<CardId> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        // A sorted order of exactly 1 to 52 shows the shuffle is a permutation, with no card lost
        // or doubled.
        for (int i = 0; i < CardCount; ++i) ASSERT_EQ(sorted[i], i + 1) << "seed " << seed;
        orders.insert(order);
    }
    EXPECT_EQ(orders.size(), 4u);

    // Reseeding with the same value must reproduce the same order.
    game.SeedShuffle(2);
    game.ShuffleDeck();
    const Deck again = board.DeckOrder;
    game.SeedShuffle(2);
    game.ShuffleDeck();
    EXPECT_EQ(board.DeckOrder, again);
}

TEST_F(DealTest, NewGameResetsTheDealOverAFinishedOne)
{
    // Leftovers of an earlier deal that New game must clear.
    board.AcesTurned = 4;
    for (int a = 1; a <= 4; ++a) {
        board.AceMarked[a] = true;
        board.AcePlace[a] = AceOf(AllSuits[a - 1]);
        board.AceShows[a] = Picture::face(board.AcePlace[a]);
    }
    board.SlotPlaced[7] = true;
    board.SlotShows[7] = Picture::face(7);
    board.Score = 321;
    board.Bonus = 100;
    board.ClockMinutes = 3;
    board.ClockSeconds = 9;
    board.direction = Descending;
    board.TimerOn = true;
    board.PicScoreVisible = true;
    Hold(5);

    const Deck deck = DeckWith({{49, 3}, {50, 13}, {51, 40}, {52, 26}});
    Deal(deck);

    EXPECT_EQ(board.DeckOrder, deck);
    for (int s = 1; s <= SlotCount; ++s) {
        EXPECT_FALSE(board.SlotPlaced[s]) << s;
        EXPECT_EQ(board.SlotShows[s], Picture::back()) << s;
    }
    for (int k = 1; k <= StockCount; ++k) {
        EXPECT_TRUE(board.InStock[k]);
        EXPECT_EQ(board.StockShows[k], Picture::back());
        // The stock takes deck positions SlotCount + 1 to SlotCount + 4, the positions this deck
        // sets explicitly.
        EXPECT_EQ(board.StockCard[k], deck[SlotCount + k]);
    }
    for (int a = 1; a <= 4; ++a) {
        EXPECT_FALSE(board.AceMarked[a]);
        EXPECT_EQ(board.AceShows[a], Picture::none());
    }
    EXPECT_EQ(board.AcesTurned, 0);
    EXPECT_EQ(board.CurrentCard, NoCard);
    EXPECT_EQ(board.EncoursShows, Picture::placeholder());
    EXPECT_EQ(board.Score, 0);
    EXPECT_EQ(board.LbScore(), "0");
    EXPECT_EQ(board.Bonus, 1000);
    EXPECT_EQ(board.LbBonus(), "1000");
    EXPECT_EQ(board.Label1(), "00:00");
    EXPECT_EQ(board.direction, Undecided);
    EXPECT_TRUE(board.GameInProgress);
    EXPECT_FALSE(board.TimerOn);
    EXPECT_FALSE(board.PicScoreVisible);
    EXPECT_FALSE(board.Busy);
    EXPECT_EQ(game.GamesPlayed(), 1u);

    const MenuStates& m = board.menus;
    // While a game runs, Fin, As, Undo and Pause are on, and New, Pulzze and DelScores are off.
    EXPECT_TRUE(m.MnFin && m.MnAs && m.MnUndo && m.MnPause);
    EXPECT_FALSE(m.MnNew || m.MnPulzze || m.MnDelScores);

    // Nothing to undo yet although the command is there.
    game.UndoLastPlacement();
    EXPECT_EQ(board.Score, 0);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(DealTest, FixedSuitModeKeepsTheDirection)
{
    game.EditSettings().PulzzeMode = true;
    board.direction = Ascending;
    Deal(SortedDeck());
    // With the fixed-suit mode on, the direction set before the deal survives it; an ordinary deal
    // resets it to Undecided.
    EXPECT_EQ(board.direction, Ascending);
}

// The highlight walks the slots one by one while events run, with four deal
// sounds on the way and one sound and a blocking pause per stock card.
TEST_F(DealTest, DealHighlightsEachSlotInTurnWithItsSoundsAndPauses)
{
    for (bool soundSwitch : {true, false}) {
        SCOPED_TRACE(soundSwitch);
        Forget();
        // Every entry of SoundOn is on, so only the MnSon switch decides whether sounds play.
        game.EditSettings().SoundOn.fill(true);
        board.menus.MnSon = soundSwitch;
        board.menus.MnNew = true;

        // Each wait runs one event that sees the board, then lets 20 ms pass.
        std::vector<std::vector<SlotIndex>> highlighted;
        std::vector<std::size_t> soundsSoFar;
        // Each call records the lit slots and the sound count, moves the fake clock on by 20 ms,
        // and queues itself again until it has run 48 times. So each slot's wait sees exactly one
        // event, and the later stock pauses see none.
        std::function<void()> look = [&] {
            std::vector<SlotIndex> lit;
            for (int s = 1; s <= SlotCount; ++s)
                if (board.SlotShows[s] == Picture::highlight()) lit.push_back(s);
            highlighted.push_back(lit);
            soundsSoFar.push_back(services.sounds.size());
            services.clockMs += 20;
            if (highlighted.size() < SlotCount) services.eventsDuringWait.push_back(look);
        };
        services.eventsDuringWait.push_back(look);

        // UseDeckOnce makes NewGame deal this fixed order instead of a shuffle.
        game.UseDeckOnce(SortedDeck());
        game.NewGame();

        ASSERT_EQ(highlighted.size(), std::size_t{SlotCount});
        // Step i sees slot i alone lit, so each slot goes back to its card back before the next
        // one lights.
        for (int i = 1; i <= SlotCount; ++i) EXPECT_EQ(highlighted[i - 1], std::vector<SlotIndex>{i}) << "step " << i;
        const std::vector<int> expected = soundSwitch ? std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1} : std::vector<int>{};
        EXPECT_EQ(Sounds(), expected);
        if (soundSwitch) {
            // The deal sounds start at slots 1, 12, 23 and 36.
            EXPECT_EQ(soundsSoFar[0], 1u);
            EXPECT_EQ(soundsSoFar[10], 1u);
            EXPECT_EQ(soundsSoFar[11], 2u);
            EXPECT_EQ(soundsSoFar[22], 3u);
            EXPECT_EQ(soundsSoFar[35], 4u);
        }
        // There is one 150 ms pause per stock card, whether or not sound is on.
        EXPECT_EQ(services.sleeps, (std::vector<int>{150, 150, 150, 150}));
        for (int s = 1; s <= SlotCount; ++s) EXPECT_EQ(board.SlotShows[s], Picture::back());
        // Leaves the game so that the second pass deals from outside one.
        board.GameInProgress = false;
    }
}

} // namespace
} // namespace mornelle::testing
