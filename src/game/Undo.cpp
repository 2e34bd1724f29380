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
    const Operation operation(*this);
    if (operation.Refused() || !board_.UndoArmed) return;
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
        board_.AcePlace[place] = NoCard;
        ShowAcePlace(board_, place);
    }

    board_.CurrentCard = placed;
    ShowHand(board_);
    board_.SlotPlaced[s] = false;
    ShowSlot(board_, s);

    // An emptied row is free for any suit again. With fixed suits the row
    // keeps its own, so it can never take a suit that another row holds.
    if (!settings_.PulzzeMode && !RowHasPlacedSlot(board_, row)) {
        board_.RowSuit[row] = Suit::Rien;
        board_.Taken(PlacementSuit(placed)) = false;
        ShowRowMarker(board_, row);
    }

    AddToScore(PointsUndo);
    board_.UndoArmed = false;
    board_.menus.MnUndo = false;
    UpdateOpenGame();
    PlaySoundEvent(SoundUndo);
}

} // namespace mornelle
