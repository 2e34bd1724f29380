// What a screen reader finds on the board: the board itself paints every
// card, so each slot, the stock, the hand, the Aces set aside and the
// read-outs are given to assistive tools as children of their own, with
// names and values in the game's language ("Rangée 2, position 5", "face
// cachée"; "Main", "Sept de Cœur").
#pragma once

#include "game/Cards.h"

#include <QString>

class QAccessibleInterface;

namespace mornelle {

class BoardWidget;
class Game;

// Registers the board's accessibility factory once for the application.
void InstallBoardAccessibility();
// Tells assistive tools that the keyboard focus is now on slot `slot`.
void NotifyBoardFocus(BoardWidget* board, SlotIndex slot);
// Tells assistive tools that a move may have changed the hand, the stock and
// the score, so that a screen reader can say the card now in hand.
void NotifyBoardValues(BoardWidget* board);

// The children of the board's interface, in this order.
enum class BoardItem { Slot, Stock, Hand, Aces, Score, Bonus, Clock, Deal };
constexpr int BoardItemCount = SlotCount + 7;
// Index 0..BoardItemCount-1 of the board's children: slots 1..48 first.
constexpr int BoardChildIndex(BoardItem item, SlotIndex slot = 1)
{
    return item == BoardItem::Slot ? slot - 1 : SlotCount + static_cast<int>(item) - 1;
}

// A card's name in the game's language ("Sept de Cœur").
QString CardName(const Game& game, CardId card);

} // namespace mornelle
