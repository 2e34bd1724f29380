/*
 * Drives the game's drop and drag handlers from the fixture's board and checks every field a drop
 * or drag touches. Each test starts from a sorted deal and puts a card in the hand with Hold. It
 * then calls DropOnSlot or DragOverSlot and compares score, sounds, slot pictures, row suits,
 * taken-suit flags and the undo record. An accepted drop scores +20 and hands over the card hidden
 * under the slot, a refused one scores -5 and leaves the hand alone, and uncovering an Ace scores
 * -30 with no +20.
 */
#include "GameFixture.h"

namespace mornelle::testing {
namespace {

class PlacementTest : public GameFixture {
protected:
    // Every test begins with a dealt sorted deck, so a game is in progress and the free slots show
    // backs before the test body runs.
    void SetUp() override { Deal(SortedDeck()); }

    // Gives a row a suit as an earlier placement would have.
    void GiveRowSuit(int row, Suit suit)
    {
        // Sets the suit, its marker and the taken flag together, the same three fields the
        // accepted cases below expect a real placement to leave.
        board.RowSuit[row] = suit;
        board.RowMarkerShows[row] = suit;
        board.Taken(suit) = true;
    }
};

// Direction undecided, ascending or descending; the target row with or
// without a suit; the card's suit free or held by another row.
TEST_F(PlacementTest, DirectionAndSuitDecideEveryDrop)
{
    // Each case is one drop from a fresh sorted deal. Score, sounds and hand follow from accepted
    // alone, so only direction and row suit need their own expected columns.
    struct Case {
        const char* what;
        Direction before;
        CardId card;
        SlotIndex slot;
        Suit rowSuit;   // the target row's suit beforehand
        Suit elsewhere; // a suit held by another row beforehand
        bool accepted;
        Direction after;
        Suit rowSuitAfter;
    };
    // Rien means no suit: R in rowSuit or elsewhere skips that setup step, and R in rowSuitAfter
    // means the row must stay without suit.
    const Suit R = Suit::Rien;
    const Case cases[] = {
        {"undecided, Two at position 1", Undecided, 1, 1, R, R, true, Ascending, Suit::Coeur},
        {"undecided, King at position 1", Undecided, 12, 1, R, R, true, Descending, Suit::Coeur},
        {"undecided, Five at position 1", Undecided, 4, 1, R, R, false, Undecided, R},
        {"undecided, suit held by another row", Undecided, 1, 1, R, Suit::Coeur, false, Ascending, R},
        {"undecided, row of that suit", Undecided, 14, 13, Suit::Pique, R, true, Ascending, Suit::Pique},
        {"undecided, row of another suit", Undecided, 1, 1, Suit::Pique, R, false, Ascending, Suit::Pique},
        {"ascending, Five of clubs at position 4", Ascending, 43, 28, R, R, true, Ascending, Suit::Trefle},
        {"ascending, clubs on a hearts row", Ascending, 43, 4, Suit::Coeur, R, false, Ascending, Suit::Coeur},
        {"ascending, clubs held by another row", Ascending, 43, 28, R, Suit::Trefle, false, Ascending, R},
        {"ascending, King at position 1", Ascending, 51, 37, R, R, false, Ascending, R},
        {"descending, King of spades at position 1", Descending, 25, 13, R, R, true, Descending, Suit::Pique},
        {"descending, Two at position 1", Descending, 14, 13, R, R, false, Descending, R},
        {"descending, Two of spades at 12 of spades", Descending, 14, 24, Suit::Pique, R, true, Descending,
         Suit::Pique},
        {"descending, spades on a hearts row", Descending, 14, 24, Suit::Coeur, R, false, Descending, Suit::Coeur},
        {"descending, diamonds held elsewhere", Descending, 38, 25, R, Suit::Carreau, false, Descending, R},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Re-dealing drops the suits and score left by the previous case; the 20 and -5 checks
        // below only hold from a zero score.
        Deal(SortedDeck());
        board.direction = c.before;
        // In these cases rows are twelve slots long: slot 13 is position 1 of the second row, slot
        // 24 its position 12, and slot 28 position 4 of the third row.
        const int row = RowOf(c.slot);
        if (c.rowSuit != Suit::Rien) GiveRowSuit(row, c.rowSuit);
        // row % 4 + 1 picks a different row and wraps: target row 1 gives row 2, and row 4 gives
        // row 1.
        if (c.elsewhere != Suit::Rien) GiveRowSuit(row % 4 + 1, c.elsewhere);
        Hold(c.card);
        // Lit as during a drag, so a refused drop is seen to turn the slot back to a card back.
        board.SlotShows[c.slot] = Picture::highlight();

        game.DropOnSlot(c.slot);

        // The card that lay under the slot; an accepted drop must move it into the hand and show
        // its face there.
        const CardId hidden = board.DeckOrder[c.slot];
        EXPECT_EQ(board.direction, c.after);
        EXPECT_EQ(board.RowSuit[row], c.rowSuitAfter);
        EXPECT_EQ(board.RowMarkerShows[row], c.rowSuitAfter);
        EXPECT_EQ(board.SlotPlaced[c.slot], c.accepted);
        if (c.accepted) {
            EXPECT_TRUE(board.Taken(SuitOf(c.card)));
            EXPECT_EQ(board.Score, 20);
            EXPECT_EQ(board.LbScore(), "20");
            EXPECT_EQ(Sounds(), std::vector<int>{3});
            EXPECT_EQ(board.SlotShows[c.slot], Picture::face(c.card));
            EXPECT_EQ(board.CurrentCard, hidden);
            EXPECT_EQ(board.EncoursShows, Picture::face(hidden));
            EXPECT_TRUE(board.UndoArmed);
            EXPECT_EQ(board.LastPlacementSlot, c.slot);
            EXPECT_EQ(board.LastPlacementCard, c.card);
        } else {
            EXPECT_EQ(board.Score, -5);
            EXPECT_EQ(board.LbScore(), "-5");
            EXPECT_EQ(Sounds(), std::vector<int>{4});
            EXPECT_EQ(board.SlotShows[c.slot], Picture::back());
            EXPECT_EQ(board.CurrentCard, c.card);
            EXPECT_FALSE(board.UndoArmed);
            // A refused drop claims no suit, so the card's suit is taken only when the setup gave
            // it to this row or another.
            EXPECT_EQ(board.Taken(SuitOf(c.card)), c.elsewhere == SuitOf(c.card) || c.rowSuit == SuitOf(c.card));
        }
    }
}

TEST_F(PlacementTest, DropsThatAreNotPlacements)
{
    // The empty hand (its placeholder) dropped on a free slot is an error.
    game.DropOnSlot(5);
    // Nothing in hand still counts as a refused drop: -5 and sound 4.
    EXPECT_EQ(board.Score, -5);
    EXPECT_EQ(Sounds(), std::vector<int>{4});

    // A drop on a placed slot does nothing at all.
    Hold(1);
    game.DropOnSlot(1);
    ASSERT_TRUE(board.SlotPlaced[1]);
    Forget();
    Hold(2);
    game.DropOnSlot(1);
    // 15 is the earlier -5 plus slot 1's +20; the second drop on the placed slot changed neither
    // score, hand, sounds nor undo record.
    EXPECT_EQ(board.Score, 15);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_EQ(board.CurrentCard, 2);
    EXPECT_EQ(board.LastPlacementCard, 1);
    EXPECT_EQ(board.SlotShows[1], Picture::face(1));
}

TEST_F(PlacementTest, OutsideAGameTheBoardDoesNotReact)
{
    // With no game in progress, a drag, an acceptable drop and a refused one must all leave score,
    // sounds and board as dealt.
    board.GameInProgress = false;
    Hold(1);
    game.DragOverSlot(1, DragState::Enter);
    game.DropOnSlot(1);
    game.DropOnSlot(2);
    EXPECT_EQ(board.Score, 0);
    EXPECT_TRUE(Sounds().empty());
    EXPECT_FALSE(board.SlotPlaced[1]);
    EXPECT_EQ(board.SlotShows[1], Picture::back());
    EXPECT_EQ(board.RowSuit[1], Suit::Rien);
    EXPECT_FALSE(board.Taken(Suit::Coeur));
    EXPECT_EQ(board.direction, Undecided);
}

TEST_F(PlacementTest, DragHighlightsOnlyTheFreeSlotUnderTheCard)
{
    Hold(1);
    game.DropOnSlot(1); // slot 1 placed, shows the Two of hearts

    struct Step {
        SlotIndex slot;
        DragState state;
        std::vector<int> sounds;
        SlotIndex lit; // 0: none
    };
    const Step steps[] = {
        {5, DragState::Enter, {9}, 5}, // enters a free slot
        {5, DragState::Over, {}, 5},   // moves over it
        {6, DragState::Enter, {9}, 6}, // enters the next one: the last goes back
        {6, DragState::Leave, {}, 6},  // leaving keeps the highlight
        {1, DragState::Enter, {}, 0},  // a placed slot neither sounds nor lights, others go back
    };
    for (const Step& step : steps) {
        // Labels each step as slot/state, with the state shown as its enum number.
        SCOPED_TRACE(::testing::Message() << step.slot << "/" << static_cast<int>(step.state));
        Forget();
        game.DragOverSlot(step.slot, step.state);
        EXPECT_EQ(Sounds(), step.sounds);
        // Slot 1 is left out here because it is placed and must keep showing its face, checked
        // just after.
        for (int s = 2; s <= SlotCount; ++s)
            EXPECT_EQ(board.SlotShows[s], s == step.lit ? Picture::highlight() : Picture::back()) << s;
        EXPECT_EQ(board.SlotShows[1], Picture::face(1));
    }
}

TEST_F(PlacementTest, UncoveringAnAceSetsItAsideAndEmptiesTheHand)
{
    // Runs with the undo disarmed and then armed, to show that uncovering an Ace leaves the undo
    // flag and its menu item as they were.
    for (bool armedBefore : {false, true}) {
        SCOPED_TRACE(armedBefore);
        // Puts the Ace of spades, card 26, under slot 1 and card 1 in stock place 1.
        Deal(DeckWith({{1, 26}, {49, 1}}));
        game.TakeFromStock(1); // the Two of hearts
        board.UndoArmed = armedBefore;
        board.menus.MnUndo = armedBefore;
        Forget();

        game.DropOnSlot(1); // uncovers the Ace of spades

        EXPECT_EQ(board.Score, -30); // no +20 for this placement
        EXPECT_EQ(board.LbScore(), "-30");
        // 3 is the placement sound and 6 the Ace's, heard in that order.
        EXPECT_EQ(Sounds(), (std::vector<int>{3, 6}));
        EXPECT_EQ(board.AcesTurned, 1);
        EXPECT_EQ(board.AceShows[1], Picture::face(26));
        EXPECT_TRUE(board.AceMarked[1]);
        EXPECT_EQ(board.CurrentCard, NoCard);
        EXPECT_EQ(board.EncoursShows, Picture::placeholder());
        EXPECT_TRUE(board.SlotPlaced[1]);
        EXPECT_EQ(board.SlotShows[1], Picture::face(1));
        EXPECT_EQ(board.LastPlacementSlot, 1);
        EXPECT_EQ(board.LastPlacementCard, 1);
        EXPECT_EQ(board.UndoArmed, armedBefore);
        EXPECT_EQ(board.menus.MnUndo, armedBefore);
        EXPECT_TRUE(board.GameInProgress); // three stock cards are left
        board.GameInProgress = false;
    }
}

} // namespace
} // namespace mornelle::testing
