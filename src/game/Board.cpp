/*
 * Turns the rules' state kept in a Board into what each control shows, and formats the clock
 * read-out. ShowRulesState runs every slot, the hand, each stock card, the four ace places and
 * each row marker through the single-control functions, so a whole position can be shown at once
 * or one control refreshed after a change.
 */
#include "game/Board.h"

#include <cstdio>

namespace mornelle {

// Two digits at least: 00:07, 01:00, 12:35, 100:00.
std::string ClockText(int minutes, int seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes, seconds);
    return text;
}

std::string Board::Label1() const { return ReadoutsShown ? ClockText(ClockMinutes, ClockSeconds) : std::string(); }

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
    // Stock card k is the deck order's entry just after the slots, DeckOrder[SlotCount + k].
    board.StockCard[k] = board.DeckOrder[SlotCount + k];
    board.StockShows[k] = Picture::back();
}

void ShowAcePlace(Board& board, int place)
{
    // Ace places fill in order: with AcesTurned 2, places 1 and 2 show their Ace and mark, places
    // 3 and 4 show nothing.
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
