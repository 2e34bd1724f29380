// Taking back the last accepted placement: one step deep.
#include "game/Game.h"
#include "game/Points.h"

namespace mornelle {

namespace {
bool RowHasPlacedSlot(const Board& board, int row)
{
    for (int s = RowOffset(row) + 1; s <= RowOffset(row) + SlotsPerRow; ++s)
        if (board.SlotPlaced[s]) return true;
    return false;
}
} // namespace

void Game::UndoLastPlacement()
{
    if (!board_.UndoArmed) return;
    ClearHint();

    const SlotIndex s = board_.LastPlacementSlot;
    const CardId placed = board_.LastPlacementCard;
    const CardId hidden = board_.DeckOrder[s];
    const int row = RowOf(s);

    // The placement had set the uncovered Ace aside: it goes back under the slot.
    if (IsAce(hidden) && board_.AcesTurned > 0) {
        AddToScore(-PointsAceTurned);
        --board_.AcesTurned;
        const int place = board_.AcesTurned + 1;
        board_.AceMarked[place] = false;
        board_.AcePlace[place] = NoCard;
        board_.AceShows[place] = Picture::none();
    }

    board_.CurrentCard = placed;
    board_.EncoursShows = Picture::face(placed);

    board_.SlotShows[s] = Picture::back();
    board_.SlotPlaced[s] = false;

    // An emptied row is free for any suit again. With fixed suits the row
    // keeps its own, so it can never take a suit that another row holds.
    if (!settings_.PulzzeMode && !RowHasPlacedSlot(board_, row)) {
        board_.RowSuit[row] = Suit::Rien;
        board_.RowMarkerShows[row] = Suit::Rien;
        board_.Taken(PlacementSuit(placed)) = false;
    }

    PlaySoundEvent(SoundUndo);
    AddToScore(PointsUndo);
    board_.UndoArmed = false;
    board_.menus.MnUndo = false;
    UpdateOpenGame();
}

} // namespace mornelle
