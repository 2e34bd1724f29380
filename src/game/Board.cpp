#include "game/Board.h"

namespace mornelle {

void ShowSlot(Board& board, SlotIndex slot)
{
    board.SlotShows[slot] = board.SlotPlaced[slot] ? Picture::face(CardOnPlacedSlot(board, slot)) : Picture::back();
}

void ShowHand(Board& board)
{
    board.EncoursShows = board.CurrentCard == NoCard ? Picture::placeholder() : Picture::face(board.CurrentCard);
}

void ShowStockCard(Board& board, int k)
{
    board.StockCard[k] = board.DeckOrder[SlotCount + k];
    board.StockShows[k] = Picture::back();
}

void ShowAcePlace(Board& board, int place)
{
    const bool filled = place <= board.AcesTurned;
    board.AceMarked[place] = filled;
    board.AceShows[place] = filled ? Picture::face(board.AcePlace[place]) : Picture::none();
}

void ShowRowMarker(Board& board, int row) { board.RowMarkerShows[row] = board.RowSuit[row]; }

void ShowRulesState(Board& board)
{
    for (SlotIndex s = 1; s <= SlotCount; ++s) ShowSlot(board, s);
    ShowHand(board);
    for (int k = 1; k <= StockCount; ++k) ShowStockCard(board, k);
    for (int a = 1; a <= 4; ++a) ShowAcePlace(board, a);
    for (int row = 1; row <= RowCount; ++row) ShowRowMarker(board, row);
}

} // namespace mornelle
