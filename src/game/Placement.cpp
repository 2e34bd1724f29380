// Dragging the hand card over the board and dropping it on a slot.
#include "game/Game.h"
#include "rules/Hint.h"
#include "rules/Points.h"

namespace mornelle {

// Outside a game the board is a picture, not a play area: nothing reacts.
void Game::DragOverSlot(SlotIndex slot, DragState state)
{
    const Operation operation(*this);
    if (operation.Refused() || !board_.GameInProgress || !IsSlot(slot)) return;
    for (int s = 1; s <= SlotCount; ++s)
        if (s != slot && !board_.SlotPlaced[s]) board_.SlotShows[s] = Picture::back();
    if (!board_.SlotPlaced[slot]) board_.SlotShows[slot] = Picture::highlight();
    if (state == DragState::Enter && !board_.SlotPlaced[slot]) PlaySoundEvent(SoundDragOver);
}

// A drop after the end of a game would otherwise carry a row suit into the
// next deal, or end the finished game a second time.
void Game::DropOnSlot(SlotIndex slot)
{
    const Operation operation(*this);
    if (operation.Refused() || !board_.GameInProgress || !IsSlot(slot)) return;
    if (board_.SlotPlaced[slot]) return;
    ClearHint();
    CheckPlacement(slot);
}

void Game::PlaceHandOnSlot(SlotIndex slot)
{
    if (board_.CurrentCard == NoCard) return;
    DropOnSlot(slot);
}

void Game::CheckPlacement(SlotIndex slot)
{
    // A refusal changes nothing the player sees or may choose: the direction
    // is open only before the first placement, when every suit is free, so
    // the rank test that fixes it is never followed by a refusing suit test.
    const ActionOutcome outcome = board_.Apply({Action::Place, static_cast<std::uint8_t>(slot)});
    if (outcome.applied) {
        AcceptPlacement(slot, outcome);
    } else {
        RefusePlacement(slot);
    }
}

// The rules have placed the card; what the player sees and hears follows.
void Game::AcceptPlacement(SlotIndex slot, const ActionOutcome& outcome)
{
    const TurnUp& turned = outcome.turned;
    ++placedThisGame_;
    if (outcome.claimsRow) ShowRowMarker(board_, RowOf(slot));
    ShowSlot(board_, slot);
    ShowHand(board_);
    if (turned.setAside) {
        ShowAcePlace(board_, turned.acePlace);
        AddToScore(PointsAceTurned);
    } else {
        board_.menus.MnUndo = true;
        AddToScore(PointsCardPlaced);
    }
    UpdateOpenGame();
    PlaySoundEvent(SoundMoveCard);
    if (turned.setAside) PlaySoundEvent(SoundTurnAce);
    if (turned.ended) EndGame();
}

void Game::RefusePlacement(SlotIndex slot)
{
    ++refusedThisGame_;
    AddToScore(PointsPlacementError);
    board_.SlotShows[slot] = Picture::back();
    UpdateOpenGame();
    PlaySoundEvent(SoundWrongMove);
}

} // namespace mornelle

namespace mornelle {

void Game::ShowHint()
{
    const Operation operation(*this);
    if (operation.Refused() || !board_.GameInProgress) return;
    board_.hint = HintFor(board_);
    AddToScore(PointsHint);
    UpdateOpenGame();
}

void Game::ClearHint() { board_.hint = HintShown{}; }

} // namespace mornelle
