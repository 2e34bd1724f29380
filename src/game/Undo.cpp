// Taking back the last accepted placement: one step deep.
#include "game/Game.h"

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
    if (!board.UndoArmed) return;

    const SlotIndex s = board.LastPlacementSlot;
    const CardId placed = board.LastPlacementCard;
    const CardId hidden = board.DeckOrder[s];
    const int row = RowOf(s);

    // The placement had set the uncovered Ace aside: it goes back under the slot.
    if (IsAce(hidden) && board.AcesTurned > 0) {
        AddToScore(30);
        --board.AcesTurned;
        const int place = board.AcesTurned + 1;
        board.AceMarked[place] = false;
        board.AcePlace[place] = NoCard;
        board.AceShows[place] = Picture::none();
    }

    board.CurrentCard = placed;
    board.EncoursShows = Picture::face(placed);

    board.SlotShows[s] = Picture::back();
    board.SlotPlaced[s] = false;

    // An emptied row is free for any suit again. With fixed suits the row
    // keeps its own, so it can never take a suit that another row holds.
    if (!settings.PulzzeMode && !RowHasPlacedSlot(board, row)) {
        board.RowSuit[row] = Suit::Rien;
        board.RowMarkerShows[row] = Suit::Rien;
        board.Taken(PlacementSuit(placed)) = false;
    }

    PlaySoundEvent(SoundUndo);
    AddToScore(-25);
    board.UndoArmed = false;
    board.menus.MnUndo = false;
}

} // namespace mornelle
