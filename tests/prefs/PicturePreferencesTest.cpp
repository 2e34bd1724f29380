// Confirming the preferences: the puzzle flag, the row markers, the ace
// places and the sorted deck, before the window cuts the pictures again.
#include "game/GameFixture.h"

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

TEST_F(ApplyPicturePreferencesTest, TickedShowsTheSortedDeckOnFixedRowsAscending)
{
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

} // namespace
} // namespace mornelle::testing
