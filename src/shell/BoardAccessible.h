// What a screen reader finds on the board: the board itself paints every
// card, so each slot, the stock, the hand, the Aces set aside and the
// read-outs are given to assistive tools as children of their own, with
// names and values in the game's language ("Rangée 2, position 5", "face
// cachée"; "Main", "Sept de Cœur").
#pragma once

#include "rules/Cards.h"

#include <QString>

class QAccessibleInterface;

namespace mornelle {

class BoardWidget;
class Game;
struct Board;

// Registers the board's accessibility factory once for the application.
void InstallBoardAccessibility();
// Tells assistive tools that the keyboard focus is now on slot `slot`: a
// screen reader says the slot's name, then what lies there.
void NotifyBoardFocus(BoardWidget* board, SlotIndex slot);
// The board has the keyboard's focus back (after a menu, a dialog): a
// screen reader hears what SayOnBoard kept or said meanwhile (a menu's
// command), or else the framed slot.
void NotifyBoardFocusBack(BoardWidget* board, SlotIndex slot);
// Has a screen reader say `text` when the board next takes the keyboard's
// focus (the window coming back from a pause: its own news comes first, and
// a text said before it would be lost).
void SayOnBoardFocused(BoardWidget* board, const QString& text);
// The board has lost the keyboard's focus: what was said before is old news.
void NotifyBoardFocusLost(BoardWidget* board);
// Has a screen reader say `text` now. Orca (43) speaks only what concerns
// the object with the focus, and Qt's bridge (6.4) hands it the object
// instead of the new text of a changed name or description; what it always
// speaks is a newly focused object. So the text becomes the name of one of
// two speech items of the board, which takes the accessible focus (the
// keyboard's stays on the board); the two take turns, since a screen reader
// says nothing when the focus goes to the object that already holds it.
// While the board has not the keyboard's focus (a dialog, a menu), the text
// waits until it has.
void SayOnBoard(BoardWidget* board, const QString& text);
// Tells assistive tools that a move may have changed the hand, the stock and
// the score, so that a screen reader can say the card now in hand.
void NotifyBoardValues(BoardWidget* board);

// The children of the board's interface, in this order.
// The last two children are the speech items (SayOnBoard).
enum class BoardItem { Slot, Stock, Hand, Aces, Score, Bonus, Clock, Deal, Speech };
constexpr int BoardItemCount = SlotCount + 9;
// Index 0..BoardItemCount-1 of the board's children: slots 1..48 first.
constexpr int BoardChildIndex(BoardItem item, SlotIndex slot = 1)
{
    return item == BoardItem::Slot ? slot - 1 : SlotCount + static_cast<int>(item) - 1;
}

// The cards left in the stock.
int StockLeft(const Board& board);
// A card's name in the game's language ("Sept de Cœur").
QString CardName(const Game& game, CardId card);

} // namespace mornelle
