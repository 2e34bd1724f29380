// Confirming the preferences: the puzzle flag, the row markers, the ace
// places and the sorted deck, before the window cuts the pictures again;
// during a game, the deal keeping its rules.
#include "game/GameFixture.h"
#include "rules/Points.h"

namespace mornelle::testing {
namespace {

class ApplyPicturePreferencesTest : public GameFixture {
protected:
    // A game under way: two Aces turned up from the stock, and rows whose
    // suits the play has decided (hearts on row 3, clubs on row 1).
    void SetUp() override
    {
        Deal(SortedDeck());
        game.TakeFromStock(4);
        game.TakeFromStock(3);
        ASSERT_EQ(board.AcesTurned, 2);
        ASSERT_NE(board.AceShows[1], Picture::none());
        board.RowSuit[3] = board.RowMarkerShows[3] = Suit::Coeur;
        board.RowSuit[1] = board.RowMarkerShows[1] = Suit::Trefle;
        board.Taken(Suit::Coeur) = board.Taken(Suit::Trefle) = true;
        board.direction = Descending;
        slotsBefore = board.SlotShows;
    }

    void ExpectAcePlacesBlankButMarked() const
    {
        for (int place = 1; place <= 4; ++place) {
            EXPECT_EQ(board.AceShows[place], Picture::none()) << "place " << place;
            EXPECT_EQ(board.AceMarked[place], place <= 2) << "place " << place;
        }
    }

    std::array<Picture, SlotCount + 1> slotsBefore{};
};

// Between games: the board still shows the last deal's rows and Aces.
TEST_F(ApplyPicturePreferencesTest, TickedShowsTheSortedDeckOnFixedRowsAscending)
{
    board.GameInProgress = false;
    game.ApplyPicturePreferences(true);

    EXPECT_TRUE(game.settings.PulzzeMode);
    const Suit fixed[] = {Suit::Coeur, Suit::Pique, Suit::Carreau, Suit::Trefle};
    for (int row = 1; row <= RowCount; ++row) {
        EXPECT_EQ(board.RowSuit[row], fixed[row - 1]) << "row " << row;
        EXPECT_EQ(board.RowMarkerShows[row], fixed[row - 1]) << "row " << row;
    }
    EXPECT_EQ(board.direction, Ascending);
    // Two of hearts first, King of clubs last, no Ace on the board.
    EXPECT_EQ(board.SlotShows[1], Picture::face(1));
    EXPECT_EQ(board.SlotShows[12], Picture::face(12));
    EXPECT_EQ(board.SlotShows[13], Picture::face(14));
    EXPECT_EQ(board.SlotShows[SlotCount], Picture::face(51));
    ExpectAcePlacesBlankButMarked();
}

TEST_F(ApplyPicturePreferencesTest, ClearedFreesTheRowsAndLeavesTheBoardAlone)
{
    game.EditSettings().PulzzeMode = true;
    board.GameInProgress = false;

    game.ApplyPicturePreferences(false);

    EXPECT_FALSE(game.settings.PulzzeMode);
    for (int row = 1; row <= RowCount; ++row) {
        EXPECT_EQ(board.RowSuit[row], Suit::Rien) << "row " << row;
        EXPECT_EQ(board.RowMarkerShows[row], Suit::Rien) << "row " << row;
    }
    EXPECT_FALSE(board.Taken(Suit::Coeur));
    EXPECT_FALSE(board.Taken(Suit::Trefle));
    EXPECT_EQ(board.direction, Descending);
    EXPECT_EQ(board.SlotShows, slotsBefore);
    ExpectAcePlacesBlankButMarked();
}

// A save during a game, whichever way the fixed-suit box goes: the rows keep
// their suits, the direction and the Aces set aside stay, a card of another
// suit is still refused, and the mode the player chose starts with the next
// deal.
TEST_F(ApplyPicturePreferencesTest, DuringAGameTheDealKeepsItsRules)
{
    struct Case {
        bool modeBefore, ticked;
    };
    const Case cases[] = {{false, false}, {false, true}, {true, false}, {true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "mode before " << c.modeBefore << ", ticked " << c.ticked);
        SetUp();
        game.EditSettings().PulzzeMode = c.modeBefore;
        game.EditSight().seenUnder[5] = 7;
        const Board before = board;
        const Sight sightBefore = game.sight;

        game.ApplyPicturePreferences(c.ticked);

        EXPECT_EQ(game.settings.PulzzeMode, c.modeBefore);
        EXPECT_EQ(game.PulzzeChosen(), c.ticked);
        EXPECT_EQ(board.RowSuit, before.RowSuit);
        EXPECT_EQ(board.RowMarkerShows, before.RowMarkerShows);
        EXPECT_EQ(board.SuitTaken, before.SuitTaken);
        EXPECT_EQ(board.direction, before.direction);
        EXPECT_EQ(board.AceShows, before.AceShows);
        EXPECT_EQ(board.AcePlace, before.AcePlace);
        EXPECT_EQ(board.SlotShows, before.SlotShows);
        EXPECT_EQ(game.sight.seenUnder, sightBefore.seenUnder);

        // Row 3 serves hearts: the Four of spades (card 16) is refused there.
        Hold(16);
        const int score = board.Score;
        game.PlaceHandOnSlot(RowOffset(3) + 5);
        EXPECT_FALSE(board.SlotPlaced[RowOffset(3) + 5]);
        EXPECT_EQ(board.Score, score + PointsPlacementError);

        game.EndGameNow();
        Deal(SortedDeck());
        EXPECT_EQ(game.settings.PulzzeMode, c.ticked);
        EXPECT_EQ(game.PulzzeChosen(), c.ticked);
        const Suit fixed[] = {Suit::Coeur, Suit::Pique, Suit::Carreau, Suit::Trefle};
        for (int row = 1; row <= RowCount; ++row)
            EXPECT_EQ(board.RowSuit[row], c.ticked ? fixed[row - 1] : Suit::Rien) << "row " << row;
        EXPECT_EQ(board.direction, c.ticked ? Ascending : Undecided);
        EXPECT_EQ(game.sight.dealtDirection, board.direction);
    }
}

} // namespace
} // namespace mornelle::testing
