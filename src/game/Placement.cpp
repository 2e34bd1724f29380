// Dragging the hand card over the board and dropping it on a slot.
#include "game/Game.h"
#include "game/Hint.h"
#include "game/PlacementRule.h"
#include "game/Points.h"
#include "game/TurnRule.h"

namespace mornelle {

// Outside a game the board is a picture, not a play area: nothing reacts.
void Game::DragOverSlot(SlotIndex slot, DragState state)
{
    if (!board_.GameInProgress || !IsSlot(slot)) return;
    if (state == DragState::Enter && !board_.SlotPlaced[slot]) PlaySoundEvent(SoundDragOver);
    for (int s = 1; s <= SlotCount; ++s)
        if (s != slot && !board_.SlotPlaced[s]) board_.SlotShows[s] = Picture::back();
    if (!board_.SlotPlaced[slot]) board_.SlotShows[slot] = Picture::highlight();
}

// A drop after the end of a game would otherwise carry a row suit into the
// next deal, or end the finished game a second time.
void Game::DropOnSlot(SlotIndex slot)
{
    if (!board_.GameInProgress || !IsSlot(slot)) return;
    if (board_.SlotPlaced[slot]) return;
    ClearHint();
    if (board_.CurrentCard == NoCard) {
        RefusePlacement(slot);
        return;
    }
    CheckPlacement(board_.CurrentCard, slot);
}

void Game::PlaceHandOnSlot(SlotIndex slot)
{
    if (board_.CurrentCard == NoCard) return;
    DropOnSlot(slot);
}

void Game::CheckPlacement(CardId card, SlotIndex slot)
{
    const PlacementVerdict verdict = JudgePlacement(board_.direction, board_.RowSuit, board_.SuitTaken, card, slot);
    board_.direction = verdict.direction;
    if (!verdict.accepted) {
        RefusePlacement(slot);
        return;
    }
    if (verdict.claimsRow) {
        const Suit cardSuit = PlacementSuit(card);
        const int n = RowOf(slot);
        board_.RowSuit[n] = cardSuit;
        board_.RowMarkerShows[n] = cardSuit;
        board_.Taken(cardSuit) = true;
    }
    AcceptPlacement(card, slot);
}

void Game::AcceptPlacement(CardId card, SlotIndex slot)
{
    const CardId hidden = board_.DeckOrder[slot];
    const TurnedCard turned = TurnCard(hidden);
    sight_.seenUnder[slot] = hidden;

    board_.LastPlacementSlot = slot;
    board_.LastPlacementCard = card;
    ++placedThisGame_;
    PlaySoundEvent(SoundMoveCard);

    if (turned.setAside) {
        // The undo is neither armed nor disarmed here: an earlier placement
        // may still be taken back, this one with its Ace.
        const int place = board_.AcesTurned + 1;
        board_.AcePlace[place] = hidden;
        board_.AceShows[place] = Picture::face(hidden);
        board_.AceMarked[place] = true;
        ++board_.AcesTurned;
        board_.SlotShows[slot] = Picture::face(card);
        EmptyHand();
        PlaySoundEvent(SoundTurnAce);
        AddToScore(PointsAceTurned);
        board_.SlotPlaced[slot] = true;
        UpdateOpenGame();
        if (EndConditionHolds()) EndGame();
    } else {
        board_.UndoArmed = true;
        board_.menus.MnUndo = true;
        board_.SlotShows[slot] = Picture::face(card);
        board_.CurrentCard = turned.hand;
        board_.EncoursShows = Picture::face(turned.hand);
        AddToScore(PointsCardPlaced);
        board_.SlotPlaced[slot] = true;
        UpdateOpenGame();
    }
}

void Game::RefusePlacement(SlotIndex slot)
{
    ++refusedThisGame_;
    PlaySoundEvent(SoundWrongMove);
    AddToScore(PointsPlacementError);
    board_.SlotShows[slot] = Picture::back();
    UpdateOpenGame();
}

} // namespace mornelle

namespace mornelle {

void Game::ShowHint()
{
    if (!board_.GameInProgress) return;
    board_.hint = HintFor(board_);
    AddToScore(PointsHint);
    UpdateOpenGame();
}

void Game::ClearHint() { board_.hint = HintShown{}; }

} // namespace mornelle
