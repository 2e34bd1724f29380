// Taking back the last accepted placement: one step deep.
#include "game/Game.h"
#include "rules/Points.h"

namespace mornelle {

void Game::UndoLastPlacement()
{
    const Operation operation(*this);
    if (operation.Refused() || !board_.UndoArmed) return;
    ClearHint();

    const SlotIndex s = board_.LastPlacementSlot;
    const int row = RowOf(s);
    const Suit rowSuit = board_.RowSuit[row];
    const ActionOutcome outcome = board_.Apply({Action::Undo, 0});
    if (!outcome.applied) return;
    if (outcome.aceBack) {
        AddToScore(-PointsAceTurned);
        ShowAcePlace(board_, outcome.acePlace);
    }
    ShowHand(board_);
    ShowSlot(board_, s);
    // An emptied row is free for any suit again.
    if (board_.RowSuit[row] != rowSuit) ShowRowMarker(board_, row);

    AddToScore(PointsUndo);
    board_.menus.MnUndo = false;
    UpdateOpenGame();
    PlaySoundEvent(SoundUndo);
}

} // namespace mornelle
