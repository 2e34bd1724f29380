/*
 * Checks stock clicks, the end-of-game condition, row suit resets and the one-step undo against
 * the fixture's board. Tests arrange a deal with DeckWith, whose pairs put a card id at a deck
 * position, positions 49 to 52 being stock places 1 to 4. They then call TakeFromStock, DropOnSlot
 * or UndoLastPlacement and inspect hand, stock, Ace places, score, sounds and undo flags. Scores
 * add up from -30 per Ace set aside, +20 per placement, -5 per refused drop and -25 per undo.
 */
#include "GameFixture.h"

namespace mornelle::testing {
namespace {

using StockTest = GameFixture;

TEST_F(StockTest, AnOrdinaryCardComesIntoTheHandAndStartsTheClock)
{
    // Position 51 is stock place 3, so taking place 3 brings card 7 into the hand.
    Deal(DeckWith({{51, 7}}));
    game.TakeFromStock(3);
    EXPECT_EQ(board.CurrentCard, 7);
    EXPECT_EQ(board.EncoursShows, Picture::face(7));
    EXPECT_FALSE(board.InStock[3]);
    EXPECT_TRUE(board.InStock[1] && board.InStock[2] && board.InStock[4]);
    EXPECT_TRUE(board.TimerOn);
    EXPECT_EQ(Sounds(), std::vector<int>{2});
    // An ordinary stock card costs nothing; sound 2 is the stock click.
    EXPECT_EQ(board.Score, 0);

    // With a card in hand a click only starts the clock.
    board.TimerOn = false;
    Forget();
    game.TakeFromStock(1);
    EXPECT_TRUE(board.TimerOn);
    EXPECT_TRUE(board.InStock[1]);
    EXPECT_EQ(board.CurrentCard, 7);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(StockTest, AnAceFromTheStockGoesAsideAndTheHandStaysEmpty)
{
    Deal(SortedDeck()); // the stock holds the four Aces
    game.TakeFromStock(2);
    EXPECT_EQ(Sounds(), (std::vector<int>{2, 6}));
    // One pause of 50 between the stock sound and the Ace sound.
    EXPECT_EQ(services.sleeps, std::vector<int>{50});
    EXPECT_EQ(board.AcesTurned, 1);
    EXPECT_TRUE(board.AceMarked[1]);
    // Ace place 1 takes card 26, the Ace found in stock place 2 of the sorted deal.
    EXPECT_EQ(board.AcePlace[1], 26);
    EXPECT_EQ(board.AceShows[1], Picture::face(26));
    EXPECT_EQ(board.CurrentCard, NoCard);
    EXPECT_EQ(board.EncoursShows, Picture::placeholder());
    EXPECT_FALSE(board.InStock[2]);
    // -30 for the Ace, and the hand stays empty until the next stock click.
    EXPECT_EQ(board.Score, -30);
    EXPECT_EQ(board.LbScore, "-30");
    EXPECT_TRUE(board.GameInProgress);

    // The next Ace fills the next place.
    game.TakeFromStock(1);
    // Stock place 1 of the sorted deal holds card 13, which goes to Ace place 2.
    EXPECT_EQ(board.AceShows[2], Picture::face(13));
    EXPECT_EQ(board.AcesTurned, 2);
}

TEST_F(StockTest, NoGameNoClick)
{
    Deal(DeckWith({{49, 7}}));
    board.GameInProgress = false;
    game.TakeFromStock(1);
    EXPECT_FALSE(board.TimerOn);
    EXPECT_TRUE(board.InStock[1]);
    EXPECT_EQ(board.CurrentCard, NoCard);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(StockTest, AClickTurnsTheSortedDecksAcesBackToCardBacks)
{
    Deal(DeckWith({{49, 7}}));
    game.ShowSortedDeck();
    game.TakeFromStock(1);
    for (int k = 1; k <= StockCount; ++k) EXPECT_EQ(board.StockShows[k], Picture::back()) << k;
}

TEST_F(StockTest, EndConditionNeedsAnEmptyStockAndFourAces)
{
    struct Case {
        int stockLeft;
        int aces;
        bool ends;
    };
    // Only the first case, no stock left and four Aces marked, meets the condition; each other
    // case misses one part or both.
    for (const Case& c : {Case{0, 4, true}, Case{1, 4, false}, Case{0, 3, false}, Case{2, 2, false}}) {
        SCOPED_TRACE(::testing::Message() << c.stockLeft << " stock, " << c.aces << " aces");
        for (int k = 1; k <= StockCount; ++k) board.InStock[k] = k <= c.stockLeft;
        for (int a = 1; a <= 4; ++a) board.AceMarked[a] = a <= c.aces;
        // Kept equal to the number of marks set, so the two never disagree.
        board.AcesTurned = static_cast<std::uint8_t>(c.aces);
        EXPECT_EQ(game.EndConditionHolds(), c.ends);
    }
}

TEST_F(StockTest, TheFourthAceFromTheStockEndsTheGameAfterItsCost)
{
    Deal(SortedDeck());
    // Three Aces: -90, with the game still going.
    for (int k = 1; k <= 3; ++k) game.TakeFromStock(k);
    ASSERT_TRUE(board.GameInProgress);
    Forget();
    game.TakeFromStock(4);
    EXPECT_FALSE(board.GameInProgress);
    EXPECT_FALSE(board.TimerOn);
    // -120 is four times -30; sound 8 follows 2 and 6 for the end of the game.
    EXPECT_EQ(board.Score, -120);
    // A negative score does not enter the table.
    EXPECT_EQ(Sounds(), (std::vector<int>{2, 6, 8}));
}

TEST_F(StockTest, TheFourthAceUncoveredOnTheBoardEndsTheGame)
{
    // Aces go to stock places 1 to 3 and under slot 1, and card 1 to stock place 4. Three clicks
    // cost -90, and the fourth brings card 1 into the hand.
    Deal(DeckWith({{1, 52}, {49, 13}, {50, 26}, {51, 39}, {52, 1}}));
    for (int k = 1; k <= 4; ++k) game.TakeFromStock(k);
    ASSERT_EQ(board.CurrentCard, 1);
    game.DropOnSlot(1);
    EXPECT_FALSE(board.GameInProgress);
    // The uncovering placement earns no +20, so the score is four Aces at -30.
    EXPECT_EQ(board.Score, -120);
    EXPECT_EQ(board.AceShows[4], Picture::face(52));
    EXPECT_TRUE(board.SlotPlaced[1]);
    // The end of a game frees the row suits.
    EXPECT_EQ(board.RowSuit[1], Suit::Rien);
}

TEST_F(StockTest, ResetRowSuitsFreesOrFixesTheRows)
{
    board.RowSuit[2] = Suit::Trefle;
    board.RowMarkerShows[2] = Suit::Trefle;
    board.Taken(Suit::Trefle) = true;
    // Without fixed suits, the reset clears every row's suit, its marker and the taken flag.
    game.ResetRowSuits();
    for (int row = 1; row <= RowCount; ++row) {
        EXPECT_EQ(board.RowSuit[row], Suit::Rien);
        EXPECT_EQ(board.RowMarkerShows[row], Suit::Rien);
    }
    EXPECT_FALSE(board.Taken(Suit::Trefle));

    // Fixed suits give every suit its row: each is taken, as a deal starts.
    game.EditSettings().PulzzeMode = true;
    game.ResetRowSuits();
    const Suit fixed[] = {Suit::Coeur, Suit::Pique, Suit::Carreau, Suit::Trefle};
    for (int row = 1; row <= RowCount; ++row) {
        EXPECT_EQ(board.RowSuit[row], fixed[row - 1]);
        EXPECT_EQ(board.RowMarkerShows[row], fixed[row - 1]);
    }
    for (Suit s : AllSuits) EXPECT_TRUE(board.Taken(s));
    // The taken flags must equal those a fixed-suit start of deal computes from the same deck.
    EXPECT_EQ(board.SuitTaken, StartOfDeal(board.DeckOrder, true).SuitTaken);
}

using UndoTest = GameFixture;

TEST_F(UndoTest, AnOrdinaryPlacementComesBackToTheHand)
{
    Deal(SortedDeck());
    Hold(1);
    game.DropOnSlot(1);
    Forget();

    // Brings card 1 back to the hand and charges -25 on top of the earlier +20.
    game.UndoLastPlacement();
    EXPECT_EQ(board.CurrentCard, 1);
    EXPECT_EQ(board.EncoursShows, Picture::face(1));
    EXPECT_FALSE(board.SlotPlaced[1]);
    EXPECT_EQ(board.SlotShows[1], Picture::back());
    EXPECT_EQ(board.Score, -5); // +20 then -25
    EXPECT_EQ(board.LbScore, "-5");
    EXPECT_EQ(Sounds(), std::vector<int>{5});
    EXPECT_FALSE(board.UndoArmed);
    EXPECT_FALSE(board.menus.MnUndo);
    EXPECT_EQ(board.direction, Ascending); // the direction stays

    // One step deep only.
    Forget();
    game.UndoLastPlacement();
    EXPECT_EQ(board.Score, -5);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(UndoTest, EmptyingARowFreesItsSuitInEveryRow)
{
    for (int row = 1; row <= RowCount; ++row) {
        SCOPED_TRACE(row);
        Deal(SortedDeck());
        // other and third are the next two rows after row, wrapping: row 3 gives rows 4 and 1.
        const int other = row % 4 + 1;
        const int third = other % 4 + 1;
        // Another row holds diamonds; the Six of clubs goes to this row.
        Hold(31); // Six of diamonds
        // Position 5 of a row, where an ascending row takes a Six.
        game.DropOnSlot(RowOffset(other) + 5);
        Hold(44); // Six of clubs
        game.DropOnSlot(RowOffset(row) + 5);
        ASSERT_EQ(board.RowSuit[row], Suit::Trefle);

        game.UndoLastPlacement();
        EXPECT_EQ(board.RowSuit[row], Suit::Rien);
        EXPECT_EQ(board.RowMarkerShows[row], Suit::Rien);
        EXPECT_FALSE(board.Taken(Suit::Trefle));
        EXPECT_EQ(board.RowSuit[other], Suit::Carreau);
        EXPECT_TRUE(board.Taken(Suit::Carreau));

        // The card may now go to another row without suit.
        game.DropOnSlot(RowOffset(third) + 5);
        EXPECT_TRUE(board.SlotPlaced[RowOffset(third) + 5]);
        EXPECT_EQ(board.RowSuit[third], Suit::Trefle);
    }
}

TEST_F(UndoTest, ARowWithOtherCardsKeepsItsSuit)
{
    Deal(SortedDeck());
    Hold(1);
    game.DropOnSlot(1);
    Hold(2);
    game.DropOnSlot(2);
    // Only slot 2 comes back; slot 1 still holds card 1, so row 1 keeps hearts and hearts stay
    // taken.
    game.UndoLastPlacement();
    EXPECT_FALSE(board.SlotPlaced[2]);
    EXPECT_TRUE(board.SlotPlaced[1]);
    EXPECT_EQ(board.RowSuit[1], Suit::Coeur);
    EXPECT_TRUE(board.Taken(Suit::Coeur));
}

TEST_F(UndoTest, ARefusedDropDoesNotHideTheLastPlacement)
{
    Deal(SortedDeck());
    Hold(1);
    game.DropOnSlot(1); // +20, the hand now holds slot 1's hidden card
    Hold(20);
    // Card 20 does not fit slot 3; the refusal costs -5 but keeps slot 1 as the placement to undo.
    game.DropOnSlot(3); // refused, -5
    game.UndoLastPlacement();
    EXPECT_FALSE(board.SlotPlaced[1]);
    EXPECT_EQ(board.CurrentCard, 1);
    // 20 - 5 - 25 = -10.
    EXPECT_EQ(board.Score, -10);
}

TEST_F(UndoTest, UndoingAnAcePlacementPutsTheAceBackUnderItsSlot)
{
    // Puts card 39, the Ace of diamonds, under slot 2.
    Deal(DeckWith({{2, 39}}));
    Hold(1);
    game.DropOnSlot(1); // +20, arms the undo
    Hold(2);
    game.DropOnSlot(2); // uncovers the Ace of diamonds: -30, the undo stays armed
    ASSERT_EQ(board.AcesTurned, 1);
    ASSERT_TRUE(board.UndoArmed);
    Forget();

    game.UndoLastPlacement();
    EXPECT_EQ(board.Score, -5); // 20 - 30 + 30 - 25
    EXPECT_EQ(board.AcesTurned, 0);
    EXPECT_FALSE(board.AceMarked[1]);
    // The Ace place is emptied entirely, not turned to a back.
    EXPECT_EQ(board.AceShows[1], Picture::none());
    EXPECT_EQ(board.CurrentCard, 2);
    EXPECT_FALSE(board.SlotPlaced[2]);
    EXPECT_EQ(board.SlotShows[2], Picture::back());
    // Row 1 keeps hearts because slot 1 stays placed.
    EXPECT_EQ(board.RowSuit[1], Suit::Coeur);
    EXPECT_EQ(Sounds(), std::vector<int>{5});
}

// Undoing after a stock card came into the hand would lose that card.
TEST_F(UndoTest, TakingFromTheStockDisarmsTheUndo)
{
    // The Ace of diamonds under slot 2 and card 20 in stock place 1.
    Deal(DeckWith({{2, 39}, {49, 20}}));
    Hold(1);
    game.DropOnSlot(1);
    Hold(2);
    game.DropOnSlot(2); // uncovers an Ace, the hand is empty, the undo still armed
    // The hand is empty after the Ace, so this click brings card 20 in and must disarm the undo.
    game.TakeFromStock(1);
    EXPECT_FALSE(board.UndoArmed);
    EXPECT_FALSE(board.menus.MnUndo);

    const std::int16_t score = board.Score;
    game.UndoLastPlacement();
    // The refused undo costs nothing and leaves card 20 in hand and slot 2 placed.
    EXPECT_EQ(board.Score, score);
    EXPECT_EQ(board.CurrentCard, 20);
    EXPECT_TRUE(board.SlotPlaced[2]);
}

TEST_F(UndoTest, FixedSuitsStayOnARowEmptiedByAnUndo)
{
    // Fixed suits and an ascending direction are set before the reset and the deal, so row 1 holds
    // hearts from the start.
    game.EditSettings().PulzzeMode = true;
    board.direction = Ascending;
    game.ResetRowSuits();
    Deal(SortedDeck());
    Hold(1);
    game.DropOnSlot(1);
    game.UndoLastPlacement();
    EXPECT_EQ(board.RowSuit[1], Suit::Coeur);
    EXPECT_EQ(board.RowMarkerShows[1], Suit::Coeur);

    // So the Two of spades still has no place in the hearts row.
    Hold(14);
    // Card 14 is a spade and row 1 still has hearts, so the drop is refused.
    game.DropOnSlot(1);
    EXPECT_FALSE(board.SlotPlaced[1]);
}

} // namespace
} // namespace mornelle::testing
