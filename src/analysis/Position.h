// A deal in play, as the analysis copies and plays it: the game's own rules'
// state, played through the game's own transitions (PlaceHand, TakeStock),
// so an estimate can never follow other rules than the game.
#pragma once

#include "game/Board.h"
#include "game/Rules.h"

#include <array>
#include <cstdint>

namespace mornelle::analysis {

using Position = RulesState;

// The 52 places of a deal: 1..48 the slots' hidden cards, 49..52 the stock.
using Places = std::array<std::uint8_t, CardCount + 1>;

// The position a deal starts from: `rowSuits` and `direction` are the rows'
// suits and the direction before the first placement (fixed in the
// fixed-suit mode, open otherwise).
Position StartOf(const Places& deck, const std::array<Suit, RowCount + 1>& rowSuits, Direction direction);

// The rules' state of a Board, hidden cards included. Whoever reasons about
// what the player knows must replace the hidden cards the player has not seen
// (see Chances.h).
inline Position FromBoard(const Board& board) { return static_cast<const RulesState&>(board); }

// Whether a drop or a draw was played.
inline bool Placed(const PlaceOutcome& outcome) { return outcome.result == PlaceResult::Accepted; }

} // namespace mornelle::analysis
