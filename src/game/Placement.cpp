// Dragging the hand card over the board and dropping it on a slot.
#include "game/Game.h"

namespace mornelle {

namespace {
constexpr int DragEnter = 0;
} // namespace

// Outside a game the board is a picture, not a play area: nothing reacts.
void Game::DragOverSlot(SlotIndex slot, int state)
{
    if (!board.GameInProgress || !IsSlot(slot)) return;
    if (state == DragEnter && !board.SlotPlaced[slot]) PlaySoundEvent(SoundDragOver);
    for (int s = 1; s <= SlotCount; ++s)
        if (s != slot && !board.SlotPlaced[s]) board.SlotShows[s] = Picture::back();
    if (!board.SlotPlaced[slot]) board.SlotShows[slot] = Picture::highlight();
}

// A drop after the end of a game would otherwise carry a row suit into the
// next deal, or end the finished game a second time.
void Game::DropOnSlot(SlotIndex slot)
{
    if (!board.GameInProgress || !IsSlot(slot)) return;
    if (board.SlotPlaced[slot]) return;
    if (board.CurrentCard == NoCard) {
        RefusePlacement(slot);
        return;
    }
    CheckPlacement(board.CurrentCard, slot);
}

void Game::CheckPlacement(CardId card, SlotIndex slot)
{
    const int k = RankOffset(card);
    const int n = RowOf(slot);
    const int p = PositionInRow(slot);

    // Direction test. A direction fixed here stays fixed even when the suit
    // test then refuses the card.
    if (board.direction == Undecided) {
        if (k == RankForPosition(Ascending, p))
            board.direction = Ascending;
        else if (k == RankForPosition(Descending, p))
            board.direction = Descending;
        else {
            RefusePlacement(slot);
            return;
        }
    } else if (k != RankForPosition(board.direction, p)) {
        RefusePlacement(slot);
        return;
    }

    // Suit test.
    const Suit cardSuit = PlacementSuit(card);
    if (board.RowSuit[n] == Suit::Rien) {
        // A suit serves one row only.
        if (cardSuit == Suit::Rien || board.Taken(cardSuit)) {
            RefusePlacement(slot);
            return;
        }
        board.RowSuit[n] = cardSuit;
        board.RowMarkerShows[n] = cardSuit;
        board.Taken(cardSuit) = true;
        AcceptPlacement(card, slot);
        return;
    }
    if (board.RowSuit[n] == cardSuit)
        AcceptPlacement(card, slot);
    else
        RefusePlacement(slot);
}

void Game::AcceptPlacement(CardId card, SlotIndex slot)
{
    const CardId hidden = board.DeckOrder[slot];

    board.LastPlacementSlot = slot;
    board.LastPlacementCard = card;
    PlaySoundEvent(SoundMoveCard);

    if (IsAce(hidden)) {
        // The undo is neither armed nor disarmed here: an earlier placement
        // may still be taken back, this one with its Ace.
        const int place = board.AcesTurned + 1;
        board.AcePlace[place] = hidden;
        board.AceShows[place] = Picture::face(hidden);
        board.AceMarked[place] = true;
        ++board.AcesTurned;
        board.SlotShows[slot] = Picture::face(card);
        EmptyHand();
        PlaySoundEvent(SoundTurnAce);
        AddToScore(-30);
        board.SlotPlaced[slot] = true;
        if (EndConditionHolds()) EndGame();
    } else {
        board.UndoArmed = true;
        board.menus.MnUndo = true;
        board.SlotShows[slot] = Picture::face(card);
        board.CurrentCard = hidden;
        board.EncoursShows = Picture::face(hidden);
        AddToScore(20);
        board.SlotPlaced[slot] = true;
    }
}

void Game::RefusePlacement(SlotIndex slot)
{
    PlaySoundEvent(SoundWrongMove);
    AddToScore(-5);
    board.SlotShows[slot] = Picture::back();
}

} // namespace mornelle
