// What a screen reader says after a key or a command of play: made from
// what the board showed before it and shows after it, so that every way of
// asking (a key, a menu, its shortcut) says the same for the same change.
#pragma once

#include "game/Picture.h"
#include "rules/Cards.h"

#include <QString>
#include <cstdint>

namespace mornelle {

class Game;

// What the player is told about, as the board shows it.
struct BoardGlance {
    std::uint64_t deal = 0; // the deals started so far
    bool inProgress = false;
    int score = 0;
    Picture hand;
    int stockLeft = 0;
    int placed = 0;
    int acesAside = 0;
};
BoardGlance Glance(const Game& game);

// What was asked: a placement that leaves the placed count as it was is a
// refusal, and a card that comes back to the hand by an undo is said so.
enum class PlayAction { Take, Place, Undo, Other };

// What changed since `before`, in the order the player would see it: a new
// deal, the card placed or refused with the points, the card an undo gave
// back, the Aces set aside, the card now in hand, the cards left in the
// stock, and at the end of a game won or lost, the score and the place in
// the table. Empty when nothing that is said changed.
QString SayChange(const Game& game, const BoardGlance& before, PlayAction action);
// The read-out key: the score, the bonus, the clock, the stock, the Aces set aside.
QString SayReadout(const Game& game);
// The slots the hint frames, or the stock.
QString SayHint(const Game& game);
// Won or lost, the score and the place in the table.
QString SayEndOfGame(const Game& game);
// The place of this game's score in the table, 0 when it is not there.
int PlaceInScoreTable(const Game& game);
// Line `row` (0 the first) of the score table, as a screen reader reads it.
QString SayScoreLine(const Game& game, int row);

} // namespace mornelle
